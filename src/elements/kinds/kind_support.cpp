#include "elements/kinds/kind_support.h"

#include "board/eat_views.h"
#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/layer_item.h"
#include "level/game_logic.h"
#include "shell/time/timer.h"

namespace lh::kinds {
namespace {

GameLogic* Controller() {
  return GameLogic::Instance.Get();
}

}  // namespace

GameArea* PlayedBoard() {
  GameLogic* logic = Controller();
  return logic ? logic->gameArea.get() : nullptr;
}

void WriteLayer(Position cell, GameElements kind, int hp) {
  if (GameArea* area = PlayedBoard()) {
    obstacles::WriteKind(*area, cell, kind, hp, obstacles::Overwrite::UnlessHeld);
  }
}

void SetLayerHp(Position cell, GameElements kind, int hp) {
  GameArea* area = PlayedBoard();
  if (GridData* layer = area ? obstacles::LayerAt(*area, cell, kind) : nullptr) {
    layer->hp = hp;
  }
}

void ClearLayer(Position cell, GameElements kind) {
  if (GameArea* area = PlayedBoard()) {
    obstacles::ClearKind(*area, cell, kind);
  }
}

void Redraw(Position cell) {
  if (const GameArea* area = PlayedBoard()) {
    obstacles::RedrawCell(*area, cell);
  }
}

Ref<LayerItem> ViewAt(Position cell, GameElements kind) {
  return eating::LayerView(cell, kind);
}

void Animate(Position cell, GameElements kind, const std::string& name, Action onFinish) {
  const Ref<LayerItem> view = ViewAt(cell, kind);
  if (view) {
    view->PlayAnimation(name, std::move(onFinish));
    return;
  }
  if (onFinish) {
    Timer::AddDelayFunc([] { return true; }, std::move(onFinish));
  }
}

bool Collect(Position cell, GameElements element, TBlockColor color) {
  return obstacles::CountUnit(cell, element, color);
}

bool CollectBySelf(Position cell, GameElements element) {
  GameArea* area = PlayedBoard();
  return area ? obstacles::CountShownUnit(*area, cell, element) : Collect(cell, element, TBlockColor::None);
}

void FlyMarker(const std::string& flight, const std::string& image, Position from, Position to, Action onLanded) {
  if (const GameArea* area = PlayedBoard()) {
    const Vec3 start = Controller()->GetTransPos(from.x, from.y);
    obstacles::FlyPicture(*area, flight, image, start, to, std::move(onLanded));
  }
}

void PlayBoardEffect(const std::string& name, Position cell, const std::string& sound) {
  if (const GameArea* area = PlayedBoard()) {
    const Vec3 at{GameLogic::GetXPos(cell.x), -GameLogic::GetYPos(cell.y), 0};
    obstacles::PlayBoardEffectAt(*area, name, at, sound);
  }
}

}  // namespace lh::kinds
