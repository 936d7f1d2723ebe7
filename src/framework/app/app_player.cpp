/*
 * Keeps what the game remembers about an install and its player, with `Prefs` as the store and the
 * static fields of `App` as the copy for this run. `ReadInstallFacts` settles the A/B group, the
 * version history, the user type and the age of the install. `RefreshAppLanuchInfo` counts a login
 * and, when the day has changed, lets `BeginLoginDay` move the streak and drop the flags of the
 * old day. `StartPerDayLogic` depends on the day settled there. The user type is a set of bits
 * that is stored whenever it changes.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/app/app.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"
#include "platform/store/prefs.h"

namespace lh {
namespace {

// These names address values already saved on players' devices. Renaming one makes existing
// installs look as if that value had never been stored; for `GameInstalled`, the player would
// count as a fresh install.
constexpr std::string_view kGroupKey = "UserAB";
constexpr std::string_view kInstalledKey = "GameInstalled";
constexpr std::string_view kClientVersionKey = "ClientVersion";
constexpr std::string_view kLastVersionKey = "LastVersion";
constexpr std::string_view kFirstVersionKey = "FirstVersion";
constexpr std::string_view kVersionNewUserKey = "VersionNewUser";
constexpr std::string_view kOpenStoryKey = "OpenStory";
constexpr std::string_view kUserTypeKey = "App_UserType";
constexpr std::string_view kRegistrationKey = "RegDay";
constexpr std::string_view kFixRoomKey = "FixRoomAB";
constexpr std::string_view kOpenCountKey = "OpenAppCount";
constexpr std::string_view kDayFlagsKey = "EveryDayFlag";
constexpr std::string_view kScoreKey = "HighValueUserScore";

constexpr int kLastLifeTimeDay = 720;
constexpr float kMinutesPerDay = 24 * 60;

constexpr std::pair<std::string_view, int> kHighValuePoints[] = {
    {"Purchase", 3}, {"AddStep", 4}, {"BattlePass", 7}, {"UseBooster", 4}};

int Bits(App::UserType type) {
  return static_cast<int>(type);
}

/// Stores the given value first, if the key has none.
int ReadOrCreate(std::string_view key, int value) {
  if (!Prefs::HasKey(key)) {
    Prefs::SetInt(key, value);
  }
  return Prefs::GetInt(key);
}

/// 0 or 1. The shared generator is left as it was, so that a first start draws the same numbers as any other.
int DrawGroup() {
  const int32_t seed = Random::GetSeed();
  const int group = Random::Range(0, 2);
  Random::SetSeed(seed);
  return group;
}

void RecordFreshInstall() {
  Prefs::SetInt(kInstalledKey, 1);
  Prefs::SetInt(kVersionNewUserKey, 1);
  for (const std::string_view key : {kClientVersionKey, kLastVersionKey, kFirstVersionKey}) {
    Prefs::SetInt(key, App::BuildVersionNum());
  }
  if (App::Skin() == AppSkin::Starloft()) {
    Prefs::SetInt(kOpenStoryKey, 1);
  }
}

// A build that finds its own number stored is `Normal`. With 7 stored and 8 running, 7 becomes the
// last version, 8 the client version, and the result is `Upgrade`; the next start of 8 is `Normal`
// again, and the last version stays 7.
App::InstallState ClassifyInstall() {
  if (Prefs::GetInt(kInstalledKey) == 0) {
    RecordFreshInstall();
    return App::InstallState::Install;
  }
  const int previousBuild = Prefs::GetInt(kClientVersionKey);
  if (previousBuild == App::BuildVersionNum()) {
    return App::InstallState::Normal;
  }
  // Going back to an older build counts as an upgrade too.
  Prefs::SetInt(kLastVersionKey, previousBuild);
  Prefs::SetInt(kClientVersionKey, App::BuildVersionNum());
  Prefs::SetInt(kVersionNewUserKey, 0);
  return App::InstallState::Upgrade;
}

/// Registers the player now if no readable moment is stored.
int MinutesSinceRegistration() {
  const DateTime now = WallClock::Now();
  const std::optional<int64_t> ticks = TryParse<int64_t>(Prefs::GetString(kRegistrationKey));
  if (!ticks) {
    Prefs::SetString(kRegistrationKey, ToText(now.Ticks()));
    return 0;
  }
  // Whole minutes only, and negative if the clock now stands before the stored moment. The clamp
  // keeps the cast to `int` in range.
  const int64_t minutes = (now - DateTime(*ticks)).Ticks() / kTicksPerMinute;
  return static_cast<int>(std::clamp<int64_t>(minutes, INT32_MIN, INT32_MAX));
}

/// Only the day of the year is stored, so a later day than today is taken to be in the year before.
int DaysSince(int dayOfYear, DateTime now) {
  const int today = now.DayOfYear();
  if (today >= dayOfYear) {
    return today - dayOfYear;
  }
  // Going back by today's day number lands on the last day of the year before, whose day number is
  // that year's length. With today 3, a stored 360 and a length of 365, the gap is 3 - 360 + 365 =
  // 8 days.
  const int lastYearLength = now.AddDays(-today).DayOfYear();
  const int days = today - dayOfYear + lastYearLength;
  // Day 366 of a year that had none lies at least a year further back.
  return days > 0 ? days : lastYearLength + 1;
}

}  // namespace

void App::ReadInstallFacts() {
  // The group is drawn at every start, as an argument, but only kept when none is stored.
  ABUser = ReadOrCreate(kGroupKey, DrawGroup());
  // Has to come before the reads below, since it writes the version numbers and the new-user mark
  // that they pick up.
  installState = ClassifyInstall();
  FirstVersionNum = Prefs::GetInt(kFirstVersionKey);
  LastVersionNum = Prefs::GetInt(kLastVersionKey, BuildVersionNum());
  isVersionNewUser = Prefs::GetInt(kVersionNewUserKey) == 1;
  m_userType = static_cast<UserType>(ReadOrCreate(kUserTypeKey, Bits(UserType::Normal)));
  PlayMinutes = MinutesSinceRegistration();
  LT = GetLT(PlayMinutes);
  OpenAppCount = Prefs::GetInt(kOpenCountKey) + 1;
  Prefs::SetInt(kOpenCountKey, OpenAppCount);

  // Players who came from another build keep their rooms, and stay out of the room experiment.
  if (!isVersionNewUser && Skin() == AppSkin::Starloft() && Prefs::GetInt(kFixRoomKey) == 0) {
    Prefs::SetInt(kFixRoomKey, 1);
  }
}

// Below 1440 minutes, negative values included, it is day 1. Exactly 1440 is 1.0 days, which
// rounds up to 1 and is then lifted to 2; 2880 still gives 2, and 2881 gives 3.
int App::GetLT(int playMinutes) {
  const float days = static_cast<float>(playMinutes) / kMinutesPerDay;
  return days < 1 ? 1 : std::clamp(static_cast<int>(std::ceil(days)), 2, kLastLifeTimeDay);
}

void App::RefreshAppLanuchInfo() {
  const DateTime now = WallClock::Now();
  // On a player's first login this stores today, so the gap below is 0: the total and the streak
  // stay at 1, and of the login hooks only `OnTodayLogin` runs.
  LastLoginDay = ReadOrCreate(LAST_LOGIN_DAY, now.DayOfYear());
  TotalLoginCount = ReadOrCreate(TOTAL_LOGIN_COUNT, 1);
  TodayLoginCount = ReadOrCreate(TODAY_LOGIN_COUNT, 0) + 1;
  ContinuousLoginCount = ReadOrCreate(CONTINUOUS_LOGIN_COUNT, 1);

  if (const int gap = DaysSince(LastLoginDay, now); gap > 0) {
    BeginLoginDay(now.DayOfYear(), gap);
  }
  Prefs::SetInt(TODAY_LOGIN_COUNT, TodayLoginCount);
  OnTodayLogin();
}

// A gap of 1 takes a streak of 4 to 5, while a gap of 3 resets it to 1. `OnContinuousLogin` runs
// before the last login day and the total move on, so it still sees their old values;
// `OnLoginDayChange` sees the new ones.
void App::BeginLoginDay(int today, int gap) {
  const bool interrupt = gap > 1;
  ContinuousLoginCount = interrupt ? 1 : ContinuousLoginCount + 1;
  Prefs::SetInt(CONTINUOUS_LOGIN_COUNT, ContinuousLoginCount);
  OnContinuousLogin(interrupt);

  LastLoginDay = today;
  Prefs::SetInt(LAST_LOGIN_DAY, LastLoginDay);
  Prefs::SetInt(TOTAL_LOGIN_COUNT, ++TotalLoginCount);
  TodayLoginCount = 1;
  Prefs::DeleteKey(kDayFlagsKey);
  OnLoginDayChange(gap);
}

// The flags used today are stored as one text, parted by line breaks, so a flag must not contain
// one. Before `RefreshAppLanuchInfo` has run, `LastLoginDay` is 0, which matches no day, and the
// answer is false.
bool App::StartPerDayLogic(std::string_view flag) {
  std::vector<std::string> flags = Split(Prefs::GetString(kDayFlagsKey), '\n');
  if (LastLoginDay != WallClock::Now().DayOfYear() || std::ranges::find(flags, flag) != flags.end()) {
    return false;
  }
  flags.emplace_back(flag);
  Prefs::SetString(kDayFlagsKey, Join(flags, "\n"));
  return true;
}

bool App::IsUserType(UserType type) {
  return (Bits(m_userType) & Bits(type)) != 0;
}

// Clears whatever cannot stand beside the new type, then adds its bit. From `Normal` (1), setting
// `GoodPlay` gives 2, then `Purchased` gives 6, and setting `Normal` again gives 1.
void App::SetUserType(UserType type) {
  for (const UserType other : EnumValues<UserType>()) {
    if ((other == UserType::Normal) != (type == UserType::Normal)) {
      ClearUserType(other);
    }
  }
  if (!IsUserType(type)) {
    m_userType = static_cast<UserType>(Bits(m_userType) | Bits(type));
    Prefs::SetInt(kUserTypeKey, Bits(m_userType));
  }
}

void App::ClearUserType(UserType type) {
  if (IsUserType(type)) {
    m_userType = static_cast<UserType>(Bits(m_userType) & ~Bits(type));
    Prefs::SetInt(kUserTypeKey, Bits(m_userType));
  }
}

std::string App::UserTypeText() {
  std::vector<UserType> types = EnumValues<UserType>();
  std::erase_if(types, [](UserType type) { return !IsUserType(type); });
  // With no bit left there is nothing to join, so the bare value is turned into text.
  return types.empty() ? ToText(m_userType) : Join(types, ", ");
}

void App::AddHighValueUserScore(std::string_view reason) {
  const std::string scoredKey = Format("AddedHighValueScore{0}", reason);
  if (Prefs::GetInt(scoredKey) == 1) {
    return;
  }
  // The mark is kept per reason, so a second "Purchase" adds nothing to the first one's 3 points,
  // and the score can reach at most 3 + 4 + 7 + 4 = 18.
  Prefs::SetInt(scoredKey, 1);
  for (const auto& [knownReason, points] : kHighValuePoints) {
    if (reason == knownReason) {
      Prefs::SetInt(kScoreKey, Prefs::GetInt(kScoreKey) + points);
      return;
    }
  }
  Log::Error("Reason for adding high value user score can not be empty!!!");
}

}  // namespace lh
