/*
 * Keeps the player's progress in every room: which pieces are built, which style each shows and
 * which styles are open. LoadUserRoomsData fills m_userRooms from the stored JSON, and ArrivedRoom
 * then points currentUserRoom at the map's record for the room entered. The two share one object,
 * so a piece that UnlockFurniture adds to the current room is there when SaveRoom writes the map's
 * record and asks for an upload. Building pays first, then adds the piece, then moves the
 * available room on if that room is complete. Much of the code tells finished rooms by piece count
 * alone, which is why records read from storage or the cloud go through FitToCatalogue.
 */
#include "home/user_chapter_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "cloud/cloud_login_manager.h"
#include "events/coin_tax/coin_tax_manager.h"
#include "events/design_quest/design_quest_manager.h"
#include "events/festival/festival_manager.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/records/room_data.h"
#include "framework/ui/ui_window_manager.h"
#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home/windows/ui_my_chapter.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/type_name.h"
#include "platform/scene/node.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/states/map_state_selector.h"
#include "shop/ads/ads_play_setting.h"

namespace lh {
namespace {

constexpr const char* kTag = "UserChapterManager: ";
// Passed as both chapter and order to PriceAt when the price is not asked for a named room.
constexpr int kAvailableRoom = -1;
constexpr int kFirstStyle = 1;
constexpr float kMusicFadeSeconds = 0.5f;
constexpr const char* kBuildSource = "BuildObj";
constexpr const char* kFestivalGemSource = "Festival_Cost";
/// The ad placement of styles that ask for views.
constexpr const char* kAdsPlacement = "UnlockFurniture";
// Set once the room A/B confirmation has been started, so that it runs on one load and not on
// later ones.
constexpr const char* kRoomABFixedKey = "FixedRoomABData";

int PriceAt(const FurnitureData& furniture, int chapterId, int roomOrder) {
  return furniture.GetGold(ChapterManager::GetRoomLevel(chapterId, roomOrder));
}

bool IsAvailableRoom(int roomId) {
  const LocalUser& user = LocalUser::Current();
  return ChapterManager::GetRoomId(user.AvailableChapter, user.AvailableRoomOrder) == roomId;
}

bool IsFestivalChapter(int chapterId) {
  return FestivalManager::instance && FestivalManager::instance->IsFestivalChapter(chapterId);
}

void LogToBothServices(std::string_view event) {
  GA::LogEvent(event);
  FireBaseDimension::LogEvent(event);
}

std::shared_ptr<UserRoom> EmptyRoom(int roomId) {
  return std::make_shared<UserRoom>(UserRoom{.roomId = roomId, .furnitures = {}});
}

/// The style shown must be one the piece has, and every style needs its entry: `locked` has them all, locked.
void FitStyles(FurnitureInfo& built, const FurnitureInfo& locked, const std::string& where) {
  const std::vector<std::shared_ptr<FurnitureInfo::Item>>& styles = locked.unlockObjIds;
  const int count = static_cast<int>(styles.size());
  // With no styles in the catalogue there is nothing to check against, and the number stays as it
  // is. With 3 styles, 0 and 4 both become 1.
  if (count > 0 && (built.currentObjId < 1 || built.currentObjId > count)) {
    Log::Warning(kTag + where + Format(" showed style {0}; it shows style 1", built.currentObjId));
    built.currentObjId = kFirstStyle;
  }
  // Gaps are filled in place before the nulls are erased; erasing first would move later styles
  // into the wrong positions.
  for (size_t style = 0; style < built.unlockObjIds.size() && style < styles.size(); ++style) {
    if (!built.unlockObjIds[style]) {
      built.unlockObjIds[style] = styles[style];
    }
  }
  // What is still null here lies past the catalogue's last style, so removing it shifts no real
  // style.
  std::erase(built.unlockObjIds, nullptr);
  if (built.unlockObjIds.size() < styles.size()) {
    Log::Warning(kTag + where +
                 Format(" listed {0} of {1} styles; the rest are locked", built.unlockObjIds.size(), count));
  }
  // A record with 2 of 4 styles gets the locked entries of styles 3 and 4 at its end, which keeps
  // position and style number in step.
  for (size_t style = built.unlockObjIds.size(); style < styles.size(); ++style) {
    built.unlockObjIds.push_back(styles[style]);
  }
}

}  // namespace

// Null means that the piece is not built. The entries are read without a null check, so a record
// must hold none; FitToCatalogue and Copy both drop them.
std::shared_ptr<FurnitureInfo> UserRoom::Get(int furnitureId) const {
  for (const std::shared_ptr<FurnitureInfo>& furniture : furnitures) {
    if (furniture->furnitureId == furnitureId) {
      return furniture;
    }
  }
  return nullptr;
}

// Each piece becomes a new object, so adding or restyling one here leaves the source alone. The
// style entries inside are pointers and remain shared between the two records.
void UserRoom::Copy(const UserRoom& source) {
  roomId = source.roomId;
  furnitures.clear();
  for (const std::shared_ptr<FurnitureInfo>& built : source.furnitures) {
    if (built) {
      furnitures.push_back(std::make_shared<FurnitureInfo>(*built));
    }
  }
}

// Makes a record agree with the catalogue: unknown, repeated and empty entries go, and the styles
// of the rest are completed. IsFinishedRoom depends on this, since one stray piece would let a
// room with a piece missing reach the full count. A room that the catalogue lacks is left as it
// is.
void UserChapterManager::FitToCatalogue(UserRoom& room) {
  const std::shared_ptr<RoomData> catalogue = ChapterManager::GetRoom(room.roomId);
  if (!catalogue) {
    return;
  }
  std::vector<std::shared_ptr<FurnitureInfo>> kept;
  for (const std::shared_ptr<FurnitureInfo>& built : room.furnitures) {
    if (!built) {
      Log::Warning(kTag + Format("room {0} has an empty entry; dropped", room.roomId));
      continue;
    }
    const std::string where = Format("room {0} piece {1}", room.roomId, built->furnitureId);
    const std::shared_ptr<FurnitureData> piece = FindFurniture(*catalogue, built->furnitureId);
    // Compared with the pieces already kept, so the first of two equal entries wins, together with
    // its styles.
    const bool isRepeated = std::ranges::any_of(
        kept, [&](const std::shared_ptr<FurnitureInfo>& other) { return other->furnitureId == built->furnitureId; });
    if (!piece || isRepeated) {
      Log::Warning(kTag + where + (piece ? " is listed twice; the first stays" : " is not in the catalogue; dropped"));
      continue;
    }
    FitStyles(*built, *LockedInfoOf(*piece), where);
    kept.push_back(built);
  }
  room.furnitures = std::move(kept);
}

UserChapterManager::UserChapterManager() {
  // Checked before Instance is set, so a second manager throws and the first stays in place.
  if (Instance) {
    throw std::logic_error("重复的单例");
  }
  Instance = this;
}

UserChapterManager::~UserChapterManager() = default;

// ---- The stored records

std::shared_ptr<UserRoom> UserChapterManager::ReadStoredRoom(int roomId) const {
  // Gives null for a room that was never saved and for one whose text cannot be parsed; the caller
  // sees no progress in both cases.
  const std::string key = RoomKey(roomId);
  const std::string text = DB::GetString(key);
  if (IsBlank(text)) {
    return nullptr;
  }
  auto room = std::make_shared<UserRoom>();
  try {
    ReadJsonText(text, *room);
  } catch (const std::exception& error) {
    Log::Warning(kTag + key + " is unreadable, and counts as no progress: " + error.what());
    return nullptr;
  }
  // The key decides which room this is. The id is put right before the fitting, because
  // FitToCatalogue looks up the catalogue by the record's own id.
  if (room->roomId != roomId) {
    Log::Warning(kTag + Format("{0} named room {1}; it is room {2}", key, room->roomId, roomId));
    room->roomId = roomId;
  }
  FitToCatalogue(*room);
  return room;
}

void UserChapterManager::LoadUserRoomsData() {
  m_userRooms = {};
  // Every catalogue room gets a key, even when its record is null. That keeps "known but not
  // started" apart from "unknown", a difference that SaveRoom, ArrivedRoom and RoomFromCloud act
  // on.
  for (const int roomId : ChapterManager::RoomIds()) {
    m_userRooms[roomId] = ReadStoredRoom(roomId);
  }
  ConvertOldChapterData();
  FixClientRoomId();
  if (GlobalVars::IsRemoteConfirmRoomAB() && DB::GetInt(kRoomABFixedKey) == 0) {
    // The flag is stored before the confirmation runs, so it is not repeated even if this run is
    // cut short.
    DB::SetInt(kRoomABFixedKey, 1);
    ConfirmRoomABClient();
  }
  // A fixed upload that did not arrive in an earlier session is asked for again at each load,
  // until its callback removes the key.
  if (DB::GetInt(kWaitFixUploadKey) == 1) {
    RequestUpload();
  }
}

void UserChapterManager::RequestUpload() {
  if (!CloudLoginManager::Instance) {
    return;
  }
  // The usual case needs no callback. With the key at 1, success has to be noticed, since
  // MergeCloudGroup ignores the cloud until the key is gone.
  if (DB::GetInt(kWaitFixUploadKey) != 1) {
    CloudLoginManager::Instance->UploadUserData();
    return;
  }
  // Asked at start, the upload may come to nothing before the login; every later one asks again until one arrives.
  const Action arrived = [] { DB::DeleteKey(kWaitFixUploadKey); };
  CloudLoginManager::Instance->UploadUserData(arrived, nullptr);
}

void UserChapterManager::SaveRoom(int roomId) {
  const std::string key = RoomKey(roomId);
  // A missing key and a null record are logged apart, and both leave the stored text untouched. On
  // success the whole room is written, not just the last change.
  const std::shared_ptr<UserRoom>* room = m_userRooms.Find(roomId);
  if (!room) {
    Log::Error(kTag + std::string("SaveRoom:没有") + key + "的数据");
    return;
  }
  if (!*room) {
    Log::Error(kTag + std::string("SaveRoom:") + key + "的数据为空!");
    return;
  }
  DB::SetString(key, ToJsonText(**room));
  RequestUpload();
}

// Removes the stored text alone. The record in memory stays, and the next SaveRoom for this room
// would store it again.
void UserChapterManager::DeleteRoomDB(int roomId) {
  DB::DeleteKey(RoomKey(roomId));
}

// ---- Progress

std::shared_ptr<UserRoom> UserChapterManager::GetUserRoom(int roomId) const {
  // Null covers both an unknown room and one without progress; code that must tell them apart
  // looks in m_userRooms itself.
  const std::shared_ptr<UserRoom>* room = m_userRooms.Find(roomId);
  return room ? *room : nullptr;
}

std::shared_ptr<UserRoom> UserChapterManager::GetUserRoom(int chapterId, int roomOrder) const {
  return GetUserRoom(ChapterManager::GetRoomId(chapterId, roomOrder));
}

bool UserChapterManager::HasFurnitures(int chapterId, int roomOrder) const {
  const std::shared_ptr<UserRoom> room = GetUserRoom(chapterId, roomOrder);
  return room && room->HasFurniture();
}

bool UserChapterManager::ActiviteFurniture(int chapterId, int roomOrder, int furnitureId) const {
  const std::shared_ptr<UserRoom> room = GetUserRoom(chapterId, roomOrder);
  return room && room->IsBuilt(furnitureId);
}

bool UserChapterManager::IsFinishedRoom(const std::shared_ptr<UserRoom>& room) const {
  if (!room) {
    return false;
  }
  const std::shared_ptr<RoomData> catalogue = ChapterManager::GetRoom(room->roomId);
  // Only the counts are compared, so 6 pieces of 6 is finished whichever ids they have. A room
  // with a null record is never finished, even if the catalogue gives it no pieces.
  return catalogue && room->furnitures.size() == catalogue->furnitures.size();
}

bool UserChapterManager::IsFinishedRoom(int chapterId, int roomOrder) const {
  return IsFinishedRoom(GetUserRoom(chapterId, roomOrder));
}

bool UserChapterManager::IsFinishedChapter(int chapterId) const {
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(chapterId);
  if (!chapter) {
    return false;
  }
  // The last chapter is open up to MaxRoomOrder, which may be less than it lists: with 5 rooms
  // listed and a maximum of 3, rooms 1 to 3 decide. Other chapters need all their rooms.
  const int rooms =
      chapterId == ChapterManager::MaxChapterID() ? ChapterManager::MaxRoomOrder() : chapter->roomsId.Count();
  for (int order = 1; order <= rooms; ++order) {
    if (!IsFinishedRoom(chapterId, order)) {
      return false;
    }
  }
  return true;
}

void UserChapterManager::CheckFinishAllArea() {
  LocalUser& user = LocalUser::Current();
  // Looks at the position alone, not at the pieces built there. AdvanceAvailableRoom therefore
  // calls this for the last room only after that room is finished.
  user.SetFinishAllArea(user.AvailableChapter == ChapterManager::MaxChapterID() &&
                        user.AvailableRoomOrder >= ChapterManager::MaxRoomOrder());
}

int UserChapterManager::GetUnlockRoomCount() const {
  const LocalUser& user = LocalUser::Current();
  // Adds the full size of each earlier chapter to the order in the current one. With chapters of 4
  // and 5 rooms and the player at 3-2, the result is 2 + 4 + 5 = 11.
  int count = user.AvailableRoomOrder;
  for (int id = 1; id < user.AvailableChapter; ++id) {
    if (const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(id)) {
      count += chapter->roomsId.Count();
    }
  }
  return count;
}

// ---- What finishing every room would cost

int UserChapterManager::MissingCoinsOfRooms() const {
  int total = 0;
  for (const auto& [roomId, progress] : m_userRooms) {
    if (IsFinishedRoom(progress)) {
      continue;
    }
    const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(roomId);
    const int chapterId = ChapterManager::GetChapterId(roomId);
    const int order = ChapterManager::GetRoomOrder(roomId);
    for (const std::shared_ptr<FurnitureData>& furniture : room->furnitures) {
      // A null record means that nothing is built yet, so every piece of the room is charged.
      if (!progress || !progress->IsBuilt(furniture->id)) {
        total += PriceAt(*furniture, chapterId, order);
      }
    }
  }
  return total;
}

int UserChapterManager::TaxOfTheAvailableRoom() const {
  const LocalUser& user = LocalUser::Current();
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(user.AvailableChapter, user.AvailableRoomOrder);
  // Without a tax rate, or without an available room in the catalogue, there is nothing to add.
  if (user.TaxPercent == 0 || !room) {
    return 0;
  }
  const std::shared_ptr<UserRoom> progress = GetUserRoom(user.AvailableChapter, user.AvailableRoomOrder);
  int tax = 0;
  for (const std::shared_ptr<FurnitureData>& furniture : room->furnitures) {
    if (!progress || !progress->IsBuilt(furniture->id)) {
      const float price = static_cast<float>(PriceAt(*furniture, -1, -1));
      // Each piece is rounded by itself, and under the default rounding mode halves go to the even
      // number. At a rate of 0.5, prices 5 and 7 give 2.5 and 3.5, so 2 + 4 = 6.
      tax += static_cast<int>(std::nearbyint(user.TaxPercent * price));
    }
  }
  return tax;
}

// Adds the missing pieces, the available room's tax and a capped share of the other rooms' taxes,
// then takes off the coins in hand. A total of 1000 with 300 coins gives 700; a negative result
// means that the player has more than enough.
int UserChapterManager::GetNotEnoughCoinCount() const {
  const LocalUser& user = LocalUser::Current();
  int total = MissingCoinsOfRooms() + TaxOfTheAvailableRoom();
  if (!user.FinishAllArea() && CoinTaxManager::instance) {
    int roomTaxes = 0;
    for (const auto& [roomId, progress] : m_userRooms) {
      // The available room is passed over because TaxOfTheAvailableRoom has already counted it.
      if (!IsFinishedRoom(progress) && !IsAvailableRoom(roomId)) {
        roomTaxes += CoinTaxManager::instance->GetRoomMaxCoinTax(ChapterManager::GetChapterId(roomId),
                                                                 ChapterManager::GetRoomOrder(roomId));
      }
    }
    // The stored tax coins count no further than the remaining rooms can use: 80 against room
    // taxes of 200 adds 80, and 300 against 200 adds 200.
    total += std::min(user.TaxCoin, roomTaxes);
  }
  return total - user.Coins;
}

// ---- Entering rooms

void UserChapterManager::ArrivedRoom(int chapterId, int roomOrder) {
  LocalUser::Current().SetCurrentChapterRoomOrder(chapterId, roomOrder);
  const int roomId = ChapterManager::GetRoomId(chapterId, roomOrder);
  // This points into the map itself, so the empty record made below for a room without progress is
  // kept there too.
  std::shared_ptr<UserRoom>* record = m_userRooms.Find(roomId);
  if (!record) {
    Log::Error(kTag + Format("指定的房间不存在:{0}-{1}", chapterId, roomOrder));
    return;
  }
  if (!*record) {
    *record = EmptyRoom(roomId);
  }
  // Must be the map's own object and not a copy: pieces are added through currentUserRoom, while
  // SaveRoom writes what the map holds.
  currentUserRoom = *record;
  MapManager::OnRoomChange(chapterId, roomOrder);
  // Comes before ShowUserFurnitures, since it empties every slot without asking which room a node
  // belongs to.
  ClearFurnitureSlots();
  RefreshCurRoomFurnitureInfo();
  ShowUserFurnitures();
  RefreshStaticRes();
  GameAudioManager::UnPause(kMusicFadeSeconds);
  if (const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(roomId)) {
    room->Listen();
  }
}

void UserChapterManager::ClearFurnitureSlots() {
  // Built pieces are destroyed and their handles reset, so no slot keeps pointing at a dead node.
  // The nodes in furnitureObjs are merely hidden and can be shown again.
  for (Ref<Node>& built : ChapterManager::furniture_Prefabs) {
    if (built) {
      built->Destroy();
    }
    built = {};
  }
  for (const Ref<Node>& standIn : ChapterManager::furnitureObjs) {
    if (standIn) {
      standIn->SetActive(false);
    }
  }
}

void UserChapterManager::ChangeRoom(int chapterId, int roomOrder) {
  // The new room is recorded first, so the choice stands whether or not the map is reloaded below.
  LocalUser::Current().SetCurrentChapterRoomOrder(chapterId, roomOrder);
  // Away from home there is nothing to reload: the next visit comes to this room.
  if (MapStateSelector::IsMapState(App::Instance->CurentState())) {
    App::Instance->ReloadState(MapStateSelector::GetMapState());
  }
  if (IsFestivalChapter(chapterId)) {
    LocalUser::Current().LogFestivalChapterSection(chapterId, roomOrder);
  }
}

// ---- Building

std::shared_ptr<FurnitureInfo> UserChapterManager::NewFurnitureInfo(const FurnitureData& furniture, int style) const {
  // Starts with every style locked and opens those whose conditions are met now. A style that asks
  // for nothing opens at once; one with a money condition stays locked, even if it is the style
  // being shown.
  const std::shared_ptr<FurnitureInfo> info = LockedInfoOf(furniture);
  info->currentObjId = style;
  for (const std::shared_ptr<FurnitureInfo::Item>& item : info->unlockObjIds) {
    item->unlock = CheckObjUnlock(item) == BuildResult::Success;
  }
  return info;
}

// Needs a FestivalManager, which holds because UnlockFurniture comes here only after
// IsFestivalChapter has found one.
bool UserChapterManager::PayInFestivalChapter(int price) {
  FestivalManager& festival = *FestivalManager::instance;
  LocalUser& user = LocalUser::Current();
  const std::string name = festival.GetFestivalStr();
  const int festivalCoins = festival.GetCoin(name);
  // In a chapter of the running festival, festival coins alone count. In other festival chapters
  // gems may fill the gap.
  const bool festivalCoinsOnly = festival.IsActive() && festival.IsActivitingFestivalChapter(user.CurrentChapter);
  const int means = festivalCoinsOnly ? festivalCoins : festivalCoins + user.Money;
  // The combined means are checked before anything is spent, so a player who is short loses
  // neither currency.
  if (means < price) {
    return false;
  }
  if (user.UseFestivalCoin(price, name, kBuildSource)) {
    user.RefreshFestivalCoin(-price);
    return true;
  }
  // One festival coin stands for one gem.
  const int gems = price - festivalCoins;
  if (festivalCoins > 0) {
    user.UseFestivalCoin(festivalCoins, name, kBuildSource);
  }
  user.UseMoney(gems, kFestivalGemSource);
  user.RefreshFestivalCoin(-festivalCoins);
  user.RefreshUseMoney(gems);
  return true;
}

bool UserChapterManager::PayInCoins(int price) {
  if (CoinTaxManager::instance) {
    CoinTaxManager::instance->FixFurnitueCoin(price);
  }
  LocalUser& user = LocalUser::Current();
  // No second currency steps in here. A refusal ends the build before a piece is added.
  if (!user.UseCoin(price, kBuildSource)) {
    return false;
  }
  user.RefreshUseCoin(price);
  return true;
}

// Builds a piece of the current room: look it up, pay, add it, then report it. An unknown piece or
// a refused payment returns false with the room's record unchanged. The method does not call
// SaveRoom itself, so the new piece reaches storage with the next save of this room.
bool UserChapterManager::UnlockFurniture(int furnitureId, int style) {
  const LocalUser& user = LocalUser::Current();
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(user.CurrentChapter, user.CurrentRoomOrder);
  const std::shared_ptr<FurnitureData> furniture = room ? FindFurniture(*room, furnitureId) : nullptr;
  if (!furniture || !currentUserRoom) {
    Log::Error(kTag + Format("No piece {0} to build in room {1}-{2}", furnitureId, user.CurrentChapter,
                             user.CurrentRoomOrder));
    return false;
  }
  const int price = PriceAt(*furniture, kAvailableRoom, kAvailableRoom);
  GameDebug::DebugTrace(Tag, Format("Build:Chapter:{0} Room:{1} Furniture:{2} Style:{3}", user.CurrentChapter,
                                    user.CurrentRoomOrder, furnitureId, style));
  const bool isFestival = IsFestivalChapter(user.CurrentChapter);
  if (!(isFestival ? PayInFestivalChapter(price) : PayInCoins(price))) {
    return false;
  }
  currentUserRoom->furnitures.push_back(NewFurnitureInfo(*furniture, style));
  if (DesignQuestManager::instance) {
    DesignQuestManager::instance->TriggerFinishBuilding();
  }
  GA::LogEvent("BuildFurniture");
  // Festival chapters stand outside the main sequence, so finishing one of their rooms does not
  // move the available room.
  if (isFestival) {
    LogFestivalProgress();
  } else if (IsFinishedRoom(user.AvailableChapter, user.AvailableRoomOrder)) {
    // Logged before the advance: `user` refers to the live player, so afterwards these fields
    // would name the next room.
    LocalUser::Current().LogCompleteRoom(user.AvailableChapter, user.AvailableRoomOrder);
    AdvanceAvailableRoom();
  }
  return true;
}

void UserChapterManager::LogFestivalProgress() const {
  const LocalUser& user = LocalUser::Current();
  // The piece has just been added, so a count of 1 marks the first one in this room. In a room
  // with a single piece, both events are sent.
  if (currentUserRoom->furnitures.size() == 1) {
    LogToBothServices("Festival_join");
  }
  if (IsFinishedRoom(currentUserRoom)) {
    LocalUser::Current().LogCompleteRoom(user.CurrentChapter, user.CurrentRoomOrder);
    LogToBothServices("Festival_complete");
  }
}

// Moves to the next room, or to the first room of the next chapter. In a chapter of 4 rooms that
// is not the last, 2-3 leads to 2-4 and 2-4 leads to 3-1.
void UserChapterManager::AdvanceAvailableRoom() {
  LocalUser& user = LocalUser::Current();
  int chapter = user.AvailableChapter;
  int order = user.AvailableRoomOrder;
  if (chapter == ChapterManager::MaxChapterID()) {
    // After the last open room there is no new one, so this returns before the coin tax and the
    // tracking hear of an unlock.
    if (order >= ChapterManager::MaxRoomOrder()) {
      CheckFinishAllArea();
      user.CompleteAllArea();
      return;
    }
    ++order;
  } else if (order < ChapterManager::GetChapter(chapter)->roomsId.Count()) {
    ++order;
  } else {
    ++chapter;
    order = 1;
    MarkChapterUnlock();
  }
  // The position is stored before OnUnlockNewRoom runs, so the coin tax manager is called with the
  // new room already in place.
  user.SetAvailableChapterRoomOrder(chapter, order);
  if (CoinTaxManager::IsActive()) {
    CoinTaxManager::instance->OnUnlockNewRoom();
  }
  ZuvazOzezadezAnalytics::Track_Unlock_room(chapter, order);
}

void UserChapterManager::MarkChapterUnlock() {
  // The chapter window comes with the chapters' bundle; without it there is no window to mark.
  if (UIWindowManager::Instance && GameBundleManager::GetPrefab(TypeName<UIMyChapter>())) {
    UIWindowManager::Instance->Get<UIMyChapter>()->SetPlayUnlockAnimationTag(true);
  }
}

// ---- Styles

UserChapterManager::BuildResult UserChapterManager::CheckObjUnlock(
    const std::shared_ptr<FurnitureInfo::Item>& item) const {
  // Conditions are tried in a fixed order and the first one unmet is reported: a style that asks
  // for both money and a task gives Fail_Money. A missing entry counts as open.
  if (!item || item->unlock) {
    return BuildResult::Success;
  }
  if (item->money > 0) {
    return BuildResult::Fail_Money;
  }
  if (item->task > 0) {
    return BuildResult::Faile_Task;
  }
  // The activity condition is looked at only for styles without ad views.
  if (item->ads < 1) {
    return item->activity >= 1 ? BuildResult::Faile_Activity : BuildResult::Success;
  }
  // A style that asks only for ad views is free while no ad can be shown.
  return AdsPlaySetting::IsActive(kAdsPlacement, true) ? BuildResult::Fail_Ads : BuildResult::Success;
}

std::shared_ptr<FurnitureInfo::Item> UserChapterManager::GetUserFurnitureInfoItem(const FurnitureData& furniture,
                                                                                  int style) const {
  // The player's own entry is returned only once it is open. Otherwise the default entry comes
  // back, because it carries what the style asks for; a locked entry from the cloud has just its
  // flag.
  if (const std::shared_ptr<FurnitureInfo::Item> own = BuiltStyle(furniture.id, style); own && own->unlock) {
    return own;
  }
  for (const std::shared_ptr<FurnitureInfo>& locked : furnitureInfosDefault) {
    if (locked->furnitureId == furniture.id) {
      return StyleOf(*locked, style);
    }
  }
  return nullptr;
}

std::shared_ptr<FurnitureInfo::Item> UserChapterManager::StyleOf(const FurnitureInfo& info, int style) {
  // Styles count from 1 and the list from 0, so style 1 is entry 0. Style 0, or one past the end,
  // gives null instead of reading outside the list.
  const bool isListed = style >= 1 && style <= static_cast<int>(info.unlockObjIds.size());
  return isListed ? info.unlockObjIds[style - 1] : nullptr;
}

std::shared_ptr<FurnitureInfo::Item> UserChapterManager::BuiltStyle(int furnitureId, int style) const {
  const std::shared_ptr<FurnitureInfo> built = currentUserRoom ? currentUserRoom->Get(furnitureId) : nullptr;
  return built ? StyleOf(*built, style) : nullptr;
}

// Changes the record in memory and does not save it; ChangeCurSelectObj or another SaveRoom of
// this room writes it. The piece must already be built in the current room.
void UserChapterManager::UnlockUserObj(const FurnitureData& furniture, int style) {
  if (const std::shared_ptr<FurnitureInfo::Item> item = BuiltStyle(furniture.id, style)) {
    item->unlock = true;
  } else {
    Log::Error(kTag + Format("UnlockUserObj: piece {0} has no style {1} built", furniture.id, style));
  }
}

void UserChapterManager::ChangeCurSelectObj(int furnitureId, int style) {
  const std::shared_ptr<FurnitureInfo> built = currentUserRoom ? currentUserRoom->Get(furnitureId) : nullptr;
  if (!built) {
    Log::Error(kTag + Format("ChangeCurSelectObj: piece {0} is not built", furnitureId));
    return;
  }
  built->currentObjId = style;
  // Writes the whole room, so styles opened earlier through UnlockUserObj are stored along with
  // the choice.
  SaveRoom(currentUserRoom->roomId);
}

// ---- For the developer window

void UserChapterManager::CleanRoomData(int chapterId, int roomOrder) {
  const int roomId = ChapterManager::GetRoomId(chapterId, roomOrder);
  // The map and currentUserRoom get the same new record, which keeps later building and saving in
  // step. The stored text is left alone until SaveRoom or DeleteRoomDB.
  currentUserRoom = EmptyRoom(roomId);
  m_userRooms[roomId] = currentUserRoom;
}

std::shared_ptr<UserRoom> UserChapterManager::TakeRoom(int roomId) {
  // A reference to the map's slot, so an empty record made here stays in the map, and what the
  // caller adds to it becomes progress.
  std::shared_ptr<UserRoom>& record = m_userRooms[roomId];
  if (!record) {
    record = EmptyRoom(roomId);
  }
  return record;
}

void UserChapterManager::BuildWithStyleOne(UserRoom& progress, const FurnitureData& furniture) const {
  // Pieces already built keep their style. New ones are added without payment.
  if (!progress.IsBuilt(furniture.id)) {
    progress.furnitures.push_back(NewFurnitureInfo(furniture, kFirstStyle));
  }
}

// Completes chapters 1 up to chapterId in full; roomOrder matters only together with keepLast,
// which names the one room to hold back.
void UserChapterManager::UnlockAllFurniture(int chapterId, int roomOrder, bool keepLast) {
  for (int chapter = 1; chapter <= chapterId; ++chapter) {
    const std::shared_ptr<ChapterData> data = ChapterManager::GetChapter(chapter);
    const int rooms = data ? data->roomsId.Count() : 0;
    for (int order = 1; order <= rooms; ++order) {
      if (keepLast && chapter == chapterId && order == roomOrder) {
        // Leaves the whole method, so rooms already completed stay saved but the available
        // position below is not moved.
        return;
      }
      const int roomId = ChapterManager::GetRoomId(chapter, order);
      const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(roomId);
      const std::shared_ptr<UserRoom> progress = TakeRoom(roomId);
      if (!room || IsFinishedRoom(progress)) {
        continue;
      }
      for (const std::shared_ptr<FurnitureData>& furniture : room->furnitures) {
        BuildWithStyleOne(*progress, *furniture);
      }
      // Saved once per completed room, after all its pieces are in; finished rooms are skipped
      // above and cause no write or upload.
      SaveRoom(roomId);
    }
  }
  LocalUser& user = LocalUser::Current();
  user.AvailableChapter = ChapterManager::MaxChapterID();
  user.AvailableRoomOrder = ChapterManager::MaxRoomOrder();
  CheckFinishAllArea();
}

void UserChapterManager::UnlockAllFurnitureForStory(int chapterId, int roomOrder) {
  const int roomId = ChapterManager::GetRoomId(chapterId, roomOrder);
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(roomId);
  if (!room) {
    return;
  }
  const std::shared_ptr<UserRoom> progress = TakeRoom(roomId);
  // The last piece is left for the story to build.
  for (size_t index = 0; index + 1 < room->furnitures.size(); ++index) {
    BuildWithStyleOne(*progress, *room->furnitures[index]);
  }
}

}  // namespace lh
