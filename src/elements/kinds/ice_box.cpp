// The ice box: any hit on it counts, and the broken box lays ice over the square round it.

#include <algorithm>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "resources/game_audio_manager.h"
#include "stage/game_uitil.h"
#include "stage/records/square_obstacles.h"

namespace lh {
namespace {

constexpr int kIceHp = 2;
constexpr int kThinIceHp = 1;

/// Ice covers a board cell unless the cell holds what can never be cleared.
bool TakesIce(const GameArea& area, Position cell) {
  return obstacles::IsBoardCell(area, cell) && area.CheckPosAvailable(cell) &&
         !area.HasUnEliminateElement(cell.x, cell.y);
}

}  // namespace

// The box is anchored at its low corner, so the range reaches one cell before it and two past it:
// for point (3, 4), x runs from 2 to 5 and y from 3 to 6, 16 cells in all. GenerateIce walks the
// same bounds, and both must change together, since notebooks count these cells as covered before
// any ice lies there.
bool IceBox::InIceRange(int x, int y) const {
  return x >= point.x - 1 && x <= point.x + 2 && y >= point.y - 1 && y <= point.y + 2;
}

void IceBox::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::IceBox, hp, obstacles::Overwrite::UnlessHeld);
}

bool IceBox::SetData(const GameArea& area, int x, int y, int hitPoints, bool oneHpIce) {
  if (!obstacles::PlaceSquare(area, *this, Position(x, y), hitPoints, area.IceBoxes)) {
    return false;
  }
  // A refused placement returns before this, so the box keeps its earlier ice setting.
  genOneHpIce = oneHpIce;
  return true;
}

void IceBox::EatBlockStart(GameArea& area) {
  // The sound and the burst below go by the hit points before this hit; LoseHitPoint has to stay
  // last, or the test for 1 would fire one hit early.
  const std::string sound = GameUitil::GetEatAudioStr(GameElements::IceBox, hp);
  if (!sound.empty()) {
    GameAudioManager::PlaySound(sound);
  }
  if (hp == 1) {
    obstacles::PlayEffectOverSquare(area, "Effect_IceBox1", point);
  }
  obstacles::LoseHitPoint(area, point, GameElements::IceBox, hp);
}

void IceBox::EatBlockEnd(GameArea& area) const {
  if (hp < 1) {
    // The box's layer is cleared first, so the cell checks and redraws of GenerateIce run on a
    // board without it.
    DestroyBlock(area);
    GenerateIce(area);
  }
}

void IceBox::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::IceBox);
}

void IceBox::GenerateIce(GameArea& area) const {
  const int iceHp = genOneHpIce ? kThinIceHp : kIceHp;
  std::vector<Position> iced;
  // Column by column: the notebooks recount, and the cells redraw, in this order.
  for (int x = point.x - 1; x <= point.x + 2; ++x) {
    for (int y = point.y - 1; y <= point.y + 2; ++y) {
      const Position cell(x, y);
      if (!TakesIce(area, cell)) {
        continue;
      }
      GridData& ice = area.LayerOf(x, y, GameElements::Ice);
      // Ice already on the cell takes the new strength instead of adding to it: a box with thin
      // ice brings ice of 2 down to 1.
      ice.element = GameElements::Ice;
      ice.hp = iceHp;
      iced.push_back(cell);
    }
  }
  // The recount waits until the whole square is iced, so a book under several of these cells is
  // not counted halfway. Skipped cells are not in the list, and a book touching none of the listed
  // ones keeps its count.
  area.NoteBooks.ResetCoverCount(iced);
  for (const Position cell : iced) {
    obstacles::RedrawCell(area, cell);
  }
}

bool ListIceBox::InIceRange(int x, int y) const {
  return std::ranges::any_of(IceBoxs, [&](const auto& box) { return box->InIceRange(x, y); });
}

// One box must cover all the cells alone; two boxes with half each do not count. NoteBook passes
// its whole area, so the answer holds wherever in it the book is drawn.
bool ListIceBox::CanCoverRange(const std::vector<Position>& cells) const {
  return std::ranges::any_of(IceBoxs, [&](const auto& box) {
    return std::ranges::all_of(cells, [&](Position cell) { return box->InIceRange(cell.x, cell.y); });
  });
}

}  // namespace lh
