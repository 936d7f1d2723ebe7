#include "elements/views/notebook_view.h"

#include "board/game_area.h"
#include "elements/views/view_parts.h"
#include "framework/util/app_extensions.h"
#include "platform/render/sprite_renderer.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

/// The picture is an upright book twice as high as it is wide.
constexpr float kBookAspect = 2;

}  // namespace

LayerItemNotebook::LayerItemNotebook(Position position) : LayerItem(GameElements::NoteBook, position) {
  const GameArea* board = view_parts::Board();
  book = board ? board->NoteBooks.GetBlock(position.x, position.y) : nullptr;
  if (m_sprite) {
    const float across = GameBlock::blockSize / GameBlock::BLOCK_SCALE.x * spriteMultiple;
    m_sprite->SetSize(Vec2{across, across * kBookAspect});
  }
}

Position LayerItemNotebook::Size() const {
  return book ? book->size : Position(1, 1);
}

void LayerItemNotebook::SetPosition(int x, int y) {
  m_position = {x, y};
  const Position size = Size();
  view_parts::PlaceOverCells(item, x, y, size.x, size.y);
}

void LayerItemNotebook::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!item || !m_sprite) {
    return;
  }
  AppExtensions::SetSprite(m_sprite, GameUitil::GetElementImgStr(GameElements::NoteBook, TBlockColor::None, 1));
  const Position size = Size();
  const bool wide = size.x > size.y;
  const float fit = static_cast<float>(wide ? size.y : size.x) / spriteMultiple;
  item->SetLocalAngles({0, 0, wide ? 90.0f : 0.0f});
  item->SetLocalScale({GameBlock::BLOCK_SCALE.x * fit, GameBlock::BLOCK_SCALE.y * fit, GameBlock::BLOCK_SCALE.z});
  // Under ice it shows through; where an ice box is still to lay the ice over it, it stays hidden.
  const GameArea* board = view_parts::Board();
  const bool uncovered = book && board && book->FindCoverCount(*board, true) == book->coverCount;
  AppExtensions::SetActive(m_sprite, uncovered);
}

}  // namespace lh
