/*
 * Finds the milestone that the current room's piece count has just reached, and pays it in a
 * separate step. HasBuildReward keeps it in m_target and under kDueKey; SendBuildReward takes it
 * out, credits it, and lets the unlock sequence go on once the rewards have been shown. A key left
 * over from an earlier run is credited in the constructor, where only a flag is set, and
 * ShowRecoveredReward later uses that flag to open the reward window.
 */
#include "events/build_progress/build_progress_manager.h"

#include <string>
#include <utility>

#include "events/build_progress/ui_build_progress_reward.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/game_debug.h"
#include "framework/ui/ui_window_manager.h"
#include "home/build_state_manager.h"
#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home/user_chapter_manager.h"
#include "home_ui/hud_manager.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "BuildProgressManager";

int CurrentRoomId() {
  const LocalUser& user = LocalUser::Current();
  return ChapterManager::GetRoomId(user.CurrentChapter, user.CurrentRoomOrder);
}

// The count comes from UserChapterManager but the room id from LocalUser, so both must be on the
// same room when HasBuildReward pairs them. With no room loaded the count is 0, which matches no
// milestone.
int BuiltInCurrentRoom() {
  const Ref<UserChapterManager> chapters = UserChapterManager::Instance;
  if (!chapters || !chapters->currentUserRoom) {
    return 0;
  }
  return static_cast<int>(chapters->currentUserRoom->furnitures.size());
}

void GoOnToTutorial() {
  if (BuildStateManager::Instance) {
    BuildStateManager::Instance->SetUnlockFurnitureState(UnlockFurnitureState::UnlockFtue);
  }
}

void Credit(const BuildProgressRewardSetting::BuildProgressTarget& target) {
  for (const CommonReward& reward : target.reward) {
    reward.Accept(BuildProgressManager::kRewardSource);
  }
  // Deleted last: a stop before this line leaves the milestone recorded for the next start.
  DB::DeleteKey(BuildProgressManager::kDueKey);
}

Ref<UIBuildProgressReward> ProgressBar() {
  if (!UIWindowManager::Instance) {
    return {};
  }
  return UIWindowManager::Instance->Get<UIBuildProgressReward>("UIBuildProgressReward");
}

}  // namespace

BuildProgressManager::BuildProgressManager() {
  if (!instance) {
    instance = this;
  }
  RecoverDueMilestone();
}

void BuildProgressManager::RecoverDueMilestone() {
  if (!DB::HasKey(kDueKey)) {
    return;
  }
  const std::string stored = DB::GetString(kDueKey);
  const std::optional<DueMilestone> due = TryFromJsonText<DueMilestone>(stored);
  // An unreadable record looks up room 0 merely to have some data; the check below tests due
  // first, before its index is read.
  const BuildProgressRewardSetting::BuildProgressData data =
      BuildProgressRewardSetting::Instance().GetData(due ? due->roomId : 0);
  if (!due || due->index < 0 || due->index >= static_cast<int>(data.targets.size())) {
    GameDebug::LogError(kTag, "the unpaid milestone " + stored + " is not in the settings: it is dropped");
    DB::DeleteKey(kDueKey);
    return;
  }
  // Only room and index were stored, so the reward credited is the one the settings hold at that
  // place now.
  Credit(data.targets[due->index]);
  m_recovered = true;
}

void BuildProgressManager::ShowRecoveredReward() {
  // The flag is cleared before anything else, so one recovery is shown at most once, however often
  // the home is entered.
  if (!std::exchange(m_recovered, false)) {
    return;
  }
  const Ref<GameRewardManager> rewards = GameRewardManager::Instance;
  if (rewards && rewards->HasReward()) {
    rewards->Show(WindowMode::Pop);
  }
}

bool BuildProgressManager::HasBuildReward() {
  // Reset on each call, unlike m_target: a milestone still waiting from an earlier call keeps the
  // answer true while this is -1.
  collectingBox = -1;
  const int roomId = CurrentRoomId();
  const BuildProgressRewardSetting::BuildProgressData data = BuildProgressRewardSetting::Instance().GetData(roomId);
  const int built = BuiltInCurrentRoom();
  // A milestone is paid only when a newly built piece reaches it, so one at no pieces never is.
  if (built == 0) {
    return m_target.has_value();
  }
  // From the last: of two milestones at one count, the later is paid.
  for (int i = static_cast<int>(data.targets.size()) - 1; i >= 0; --i) {
    // Equality, not "at least": with milestones at 4, 10 and 18, a count of 10 finds index 1 and a
    // count of 11 finds none.
    if (data.targets[i].needBuildCount == built) {
      collectingBox = i;
      m_target = data.targets[i];
      DB::SetString(kDueKey, ToJsonText(DueMilestone{.roomId = roomId, .index = i}));
      return true;
    }
  }
  return m_target.has_value();
}

void BuildProgressManager::SendBuildReward() {
  if (!m_target) {
    GoOnToTutorial();
    return;
  }
  // Taken out before anything is shown, so a second call finds no target and goes straight on.
  const BuildProgressRewardSetting::BuildProgressTarget target = *std::exchange(m_target, std::nullopt);
  const Ref<GameRewardManager> rewards = GameRewardManager::Instance;
  if (target.reward.empty() || !rewards) {
    GameDebug::LogError(kTag, "a milestone at " + std::to_string(target.needBuildCount) + " pieces gives nothing");
    // Credited even so, because this also deletes the key; otherwise the next start would take the
    // milestone up again.
    Credit(target);
    GoOnToTutorial();
    return;
  }
  const Ref<UIBuildProgressReward> bar = ProgressBar();
  if (bar) {
    // The map hides the bar with its buttons unless it is held; the box flies from it.
    bar->SetHanging(true);
  }
  HudManager::Hide();
  MapManager::ChangeMode(MapMode::Hide);
  Credit(target);
  // Registered before either way of showing starts, since the build goes on only through this
  // callback.
  rewards->OnAllComplete(&GoOnToTutorial);
  if (bar) {
    bar->PlayRewardEffect();
    return;
  }
  rewards->Show(WindowMode::Pop);
}

void BuildProgressManager::PlayProgressEffect() {
  if (const Ref<UIBuildProgressReward> bar = ProgressBar()) {
    bar->RefreshProgress();
  }
}

}  // namespace lh
