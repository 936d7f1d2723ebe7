/*
 * Draws the rewards of the two boxes when the manager is made, and keeps the day's progress as
 * flags and a counter in the store. GetCurrentFlow works out the step from those records at each
 * call, and GetReward marks and pays the box that belongs to the step. AddProgress moves the track
 * on once until ClearData resets the flags, and AcceptFinalReward pays for a full track and starts
 * it again.
 */
#include "events/daily_reward/daily_reward_manager.h"

#include <string>

#include "events/common/event_gate.h"
#include "events/daily_reward/daily_reward_setting.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/game_debug.h"
#include "platform/core/random.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shop/ads/ads_play_setting.h"

namespace lh {
namespace {

constexpr int kFirstBoxHeartMinutes = 15;
constexpr int kFinalGems = 100;
constexpr int kFinalBoosterMinutes = 30;
constexpr int kFinalHeartMinutes = 15;
/// Sets the boxes' own stream of draws apart from the shared one.
constexpr int32_t kBoxStream = 0x5a17d3e1;

/// Draws the day's boxes on a stream of their own, so that making the manager leaves the shared draws where they
/// were: what the other features draw at start-up stays the same with the daily reward on or off.
template <class Draw>
void DrawAside(Draw draw) {
  const int32_t shared = Random::GetSeed();
  // The other stream is still derived from the shared seed, so the same seed gives the same boxes.
  // The draw has to finish before the seed is put back, so it must not be deferred.
  Random::SetSeed(shared ^ kBoxStream);
  draw();
  Random::SetSeed(shared);
}

bool IsSet(std::string_view key) {
  return DB::GetInt(key) == 1;
}

/// The first reward of a draw; nothing for an empty table or entry, which the baker refuses.
CommonReward DrawBox(const std::vector<RandomCommonReward>& table) {
  const std::vector<CommonReward>* drawn = GameRewardManager::GetRandomReward(table);
  if (!drawn || drawn->empty()) {
    GameDebug::Log("DailyReward", "The daily table has no reward to draw");
    return {};
  }
  return drawn->front();
}

}  // namespace

DailyRewardManager::DailyRewardManager() {
  // A second manager stops here: it neither replaces the first nor draws, and so cannot use up the
  // first-time box.
  if (instance) {
    return;
  }
  instance = this;
  DrawAside([this] { InitReward(); });
}

void DailyRewardManager::InitReward() {
  const DailyRewardSetting& setting = LumenhallSettingData::Current().Record(dailyRewardSetting);
  if (!GlobalVars::IsActivityBUser()) {
    randomRewards[0] = DrawBox(setting.m_dailyRewardConfigs);
    randomRewards[1] = DrawBox(setting.m_dailyRewardConfigs);
    return;
  }
  randomRewards[0] = DrawBox(setting.m_dailyRewardConfigPurchaseUserB);
  randomRewards[1] = DrawBox(setting.m_dailyRewardConfigPurchaseUserB);
  // The gift replaces a reward that has already been drawn, so the second box's draw is the same
  // with or without it. The flag is stored when the gift is placed, not when it is collected.
  if (DB::GetInt(FIRST_TIME_BOX_USER_B) == 0) {
    DB::SetInt(FIRST_TIME_BOX_USER_B, 1);
    randomRewards[0] = {.type = ResType::Item,
                        .gameItem = GameItem::Item_InfiniteHeart,
                        .count = 1,
                        .timeLimit = kFirstBoxHeartMinutes};
  }
}

void DailyRewardManager::DetectActive() {
  const LumenhallSettingData& settings = LumenhallSettingData::Current();
  // Counts as active only while the day's first box is still to be collected. The answer is kept,
  // so collecting the box changes it only at the next call.
  m_isActive = EventGate::IsOpen(ModuleSwitch::Instance().Get("DailyReward"), settings.OpenDailyRewardLevel,
                                 settings.OpenDailyRewardLevelUserB) &&
               GetCurrentFlow() == UIDailyRewardFlow::Normal;
}

// Clears what belongs to one day. The track's progress and the first-time flag are left alone,
// since they outlast the day.
void DailyRewardManager::ClearData() {
  for (int box = 0; box < kBoxes; ++box) {
    DB::SetInt(std::string(DAILYREWARD_BOX) + std::to_string(box), 0);
  }
  DB::SetInt(HAS_COLLECTED_TODAY, 0);
  DB::SetInt(WATCHED_ADS_TODAY, 0);
  DB::SetInt(DAILYREWARD_ADDED_PROGRESS, 0);
}

void DailyRewardManager::OnSpaceMoreThanOneDay() {
  SetDailyProgress(0);
}

UIDailyRewardFlow DailyRewardManager::GetCurrentFlow() const {
  if (!CollectedToday()) {
    return UIDailyRewardFlow::Normal;
  }
  // The full track is tested before the ad box, so the final reward comes first. AcceptFinalReward
  // sets the progress to 0, and the next call then moves on to Ads or End.
  if (DailyProgress() == kDaysOfTheTrack) {
    return UIDailyRewardFlow::FinalReward;
  }
  if (WatchedAdsToday() || !AdsPlaySetting::IsActive(kAdPoint, false)) {
    return UIDailyRewardFlow::End;
  }
  return UIDailyRewardFlow::Ads;
}

bool DailyRewardManager::AddProgress() {
  // A full track stays at its last day until the final reward is accepted. Counting past it would
  // make the equality test in GetCurrentFlow miss the final step.
  if (AddProgressToday() || DailyProgress() >= kDaysOfTheTrack) {
    return false;
  }
  DB::SetInt(DAILYREWARD_ADDED_PROGRESS, 1);
  SetDailyProgress(DailyProgress() + 1);
  return true;
}

void DailyRewardManager::GetReward(UIDailyRewardFlow flow) {
  if (flow == UIDailyRewardFlow::Ads) {
    // The flag is stored before the reward is paid, so anything that Accept sets off already finds
    // the box taken. The normal box below keeps the same order; the other steps pay nothing here.
    DB::SetInt(WATCHED_ADS_TODAY, 1);
    randomRewards[1].Accept(kSource);
  } else if (flow == UIDailyRewardFlow::Normal) {
    DB::SetInt(HAS_COLLECTED_TODAY, 1);
    randomRewards[0].Accept(kSource);
  }
}

void DailyRewardManager::AcceptFinalReward() {
  // The track starts again before either group is paid, so GetCurrentFlow no longer gives
  // FinalReward while the rewards are being added.
  SetDailyProgress(0);
  GameRewardManager& rewards = *GameRewardManager::Instance;
  if (!GlobalVars::IsActivityBUser()) {
    rewards.AppendMoney(kFinalGems, kFinalSource);
    return;
  }
  rewards.AppendItem(GameItem::Item_InfiniteBomb, 1, kFinalBoosterMinutes, kFinalSource);
  rewards.AppendItem(GameItem::Item_InfiniteRainbow, 1, kFinalBoosterMinutes, kFinalSource);
  rewards.AppendItem(GameItem::Item_InfiniteHeart, 1, kFinalHeartMinutes, kFinalSource);
}

int DailyRewardManager::DailyProgress() const {
  return DB::GetInt(DAILYREWARD_PROGRESS);
}

void DailyRewardManager::SetDailyProgress(int progress) {
  DB::SetInt(DAILYREWARD_PROGRESS, progress);
}

bool DailyRewardManager::CollectedToday() const {
  return IsSet(HAS_COLLECTED_TODAY);
}

bool DailyRewardManager::WatchedAdsToday() const {
  return IsSet(WATCHED_ADS_TODAY);
}

bool DailyRewardManager::AddProgressToday() const {
  return IsSet(DAILYREWARD_ADDED_PROGRESS);
}

}  // namespace lh
