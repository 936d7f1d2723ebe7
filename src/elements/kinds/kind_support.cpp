/*
 * Gives code that holds no board a way to act on the one being played. Each call looks the board
 * up again through the GameLogic instance, keeps no state of its own, and hands the work to the
 * obstacle rules or the eating views. Layer writes, redraws and board effects quietly do nothing
 * when there is no board. Callbacks are treated differently: animations and flights still pass
 * theirs on when the view or the logic is absent, so a caller's sequence can continue.
 */
#include "elements/kinds/kind_support.h"

#include "elements/kinds/obstacle_rules.h"

#include "board/eat_views.h"
#include "board/game_area.h"
#include "elements/layer_item.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "level_ui/ui_game_left.h"
#include "platform/scene/node.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"

namespace lh::kinds {
namespace {

GameLogic* Controller() {
  return GameLogic::Instance.Get();
}

/// The stage's own goal moves on by the unit that it has just taken.
void RefreshStageGoal(GameArea& area, GameElements element) {
  const int index = area.GetCollectTargetIndex(element, TBlockColor::None);
  // A negative index means the stage has no goal for this element, so there is nothing to move on.
  if (index < 0) {
    return;
  }
  if (GameLogic* logic = Controller()) {
    logic->OnAddCollectEnd(index);
  }
  // The logic and the panel are tested apart, so a goal still moves on in the logic when no panel
  // is up.
  if (UIGameLeft::Instance) {
    UIGameLeft::Instance->RefreshCollectTarget(index, true);
  }
}

}  // namespace

GameArea* PlayedBoard() {
  GameLogic* logic = Controller();
  // The pointer is borrowed from the logic, which may exist without a board; callers test it and
  // ask again on each call instead of storing it.
  return logic ? logic->gameArea.get() : nullptr;
}

void WriteLayer(Position cell, GameElements kind, int hp) {
  if (GameArea* area = PlayedBoard()) {
    obstacles::WriteKind(*area, cell, kind, hp, obstacles::Overwrite::UnlessHeld);
  }
}

void SetLayerHp(Position cell, GameElements kind, int hp) {
  GameArea* area = PlayedBoard();
  // A null board and a null layer end in the same test, and only the hit points change, not the
  // layer's element.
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
  // The callback goes either to the view or to the timer, never to both, and an empty one is not
  // queued. Calling it directly here would run it before the caller's remaining lines.
  if (onFinish) {
    Timer::AddDelayFunc([] { return true; }, std::move(onFinish));
  }
}

bool Collect(Position cell, GameElements element, TBlockColor color) {
  return eating::CountsCollect(cell.x, cell.y, element, color, eating::kStaggeredFlights);
}

bool CollectBySelf(Position cell, GameElements element) {
  GameArea* area = PlayedBoard();
  // The curtains are asked before the unit is counted, because counting may satisfy the curtain.
  // Asked afterwards, a curtain that took its last wanted unit could answer no, and the stage's
  // goal would move on for that same unit.
  const bool curtainTakes = area && area->Curtains.IsTarget(element, TBlockColor::None);
  const bool wanted = Collect(cell, element, TBlockColor::None);
  if (wanted && area && !curtainTakes) {
    RefreshStageGoal(*area, element);
  }
  return wanted;
}

void FlyMarker(const std::string& flight, const std::string& image, Position from, Position to, Action onLanded) {
  GameLogic* logic = Controller();
  LevelFlight marker;
  marker.agileName = flight;
  marker.image = image;
  // Without the logic both ends fall back to the zero vector, yet the flight is still played with
  // its callback attached.
  marker.from = logic ? logic->GetTransPos(from.x, from.y) : Vec3{};
  marker.to = logic ? logic->GetTransPos(to.x, to.y) : Vec3{};
  marker.onComplete = std::move(onLanded);
  marker.Play();
}

void PlayBoardEffect(const std::string& name, Position cell, const std::string& sound) {
  if (const GameArea* area = PlayedBoard()) {
    // The vertical offset changes sign on its way to the effect layer: a GetYPos of 100 becomes
    // -100.
    const Vec3 at{GameLogic::GetXPos(cell.x), -GameLogic::GetYPos(cell.y), 0};
    obstacles::PlayBoardEffectAt(*area, name, at, sound);
  }
}

}  // namespace lh::kinds
