/*
 * Keeps the player's lives and refills them by countdowns. One countdown runs to the next life,
 * one to a full count, and one marks a time of unlimited lives. Changes go through AddHeart, which
 * limits the count, realigns the countdown to full, tells listeners, reports and stores. At a
 * start the count is not read back but worked out from the time left to full, so lives also return
 * while the game is closed. LoadHeart has to run first, since it sets the limit and the interval
 * that the rest relies on.
 */
#include "shell/data/heart_manager.h"

#include "framework/message_center.h"
#include "home_ui/out_of_heart_manager.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"
#include "shop/subscription/subscribe_manager.h"
#include "shop/subscription/subscription_config.h"

namespace lh {
namespace {

constexpr const char* kUnlimitedKey = "FreeHeartStart";
constexpr std::string_view kCountKey = "HeartCount";
constexpr std::string_view kResource = "Heart";
// Countdowns are started and looked up by key and clock together, so every call here passes the
// same one.
constexpr CountDownType kClock = CountDownType::Local;

bool IsRunning(const char* countdown) {
  return CountDownManager::Instance->HasCountDown(countdown, kClock);
}

int MaximumFor(bool isSubscribed) {
  return isSubscribed ? SubscriptionConfig::Instance().MaxHeartCount : LumenhallSettingData::Current().MaxHeart;
}

int RefillInterval() {
  const int usual = LumenhallSettingData::Current().GetHeartInterval;
  const int remote = CloudFlag::Instance().GetIntFlag("HeartRecoverCD", usual);
  // A remote value below 1 gives way to the usual one. The floor of 1 keeps the divisions in
  // RebuildCount from dividing by zero.
  return std::max(remote < 1 ? usual : remote, 1);
}

/// Countdowns are stored, but what they do at their end is not.
void GiveLifeWhenDue() {
  CountDownManager::Instance->OnComplete(HeartManager::GET_HEART_TIME_KEY, kClock,
                                         [] { HeartManager::AddHeart(1, "Auto"); });
}

}  // namespace

void HeartManager::LoadHeart() {
  MaxHeartCount = MaximumFor(SubscribeManager::IsPlayerSubscribed());
  m_heartInterval = RefillInterval();
  heartCount = 0;
  GiveLifeWhenDue();
  if (IsRunning(GET_FULL_HEART_TIME_KEY)) {
    RebuildCount();
  } else {
    // The countdown to full runs only while lives are missing, so without one the count is full,
    // as on a first start.
    AddHeart(MaxHeartCount, "Load");
  }
  LoadedHeart = true;
}

void HeartManager::RebuildCount() {
  const int64_t seconds_to_full =
      CountDownManager::Instance->GetCountDownValue(GET_FULL_HEART_TIME_KEY, kClock).Ticks() / kTicksPerSecond;
  // With a limit of 5, an interval of 1800 seconds and 4000 seconds left, two whole intervals and
  // a part of one remain: three lives are missing and 5 - 2 - 1 = 2 are held. The remainder, 400
  // seconds, is the wait for the next life.
  const int64_t count = MaxHeartCount - seconds_to_full / m_heartInterval - 1;
  if (count <= 0) {
    return;
  }
  AddHeart(static_cast<int>(count), "Load");
  if (!IsRunning(GET_HEART_TIME_KEY)) {
    StartNextHeart(static_cast<int>(seconds_to_full % m_heartInterval));
  }
}

void HeartManager::Update() {
  // No refill is started during unlimited time; it begins once that is over.
  if (!IsFullHeart() && !IsRunning(kUnlimitedKey) && !IsRunning(GET_HEART_TIME_KEY)) {
    StartNextHeart(m_heartInterval);
  }
}

void HeartManager::StartNextHeart(int seconds) {
  CountDownManager::Instance->StartCountDown(GET_HEART_TIME_KEY, seconds, kClock);
  GiveLifeWhenDue();
}

bool HeartManager::CanUseHeart() {
  return IsRunning(kUnlimitedKey) || heartCount > 0;
}

std::string HeartManager::GetHeartTimeStr() {
  return CountDownManager::Instance->GetCountDownStr(GET_HEART_TIME_KEY, kClock, false);
}

void HeartManager::EnterStageUseHeart() {
  if (!IsRunning(kUnlimitedKey)) {
    UseHeart();
  }
}

void HeartManager::RefreshHeartBySubscribe(bool isSubscribed) {
  MaxHeartCount = MaximumFor(isSubscribed);
  // A lower limit cuts the count, from 8 to 5 for example. A higher one adds no lives, but Update
  // then starts refilling.
  heartCount = std::min(heartCount, MaxHeartCount);
}

void HeartManager::AddHeart(int count, const std::string& source) {
  // Tested before the count changes, so that only a loss from a full count starts the wait. A
  // later loss leaves the running countdown as it is.
  if (count < 0 && IsFullHeart()) {
    StartNextHeart(m_heartInterval);
  }
  // With 4 of 5 lives a gift of 3 becomes a change of 1, and that is what gets reported.
  const int change = std::min(count, MaxHeartCount - heartCount);
  heartCount = std::max(heartCount + change, 0);
  FollowCount();
  MessageCenter::Instance().SendMessage(MessageName::ON_HEART_CHANGE);
  ReportChange(change, source);
  // Stored after the report, which on loading compares with the earlier number.
  DB::SetInt(kCountKey, heartCount);
}

void HeartManager::FollowCount() {
  CountDownManager& countdowns = *CountDownManager::Instance;
  if (IsFullHeart()) {
    countdowns.RemoveCountDown(GET_HEART_TIME_KEY, kClock);
    countdowns.RemoveCountDown(GET_FULL_HEART_TIME_KEY, kClock);
  } else {
    // With 2 of 5 lives and an interval of 1800 seconds this sets 5400.
    countdowns.StartCountDown(GET_FULL_HEART_TIME_KEY, (MaxHeartCount - heartCount) * m_heartInterval, kClock);
  }
}

void HeartManager::ReportChange(int count, const std::string& source) {
  const ResourceFlow flow = count > 0 ? ResourceFlow::Source : ResourceFlow::Sink;
  GA::LogResource(flow, kResource, std::abs(static_cast<float>(count)), kResource, kResource);
  if (count == 0) {
    return;
  }
  // LoadHeart counts up from 0, so the change is the whole count: 4 loaded against 2 stored means
  // that 2 came back.
  if (source == "Load") {
    // Only what has come back while the game was closed is news.
    if (const int gained = count - DB::GetInt(kCountKey); gained > 0) {
      ZuvazOzezadezAnalytics::Track_resource_change(kResource, source, "Add", gained, heartCount);
    }
    return;
  }
  ZuvazOzezadezAnalytics::Track_resource_change(kResource, source, count > 0 ? "Add" : "Use", count, heartCount);
  // A life gained in play settles a pending lack of lives; loading has returned before this point.
  if (count > 0) {
    OutOfHeartManager::SolveOutOfHeart(source);
  }
}

}  // namespace lh
