/*
 * Story steps that steer the flow: start and finish, the player's choice, renaming, entering a
 * level, and moving a node to a random point. Steps do not call each other. They pass results on
 * through StoryManager, as with the route type and the choice, or through named vectors in the
 * state machine, so the step that stores a value has to run before the one that reads it.
 */
#include "home/story/actions/flow_actions.h"

#include <memory>

#include "cloud/ui_change_name.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/ui/ui_window_manager.h"
#include "home/story/story_asset.h"
#include "home/story/story_manager.h"
#include "home/story/ui_choose_route.h"
#include "platform/core/format.h"
#include "platform/core/random.h"
#include "platform/scene/node.h"
#include "platform/ui/box.h"
#include "shell/data/heart_manager.h"
#include "shell/states/game_state.h"

namespace lh {
namespace {

constexpr const char* kRouteEvent = "Route";

bool BranchesByEvents(FsmChooseRouteStart::RouteType type) {
  using enum FsmChooseRouteStart::RouteType;
  return type == Dialog || type == DialogAndFurniture;
}

}  // namespace

void FsmStoryStart::OnEnter() {
  Story().NotifyStoryStart();
}

void FsmStoryStart::OnUpdate() {
  // Checked on each update, since no callback reports that the story may begin.
  if (Story().ReadyToStart()) {
    Finish();
  }
}

void FsmStoryFinish::OnEnter() {
  // The story's machine goes with the story: mark this step before it does.
  Finish();
  Story().NotifyStoryFinish();
}

FsmChooseRouteStartAction::FsmChooseRouteStartAction(const StoryStepValues& values)
    : m_type(values.Enum<FsmChooseRouteStart::RouteType>("type")), m_routes(values.Routes("routes")) {}

void FsmChooseRouteStartAction::OnEnter() {
  // FsmChooseRouteEnd reads this type later to decide between an event and a plain finish.
  Story().SetRouteType(m_type);
  Story().SetRouteFurniture(m_routes);
  const Ref<UIChooseRoute> window = CurrentState().UI.Get<UIChooseRoute>();
  window->SetRoute(m_routes, FinishAction());
  window->Show(true);
}

void FsmChooseRouteEnd::OnEnter() {
  if (BranchesByEvents(Story().GetRouteType())) {
    // The choice counts from 0 and the events from 1, so choice 0 sends "Route1". The event takes
    // the place of Finish() here.
    SendEvent(Format("{0}{1}", kRouteEvent, Story().GetChooseRoute() + 1));
  } else {
    Finish();
  }
}

void FsmChangeName::OnEnter() {
  const Ref<UIChangeName> window = CurrentState().UI.Get<UIChangeName>();
  const Action finish = FinishAction();
  // The closure holds a copy of the finish action rather than the step, and calls it before the
  // window is destroyed.
  window->SetOnFinish([finish] {
    finish();
    App::Instance->CurentState()->UI.Destory<UIChangeName>();
  });
  window->Show(true);
}

void FsmGotoGame::OnEnter() {
  App::Instance->ChangeState(std::make_shared<GameState>());
  HeartManager::EnterStageUseHeart();
  // Set before Finish(), so that the steps after this one already find the flag.
  Story().SetFinishInGame(true);
  Finish();
}

RandomVector2::RandomVector2(const StoryStepValues& values)
    : m_minX(values.Integer("minX")),
      m_maxX(values.Integer("maxX")),
      m_minY(values.Integer("minY")),
      m_maxY(values.Integer("maxY")),
      m_storeResult(values.Text("storeResult")) {}

void RandomVector2::OnEnter() {
  // With no name to store under, nothing is drawn and the story simply goes on.
  if (!m_storeResult.empty()) {
    const auto x = static_cast<float>(Random::Range(m_minX, m_maxX));
    const auto y = static_cast<float>(Random::Range(m_minY, m_maxY));
    Machine().SetVector(m_storeResult, Vec3(x, y, 0));
  }
  Finish();
}

TransformLocalPosition::TransformLocalPosition(const StoryStepValues& values)
    : m_gameObject(values.Text("gameObject")), m_localPosition(values.Text("localPosition")) {}

void TransformLocalPosition::OnEnter() {
  const Ref<Node> layer = UIWindowManager::Instance->layerPopUp->GetNode();
  const Ref<Node> target = layer->Find(m_gameObject);
  // m_localPosition is the name of a stored vector, not a position. If the vector or the node is
  // missing, nothing moves and the step still finishes.
  const Vec3* position = Machine().FindVector(m_localPosition);
  if (target && position) {
    target->SetLocalPosition(*position);
  }
  Finish();
}

}  // namespace lh
