/*
 * Moves the game from one State to another, or reloads the current one, in steps tracked by
 * m_appflow. ChangeState and ReloadState only check and record a request; StepStateMachine then
 * starts the load, waits for it and makes the swap. During a change m_targetState is the state
 * being loaded while m_state stays current, and CallStates steps both. m_stateMap keeps the first
 * object of each class for later entries.
 */
#include <utility>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"

namespace lh {
namespace {

using StateFlow = State::StateFlow;

// Compares the concrete classes, not the objects. A null state matches nothing, so the very first
// change gets through.
bool IsSameClass(const std::shared_ptr<State>& state, const State& other) {
  const State* object = state.get();
  return object && typeid(*object) == typeid(other);
}

}  // namespace

void App::ChangeState(std::shared_ptr<State> state) {
  if (IsSameClass(m_state, *state)) {
    GameDebug::LogError(ClassName(), Format("Can't change {0} twice! if you want to reload state please call "
                                            "<color = green>App.Instance.ReloadState</color>",
                                            state->ClassName()));
  } else if (!RefuseWhileBusy(*state)) {
    // The object must still have flow None, since that is what makes StepStateMachine begin the
    // load.
    m_targetState = std::move(state);
    m_appflow = AppFlow::StageChanging;
  }
}

void App::ReloadState(std::shared_ptr<State> state) {
  if (!IsSameClass(m_state, *state)) {
    GameDebug::LogError(ClassName(), Format("Can't reload {0} because {0} not the current state! if you want to change "
                                            "state please call <color = green>App.Instance.ChangeState</color>",
                                            state->ClassName()));
  } else if (!RefuseWhileBusy(*state)) {
    m_appflow = AppFlow::StateReload;
    m_state->OnLoadStateParameters(*state);
  }
}

void App::UnloadUnusedState() {
  const bool isTargetLoading = m_appflow == AppFlow::StageChanging && m_targetState->GetFlow() == StateFlow::Loading;
  if (isTargetLoading && m_state && m_state->GetFlow() == StateFlow::WaittingUnLoad) {
    const std::string name = m_state->ClassName();
    GameDebug::DebugTrace(name, "StartUnload");
    m_state->Unload();
    GameDebug::DebugTrace(name, "EndUnload");
  }
}

Ref<State> App::CurentState() const {
  return m_state;
}

Ref<State> App::PreState() const {
  return m_preState;
}

void App::StepStateMachine() {
  if (m_appflow == AppFlow::StageChanging) {
    if (m_targetState->GetFlow() == StateFlow::None) {
      BeginLoadingTarget();
    } else if (m_targetState->IsLoadComplete() && m_targetState->GetFlow() == StateFlow::Loading) {
      // This has to be reached between two updates of the target: the one that completes the load
      // leaves the flow at Loading, and the next moves it to LoadComplete, which no longer
      // matches.
      m_preState = std::exchange(m_state, std::exchange(m_targetState, nullptr));
      m_appflow = AppFlow::StateNormal;
    }
  } else if (m_appflow == AppFlow::StateReload) {
    m_appflow = AppFlow::StateReloading;
    m_state->ReLoad();
  } else if (m_appflow == AppFlow::StateReloading) {
    // OnLoadComplete may already have moved the flow on to WaittingUnLoad, so either value ends
    // the reload.
    if (m_state->GetFlow() == StateFlow::LoadComplete || m_state->GetFlow() == StateFlow::WaittingUnLoad) {
      m_appflow = AppFlow::StateNormal;
    }
  }
}

void App::BeginLoadingTarget() {
  State& wanted = *m_targetState;
  const std::shared_ptr<State> registered = m_stateMap.try_emplace(typeid(wanted), m_targetState).first->second;
  // On a later entry the new object only hands over its parameters. Replacing m_targetState may
  // destroy it, so `wanted` must not be used after that.
  if (registered != m_targetState) {
    registered->OnLoadStateParameters(wanted);
    m_targetState = registered;
  }
  if (m_state) {
    registered->OnPreLoad(*m_state);
  }
  // The flow is read before Load changes it; None means that this object has never been loaded.
  registered->Load(registered->GetFlow() == StateFlow::None);
}

void App::CallStates(void (State::*step)()) {
  if (m_targetState) {
    (*m_targetState.*step)();
  }
  if (m_state) {
    (*m_state.*step)();
  }
}

bool App::RefuseWhileBusy(const State& wanted) const {
  const bool isReloading = m_appflow == AppFlow::StateReload || m_appflow == AppFlow::StateReloading;
  // A pending m_targetState marks a change in progress; the swap clears it.
  if (!m_targetState && !isReloading) {
    return false;
  }
  const State& busy = isReloading ? *m_state : *m_targetState;
  GameDebug::LogError(ClassName(),
                      Format("Can't change to{0}! because <color = green>{1}</color> is {2}!", wanted.ClassName(),
                             busy.ClassName(), isReloading ? "reloading" : "changing"));
  return true;
}

void App::UnloadStateOfType(std::type_index type) {
  if (const auto found = m_stateMap.find(type); found != m_stateMap.end()) {
    found->second->Unload();
  }
}

}  // namespace lh
