/*
 * Decides which festival is current and whether it is open, and answers for its chapter, its time
 * left and its coins. DetectActive has RefreshSetting load the list in force and pick the entry
 * whose dates hold now, then applies the switch and the level gate; the active chapter and
 * CoinEnough rest on that result. Coins do not depend on it: InitCoins loads or grants the
 * balance, and SetCoins changes the LocalUser field and the stored key together.
 */
#include "events/festival/festival_manager.h"

#include "events/common/event_clock.h"
#include "events/common/event_gate.h"
#include "events/festival/festival_setting.h"
#include "framework/game_debug.h"
#include "framework/records/chapter_data.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "platform/core/json_record.h"
#include "shell/analytics/debug_switch.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "FestivalManager";
constexpr std::string_view kRemoteKey = "FestivalRemoteConfig";
constexpr std::string_view kClickedKey = "ClickedFestivalToday";
constexpr std::string_view kDefaultCoinSource = "Defalut";

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

/// The moment a festival's date names, or none, logged, for one that does not read.
std::optional<DateTime> ReadDate(const FestivalSetting& festival, std::string_view date) {
  std::optional<DateTime> moment = DateTime::TryParse(date);
  if (!moment) {
    GameDebug::LogError(
        kTag, "the festival " + festival.festivalName + " has a date that does not read: " + std::string(date));
  }
  return moment;
}

/// Between its start and its end, both included; an entry without both dates never runs.
bool RunsAt(const FestivalSetting& festival, DateTime now) {
  if (IsBlank(festival.startDate) || festival.endDate.empty()) {
    return false;
  }
  // Both dates are read before either is tested, so an entry with two unreadable dates logs both.
  const std::optional<DateTime> start = ReadDate(festival, festival.startDate);
  const std::optional<DateTime> end = ReadDate(festival, festival.endDate);
  return start && end && *start <= now && now <= *end;
}

/// What the pieces of the room that the player has not built yet cost at that room level.
int64_t PriceOfUnbuilt(const RoomData& room, const UserRoom& owned, int roomLevel) {
  // Pieces at 100, 150 and 200 with the second one built give 300.
  int64_t price = 0;
  for (const std::shared_ptr<FurnitureData>& furniture : room.furnitures) {
    if (!owned.IsBuilt(furniture->id)) {
      price += furniture->GetGold(roomLevel);
    }
  }
  return price;
}

}  // namespace

// ---- The festivals in force

std::vector<FestivalSetting> FestivalManager::SettingsInForce() {
  const std::vector<FestivalSetting>& shipped = LumenhallSettingData::Current().Record(festivalSetting);
  const std::string remoteText = CloudFlag::Instance().GetStringFlag(kRemoteKey);
  if (remoteText.empty()) {
    return shipped;
  }
  const std::optional<FestivalSetting> remote = TryFromJsonText<FestivalSetting>(remoteText);
  if (!remote) {
    GameDebug::LogError(kTag, "the remote festival does not read: " + remoteText);
    // An unreadable remote text gives an empty list, not the shipped one, so no entry can become
    // current from this load.
    return {};
  }
  std::vector<FestivalSetting> inForce;
  for (const FestivalSetting& festival : shipped) {
    // The remote entry replaces the shipped one of the same name whole, dates and chapter
    // included; if its name matches none, it is dropped.
    inForce.push_back(festival.festivalName == remote->festivalName ? *remote : festival);
  }
  return inForce;
}

// The loop does not stop at the first match, so where dates overlap the later entry in the list
// becomes current. The clock is read once, so each entry is judged at the same moment.
void FestivalManager::RefreshSetting() {
  settings = SettingsInForce();
  m_refreshed = true;
  const DateTime now = EventClock::Now();
  for (const FestivalSetting& festival : settings) {
    if (RunsAt(festival, now)) {
      CurrentFestivalSetting = festival;
    }
  }
}

void FestivalManager::DetectActive() {
  m_isActive = false;
  const ModuleSwitch::SwitchItem& festivalSwitch = ModuleSwitch::Instance().Get("Festival");
  if (!festivalSwitch.IsActive()) {
    return;
  }
  RefreshSetting();
  // Must follow RefreshSetting, which fills CurrentFestivalSetting. Because the flag becomes true
  // only with a setting present, CoinEnough can dereference the setting after testing the flag
  // alone.
  m_isActive = CurrentFestivalSetting && !DebugSwitch::EditStageMode() &&
               EventGate::IsOpen(festivalSwitch, LumenhallSettingData::Current().OpenFestivalLevel);
}

std::string FestivalManager::CurrentFestivalStr() const {
  return CurrentFestivalSetting ? CurrentFestivalSetting->festivalName : std::string();
}

std::string FestivalManager::GetDeltaTime(bool showDay) {
  if (!CurrentFestivalSetting) {
    return {};
  }
  const std::optional<DateTime> end = ReadDate(*CurrentFestivalSetting, CurrentFestivalSetting->endDate);
  // An end date that does not read falls back to the present moment, so the countdown has nothing
  // left to show.
  endTime = end.value_or(EventClock::Now());
  return EventClock::CountdownText(endTime, showDay ? EventClock::DaysText::Joined : EventClock::DaysText::Hidden);
}

bool FestivalManager::clickedEnterToday() {
  return DB::GetInt(kClickedKey) == 1;
}

void FestivalManager::SetClickedEnterToday(bool clicked) {
  DB::SetInt(kClickedKey, clicked ? 1 : 0);
}

// ---- Chapters

bool FestivalManager::IsFestivalChapter(int chapterId) const {
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(chapterId);
  return chapter && chapter->type == ChapterType::Festival;
}

bool FestivalManager::IsActivitingFestivalChapter(int chapterId) const {
  // The id test guards the dereference after it: an id above 0 can only come from a setting that
  // is present.
  return m_isActive && GetActivedFestivalChapterId() > 0 && CurrentFestivalSetting->chapterId == chapterId;
}

int FestivalManager::GetActivedFestivalChapterId() const {
  return m_isActive && CurrentFestivalSetting ? CurrentFestivalSetting->chapterId : 0;
}

// Searches the whole list instead of asking CurrentFestivalSetting, so a festival outside its
// dates still gives its name while the player is in its chapter.
std::string FestivalManager::GetFestivalStr() const {
  const int chapterId = LocalUser::Current().CurrentChapter;
  for (const FestivalSetting& festival : settings) {
    if (festival.chapterId == chapterId) {
      return festival.festivalName;
    }
  }
  return {};
}

bool FestivalManager::IsFestivalChapterCanUse(int chapterId) const {
  if (CurrentFestivalSetting && CurrentFestivalSetting->chapterId == chapterId) {
    return true;
  }
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(chapterId);
  if (!chapter || chapter->type != ChapterType::Festival || !UserChapterManager::Instance) {
    return false;
  }
  // Room orders count from 1, so the last order equals the count. Furniture in a single room is
  // enough to keep a past festival's chapter usable.
  for (int order = 1; order <= chapter->roomsId.Count(); ++order) {
    if (UserChapterManager::Instance->HasFurnitures(chapterId, order)) {
      return true;
    }
  }
  return false;
}

bool FestivalManager::CoinEnough() const {
  if (!m_isActive) {
    return true;
  }
  const int chapterId = CurrentFestivalSetting->chapterId;
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(chapterId);
  if (!chapter || !UserChapterManager::Instance) {
    GameDebug::LogError(kTag, "the festival's chapter is not in the catalogue: " + std::to_string(chapterId));
    return true;
  }
  const LocalUser& user = LocalUser::Current();
  // Prices follow the level of the room at the player's AvailableChapter and AvailableRoomOrder,
  // not a level of the festival's own rooms.
  const int roomLevel = ChapterManager::GetRoomLevel(user.AvailableChapter, user.AvailableRoomOrder);
  int64_t price = 0;
  for (int order = 1; order <= chapter->roomsId.Count(); ++order) {
    const std::shared_ptr<UserRoom> owned = UserChapterManager::Instance->GetUserRoom(chapterId, order);
    if (!owned) {
      // Without the player's record of a room its unbuilt pieces cannot be priced, so coins count
      // as still needed.
      return false;
    }
    if (const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(chapterId, order)) {
      price += PriceOfUnbuilt(*room, *owned, roomLevel);
    }
  }
  // Unbuilt pieces worth 300 in one room and 200 in another need 500; a balance of exactly 500 is
  // enough.
  return GetCoin(CurrentFestivalStr()) >= price;
}

// ---- Coins

void FestivalManager::InitCoins() {
  LocalUser& user = LocalUser::Current();
  // Whatever the festivals in force, a stored balance is the player's.
  if (DB::HasKey(kCoinKey)) {
    user.ChristmasCoin = DB::GetInt(kCoinKey);
    return;
  }
  // The list may not have been loaded yet at start-up. This fills it without making any festival
  // current; that is left to RefreshSetting.
  if (!m_refreshed) {
    settings = SettingsInForce();
    m_refreshed = true;
  }
  for (const FestivalSetting& festival : settings) {
    // The key is tested again for each entry, so a second entry of this name adds nothing once the
    // balance is stored.
    if (festival.festivalName == kChristmas && !DB::HasKey(kCoinKey)) {
      user.AddFestivalCoin(LumenhallSettingData::Current().DefaultFestivalCoin, festival.festivalName,
                           kDefaultCoinSource);
    }
  }
}

int FestivalManager::GetCoin(std::string_view festivalName) const {
  return festivalName == kChristmas ? LocalUser::Current().ChristmasCoin : 0;
}

void FestivalManager::SetCoins(std::string_view festivalName, int count) {
  if (festivalName != kChristmas) {
    return;
  }
  LocalUser& user = LocalUser::Current();
  user.ChristmasCoin += count;
  DB::SetInt(kCoinKey, user.ChristmasCoin);
}

}  // namespace lh
