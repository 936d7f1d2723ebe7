/*
 * Runs three chains of steps for a room: arriving in it, finishing a piece of furniture, and
 * finishing the whole room. A step either calls the next one directly or hands it on as a
 * callback, to run when a story, tutorial, effect or loading curtain ends. The build chain also
 * records its position in `CurrnetBuildState`; it pauses around the reward and goes on when
 * `SetUnlockFurnitureState` is called with `UnlockFtue`. Its last step starts the finish chain if
 * the room is complete, and otherwise returns to the home.
 */
#include "home/build_state_manager.h"

#include <stdexcept>

#include "events/build_progress/build_progress_manager.h"
#include "events/build_progress/ui_build_progress_reward.h"
#include "events/festival/festival_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home/map_pop_manager.h"
#include "home/map_state.h"
#include "home/story/story_manager.h"
#include "home/user_chapter_manager.h"
#include "home/windows/ui_my_chapter.h"
#include "home/windows/ui_my_home.h"
#include "home/windows/ui_next_room.h"
#include "home_ui/ftue/ftue_manager.h"
#include "home_ui/hud_manager.h"
#include "shell/analytics/torvinex_tracker.h"
#include "shell/data/local_user.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/ui_loading.h"

namespace lh {
namespace {

// Looked up afresh on each call, because the state can change between two steps. There must be a
// current state, as the handle is dereferenced unchecked.
State& CurrentState() {
  return *App::Instance->CurentState();
}

int CurrentChapter() {
  return LocalUser::Current().CurrentChapter;
}

int CurrentRoomOrder() {
  return LocalUser::Current().CurrentRoomOrder;
}

int CurrentRoomId() {
  return ChapterManager::GetRoomId(CurrentChapter(), CurrentRoomOrder());
}

bool IsPopOpen() {
  return CurrentState().UI.CurrentPop() != nullptr;
}

void ShowHomeNormally() {
  HudManager::Show();
  MapManager::ChangeMode(MapMode::Normal);
}

/// Pops the first waiting window of the home's queue, if one waits; false when none does.
bool PopWaitingWindow() {
  if (!MapPopManager::NeedPopWindowInMap(false)) {
    return false;
  }
  MapPopManager::PopWindowInMap();
  return true;
}

void HideProgressBar() {
  StateUI& windows = CurrentState().UI;
  if (windows.IsActive<UIBuildProgressReward>()) {
    windows.Hide<UIBuildProgressReward>();
  }
}

void ShowProgressBar() {
  // Not held up: after the fill it hides by itself, unless a milestone is paid.
  CurrentState().UI.Show<UIBuildProgressReward>();
}

/// Starts a tutorial step of that trigger, and counts its first start once.
void StartFtue(FtueTriggerType trigger, std::string_view firstStartStep) {
  if (FtueManager::Instance && FtueManager::Instance->Start(trigger)) {
    TorvinexTracker::OnceStepTracker(firstStartStep);
  }
}

/// After a build that left the room unfinished, in the room's home only, and not while the states change.
void ContinueAtHome() {
  if (!MapState::IsCurrent() || App::Flow() != App::AppFlow::StateNormal) {
    return;
  }
  // The queue is tried first, even while a window is open. The plain home comes back only if
  // nothing was popped and nothing is open.
  if (!PopWaitingWindow() && !IsPopOpen()) {
    ShowHomeNormally();
  }
}

/// The way on from a finished room that is not the last: the chapter window when the room finished its chapter,
/// else the rooms of the player's open chapter. Either plays its unlock.
void OpenWayOn() {
  StateUI& windows = CurrentState().UI;
  const Ref<UIMyHome> home = windows.Get<UIMyHome>();
  // The home window is set up in both cases, so its flag and chapter are in place even when the
  // chapter window is the one that opens.
  home->SetPlayUnlockAnimationTag(true);
  home->SetChapter(LocalUser::Current().AvailableChapter);
  if (windows.Get<UIMyChapter>()->NeedPlayUnlockAnim()) {
    windows.Pop<UIMyChapter>();
  } else {
    windows.Pop<UIMyHome>();
  }
}

}  // namespace

// The first object registers itself as the instance; making another throws and leaves the first in
// place.
BuildStateManager::BuildStateManager() {
  if (Instance) {
    throw std::logic_error("重复的单例:BuildStateManager");
  }
  Instance = this;
}

// Enters the arrival chain at any step, and the steps after it follow by themselves. The first two
// states share a step, since starting does nothing beyond trying the first story.
void BuildStateManager::SetEnterRoomState(EnterRoomState state) {
  switch (state) {
    case EnterRoomState::StartEnterRoom:
    case EnterRoomState::FirstPlayStory:
      StateFirstPlayStory();
      break;
    case EnterRoomState::UnlockRoomStory:
      StateUnlockRoomStory();
      break;
    case EnterRoomState::UnlockRoomFtue:
      StateUnlockRoomFtue();
      break;
    case EnterRoomState::PopWindow:
      StatePopWindow();
      break;
    case EnterRoomState::EnterRoomFinish:
      StateEnterRoomFinish();
      break;
    case EnterRoomState::None:
      break;
  }
}

void BuildStateManager::SetUnlockFurnitureState(UnlockFurnitureState state) {
  // Stored before the step runs, because a step may go through several later states within this
  // same call. Stored afterwards, the older state would overwrite the newer one.
  CurrnetBuildState = state;
  switch (state) {
    case UnlockFurnitureState::StartUnlock:
      StateStartUnlock();
      break;
    case UnlockFurnitureState::UnlockEffect:
      StateUnlockEffect();
      break;
    case UnlockFurnitureState::UnlockStory:
      StateUnlockStory();
      break;
    case UnlockFurnitureState::ProgressEffect:
      StateProgressEffect();
      break;
    case UnlockFurnitureState::SendReward:
      StateSendReward();
      break;
    case UnlockFurnitureState::UnlockFtue:
      StateUnlockFtue();
      break;
    case UnlockFurnitureState::UnlockFinish:
      StateUnlockFinish();
      break;
    case UnlockFurnitureState::None:
      break;
  }
}

void BuildStateManager::SetFinishRoomState(FinishRoomState state) {
  switch (state) {
    case FinishRoomState::StartFinishRoom:
    case FinishRoomState::FinishRoomEffect:
      StateFinishRoomEffect();
      break;
    case FinishRoomState::FinishRoomStory:
      StateFinishRoomStory();
      break;
    case FinishRoomState::EnterNewRoom:
      StateEnterNewRoom();
      break;
    // These two start nothing; the chain's last working step is `EnterNewRoom`.
    case FinishRoomState::None:
    case FinishRoomState::FinishRoom:
      break;
  }
}

// Moves the build chain on without the switch. Nothing checks that the state and the step belong
// together, so each caller must pass a matching pair.
void BuildStateManager::GoTo(UnlockFurnitureState state, void (BuildStateManager::*step)()) {
  CurrnetBuildState = state;
  (this->*step)();
}

// Does not look at the current state when it fires, unlike `LaterInThisHome`.
Action BuildStateManager::Later(void (BuildStateManager::*step)()) {
  return Callback(this, step);
}

Action BuildStateManager::LaterInThisHome(void (BuildStateManager::*step)()) {
  // The state is remembered when the callback is made and compared when it fires. If the player
  // has gone elsewhere by then, the step is dropped and does not act on another state's windows.
  const Ref<State> home = App::Instance->CurentState();
  return Callback(this, [this, step, home] {
    if (home && App::Instance->CurentState() == home) {
      (this->*step)();
    }
  });
}

// The state changes when the callback fires, not now, so during a story or tutorial
// `CurrnetBuildState` still names the step that is waiting.
Action BuildStateManager::LaterUnlock(UnlockFurnitureState state, void (BuildStateManager::*step)()) {
  return Callback(this, [this, state, step] { GoTo(state, step); });
}

// ---- Arriving in a room

void BuildStateManager::StateStartEnterRoom() {
  StateFirstPlayStory();
}

void BuildStateManager::StateFirstPlayStory() {
  const Ref<StoryManager> stories = StoryManager::Instance;
  if (stories && stories->TriggerFirstStory()) {
    // What follows the first story is the story's own business.
    stories->SetOnFinish([] {});
    return;
  }
  StateUnlockRoomStory();
}

void BuildStateManager::StateUnlockRoomStory() {
  const Ref<StoryManager> stories = StoryManager::Instance;
  if (stories && stories->TriggerUnlockRoom(CurrentRoomId())) {
    stories->SetOnFinish(LaterInThisHome(&BuildStateManager::StateUnlockRoomFtue));
    return;
  }
  // With no story to play, the tutorial waits until the loading curtain is gone.
  const Ref<UILoading> curtain = CurrentState().UI.Get<UILoading>();
  // A curtain that never came up covers nothing either.
  if (curtain->IsHide() || curtain->State == UIWindowState::None) {
    StateUnlockRoomFtue();
  } else {
    curtain->OnHide(LaterInThisHome(&BuildStateManager::StateUnlockRoomFtue));
  }
}

void BuildStateManager::StateUnlockRoomFtue() {
  // The home prepared both steps while it loaded; neither is waited for.
  StartFtue(FtueTriggerType::ActiveRoom, "Ftue_BuildStart");
  StartFtue(FtueTriggerType::EnterFestivalRoom, "Ftue_FestivalStart");
  StatePopWindow();
}

void BuildStateManager::StatePopWindow() {
  MapPopManager::ResetPopTime();
  MapPopManager::PopOnToMapState();
  // The result is not needed: the next step checks for an open window itself, which also covers
  // windows opened by the calls above.
  PopWaitingWindow();
  StateEnterRoomFinish();
}

void BuildStateManager::StateEnterRoomFinish() {
  // An open window brings the home back itself when it closes.
  if (IsPopOpen()) {
    return;
  }
  ShowHomeNormally();
  CurrentState().UI.Get<UIGameTips>()->PopOnMap();
}

// ---- After a piece was built

void BuildStateManager::StateStartUnlock() {
  const Ref<FtueManager> tutorial = FtueManager::Instance;
  // Settled at the start of the chain, because `StateProgressEffect` reads it to decide on the
  // lock, well before `StateUnlockFtue` starts the tutorial. Without a tutorial manager it is
  // false.
  hasFtue = tutorial && tutorial->Prepare()
                            .Chapter(CurrentChapter())
                            .Room(CurrentRoomOrder())
                            .Furniture(MapManager::GetFurnitureId())
                            .Trigger(FtueTriggerType::BuildFinished);
  GoTo(UnlockFurnitureState::UnlockStory, &BuildStateManager::StateUnlockStory);
}

void BuildStateManager::StateUnlockEffect() {
  GoTo(UnlockFurnitureState::UnlockStory, &BuildStateManager::StateUnlockStory);
}

void BuildStateManager::StateUnlockStory() {
  const Ref<StoryManager> stories = StoryManager::Instance;
  if (!stories || !stories->TriggerUnlockFurniture(CurrentRoomId(), MapManager::GetFurnitureId())) {
    GoTo(UnlockFurnitureState::ProgressEffect, &BuildStateManager::StateProgressEffect);
    return;
  }
  // Cleared away only when a story really plays; `StateProgressEffect` shows the bar again
  // afterwards.
  HudManager::HideTopLeft();
  HideProgressBar();
  stories->SetOnFinish(LaterUnlock(UnlockFurnitureState::ProgressEffect, &BuildStateManager::StateProgressEffect));
}

void BuildStateManager::StateProgressEffect() {
  const Ref<BuildProgressManager> progress = BuildProgressManager::instance;
  // With a reward waiting, only the bar is played here. The state stays at `ProgressEffect`, and
  // payment comes when `SetUnlockFurnitureState` is called with `SendReward`.
  if (!progress->HasBuildReward()) {
    ShowHomeNormally();
    // The lock has to come before the reward is sent: that call can run on to `StateUnlockFinish`,
    // which unlocks, and a lock set after it would stay on.
    if (hasFtue) {
      // Only the build tutorial may be tapped until it ends.
      HudManager::LockEvent();
      MapManager::LockEvent();
    }
    // With nothing to pay this runs the rest of the build at once.
    CurrnetBuildState = UnlockFurnitureState::SendReward;
    // The state is set before this call for the same reason: the chain may end inside it with
    // `None`, which a later write would replace with `SendReward`.
    progress->SendBuildReward();
  }
  ShowProgressBar();
  progress->PlayProgressEffect();
}

void BuildStateManager::StateSendReward() {
  BuildProgressManager::instance->SendBuildReward();
}

void BuildStateManager::StateUnlockFtue() {
  const Ref<FtueManager> tutorial = FtueManager::Instance;
  if (tutorial && tutorial->Start(FtueTriggerType::BuildFinished)) {
    // The unlocking in `StateUnlockFinish` thus waits until the tutorial has ended.
    tutorial->SetOnFinish(LaterUnlock(UnlockFurnitureState::UnlockFinish, &BuildStateManager::StateUnlockFinish));
    TorvinexTracker::OnceStepTracker("Ftue_BuildEnd");
    return;
  }
  GoTo(UnlockFurnitureState::UnlockFinish, &BuildStateManager::StateUnlockFinish);
}

void BuildStateManager::StateUnlockFinish() {
  // Done whether or not a lock was set, so the chain ends unlocked with or without a tutorial.
  HudManager::UnLockEvent();
  MapManager::UnLockEvent();
  if (UserChapterManager::Instance->IsFinishedRoom(CurrentChapter(), CurrentRoomOrder())) {
    SetFinishRoomState(FinishRoomState::StartFinishRoom);
  } else {
    ContinueAtHome();
  }
  // Cleared last, so whatever the calls above run at once still sees `UnlockFinish`. The finish
  // chain may still be waiting for its effect or story at this point.
  CurrnetBuildState = UnlockFurnitureState::None;
}

// ---- Once the room is finished

void BuildStateManager::StateStartFinishRoom() {
  StateFinishRoomEffect();
}

void BuildStateManager::StateFinishRoomEffect() {
  // The next step is reached only through this action; nothing here goes on without it.
  UserChapterManager::Instance->TryPlayRoomCompleteEffect(Later(&BuildStateManager::StateFinishRoomStory));
}

void BuildStateManager::StateFinishRoomStory() {
  const Ref<StoryManager> stories = StoryManager::Instance;
  if (stories && stories->TriggerFinishRoom(CurrentRoomId())) {
    stories->SetOnFinish(Later(&BuildStateManager::StateEnterNewRoom));
    return;
  }
  StateEnterNewRoom();
}

void BuildStateManager::StateEnterNewRoom() {
  // Tested before the player's overall progress, so a festival room leads back to the normal home
  // and opens neither the next-room window nor the way on.
  if (FestivalManager::instance && FestivalManager::instance->IsFestivalChapter(CurrentChapter())) {
    MapManager::ChangeMode(MapMode::Normal);
    HudManager::Show();
    return;
  }
  // With every area finished there is no further room to unlock, so `OpenWayOn` is skipped.
  if (LocalUser::Current().FinishAllArea()) {
    CurrentState().UI.Pop<UINextRoom>();
    return;
  }
  OpenWayOn();
}

}  // namespace lh
