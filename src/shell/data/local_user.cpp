/*
 * Restores the player's profile from the local store at start, writes changes back as they happen,
 * and lists the fields that the cloud save carries. Loading runs stages first, then balances, then
 * rooms, because the stage step can reset a stored counter that the room step reads. The furthest
 * room is stored, while the shown room lives in memory and is worked out again at each load from
 * the pinned or the furthest one. Setters update the field and the store before they send a
 * message or ask for an upload, so that whoever reacts reads the new value.
 */
#include "shell/data/local_user.h"

#include "cloud/social_login_manager.h"
#include "events/festival/festival_manager.h"
#include "framework/app/app.h"
#include "framework/message_center.h"
#include "framework/records/chapter_data.h"
#include "home/chapter_manager.h"
#include "home/user_chapter_manager.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/request_upload.h"

namespace lh {
namespace {

// The text of a key is how a value saved by an earlier run is found again, so its spelling has to
// stay as it is.
constexpr std::string_view kNickNameKey = "DisplayName";
constexpr std::string_view kHeadUrlKey = "HeadUrl";
constexpr std::string_view kTeamIdKey = "TeamId";
constexpr std::string_view kStageKey = "AvailabeStage";
constexpr std::string_view kFinishAllStageKey = "FinishAllStage";
constexpr std::string_view kChapterKey = "AvailableChapter";
constexpr std::string_view kRoomKey = "AvailableRoom";
constexpr std::string_view kFixedChapterKey = "FixedChapter";
constexpr std::string_view kFixedRoomKey = "FixedRoomOrder";
constexpr std::string_view kFinishAllAreaKey = "FinishAllArea";
constexpr std::string_view kGotLoginCoinKey = "GotLoginCoin";
constexpr std::string_view kMapMusicKey = "CurrentMapMusic";
constexpr std::string_view kDefaultMapMusic = "sound_inmap";

// A template because the fields handled this way are both numbers and strings.
template <class T>
constexpr SyncTag ByHandler(std::string_view key, T LocalUser::*field) {
  return {key, field, SyncMode::Customer, SyncMode::Customer};
}

constexpr SyncTag Balance(std::string_view key, int LocalUser::*field) {
  return {key, field, SyncMode::UseClient, SyncMode::Mix};
}

// Leaves both modes to the defaults of `SyncTag`; a change of those defaults changes how these
// fields merge.
constexpr SyncTag Highest(std::string_view key, int LocalUser::*field) {
  return {key, field};
}

// The array has static storage, so the span handed out by `SyncTags` stays valid for the whole
// run.
constexpr SyncTag kSyncTags[] = {
    ByHandler(kHeadUrlKey, &LocalUser::HeadUrl),
    ByHandler(kNickNameKey, &LocalUser::NickName),
    ByHandler(kStageKey, &LocalUser::AvailabeStage),
    ByHandler(kRoomKey, &LocalUser::AvailableRoomOrder),  // Its handler carries the chapter too.
    Balance(LocalUser::kCoinKey, &LocalUser::Coins),
    Balance(LocalUser::kMoneyKey, &LocalUser::Money),
    Balance("ChristmasCoin", &LocalUser::ChristmasCoin),
    Highest("StoryId", &LocalUser::StoryId),
    ByHandler("RemoveADS", &LocalUser::RemoveADS),
    ByHandler(kTeamIdKey, &LocalUser::teamId),
    ByHandler("UserItemData", &LocalUser::UserItemData),
    ByHandler("FinishedFtue", &LocalUser::FinishedFtue),
    Highest(kGotLoginCoinKey, &LocalUser::GotLoginCoin),
    ByHandler("UserBattlePassData", &LocalUser::UserBattlePassData),
    ByHandler("Chapter1", &LocalUser::Chapter1),
    ByHandler("Chapter2", &LocalUser::Chapter2),
    ByHandler("Chapter3", &LocalUser::Chapter3),
    ByHandler("Chapter4", &LocalUser::Chapter4),
    ByHandler("Chapter5", &LocalUser::Chapter5),
    ByHandler("Chapter6", &LocalUser::Chapter6),
    ByHandler("Chapter7", &LocalUser::Chapter7),
    ByHandler("Chapter8", &LocalUser::Chapter8),
    ByHandler("Chapter9", &LocalUser::Chapter9),
    ByHandler("Chapter10", &LocalUser::Chapter10),
    ByHandler("Chapter11", &LocalUser::Chapter11),
    ByHandler("Chapter12", &LocalUser::Chapter12),
    ByHandler("Chapter13", &LocalUser::Chapter13),
    ByHandler("Chapter14", &LocalUser::Chapter14),
    ByHandler("Chapter15", &LocalUser::Chapter15),
    ByHandler("Chapter16", &LocalUser::Chapter16),
    ByHandler("Chapter17", &LocalUser::Chapter17),
    ByHandler("Chapter18", &LocalUser::Chapter18),
    ByHandler("Chapter19", &LocalUser::Chapter19),
    ByHandler("Chapter20", &LocalUser::Chapter20),
    ByHandler("Chapter21", &LocalUser::Chapter21),
};

}  // namespace

// Built on the first call and shared by all callers from then on. The fields hold their defaults
// until `LoadUserDatas` has run.
LocalUser& LocalUser::Current() {
  static LocalUser user;
  return user;
}

std::span<const SyncTag> LocalUser::SyncTags() {
  return kSyncTags;
}

// `LoadStageProgress` has to come before `LoadRoomProgress`: it may set the stored
// `FinishedChapterStageCount` to 0, and the room step then reads that value into the field.
void LocalUser::LoadUserDatas() {
  NickName = DB::GetString(kNickNameKey, kDefaultNickName);
  HeadUrl = DB::GetString(kHeadUrlKey);
  TaxCoin = DB::GetInt(kTaxCoinKey);
  TaxPercent = DB::GetFloat(kTaxPercentKey);
  LoadStageProgress();
  InitUserSource();
  FestivalManager::instance->InitCoins();
  LoadRoomProgress();

  PiggyLevel = DB::GetInt("PiggyLevel");
  PiggyPassStage = DB::GetInt("PiggyPassStage");
  CurrentSelectGameBg = DB::GetInt("CurrentSelectGameBg");
  GotLoginCoin = DB::GetInt(kGotLoginCoinKey);
  RemoveADS = DB::GetInt(kRemoveAdsKey);
  teamId = DB::GetString(kTeamIdKey);

  // Whoever was signed in before this version has had the reward for it.
  if (!App::isVersionNewUser && SocialLoginManager::Instance->HasLogined()) {
    // Has to follow the read of `GotLoginCoin` above, which would otherwise replace the 1 with the
    // stored value.
    GotLoginCoin = 1;
    DB::SetInt(kGotLoginCoinKey, GotLoginCoin);
  }
}

// A player who had finished everything stands on a stage already won, so new stages start one
// further. With 500 stages finished and 520 now released, 500 < 520 moves the player to 501.
// Without new stages the number stays. `MaxStageCount` must be known by now.
void LocalUser::LoadStageProgress() {
  FinishAllStage = DB::GetInt(kFinishAllStageKey) == 1;
  AvailabeStage = DB::GetInt(kStageKey, 1);

  const bool hasNewStages = FinishAllStage && AvailabeStage < GlobalVars::CurrentStageToRoomConfig.MaxStageCount;
  if (hasNewStages) {
    SetAvailabeStage(AvailabeStage + 1);
    // Cleared in the store as well, or the next start would take stage 501 for finished and skip
    // to 502.
    DB::SetInt(kFinishAllStageKey, 0);
    DB::SetInt("PopedFinishAllStage", 0);
    DB::SetInt(kFinishedChapterStageCountKey, 0);
    FinishAllStage = false;
  }
  // Needed for the usual path, where no new stage was opened and `SetAvailabeStage` did not run.
  GlobalVars::CurStageNum = AvailabeStage;
}

// A pin counts only when both numbers are at least 1: chapter 3 with room 2 is shown, chapter 0
// with room 2 gives way to the furthest room. A room unlocked further down is shown even over a
// pin, but the pin stays stored for the next load.
void LocalUser::LoadRoomProgress() {
  AvailableChapter = DB::GetInt(kChapterKey, 1);
  AvailableRoomOrder = DB::GetInt(kRoomKey, 1);
  FixedChapter = DB::GetInt(kFixedChapterKey);
  FixedRoomOrder = DB::GetInt(kFixedRoomKey);
  if (FixedChapter >= 1 && FixedRoomOrder >= 1) {
    SetCurrentChapterRoomOrder(FixedChapter, FixedRoomOrder);
  } else {
    SetCurrentChapterRoomOrder(AvailableChapter, AvailableRoomOrder);
  }

  UserChapterManager::Instance->CheckFinishAllArea();
  CheckNewRoomUnlock();
  FinishedChapterStageCount = DB::GetInt(kFinishedChapterStageCountKey);
  // Comes last, since it judges the chapter that the pin and the unlock have settled on.
  FixFestival();
}

void LocalUser::SetNickName(std::string_view name) {
  NickName = name;
  DB::SetString(kNickNameKey, NickName);
  MessageCenter::Instance().SendMessage(MessageName::ON_NAME_CHANGE);
  ZuvazOzezadezAnalytics::SetUser_player_name(NickName);
}

void LocalUser::SetHeadUrl(std::string_view url) {
  HeadUrl = url;
  DB::SetString(kHeadUrlKey, HeadUrl);
}

void LocalUser::SetTeamId(std::string_view id) {
  teamId = id;
  DB::SetString(kTeamIdKey, teamId);
  RequestUpload();
}

// Moves `CurStageNum` along and sends the message last, so listeners find the field, the store and
// the global in agreement. The number is taken as given, without a check against the last stage.
void LocalUser::SetAvailabeStage(int stage) {
  AvailabeStage = stage;
  DB::SetInt(kStageKey, stage);
  GlobalVars::CurStageNum = stage;
  MessageCenter::Instance().SendMessage(MessageName::ON_STAGE_NUMBER_CHANGE);
}

void LocalUser::CompleteAllStage() {
  FinishAllStage = true;
  DB::SetInt(kFinishAllStageKey, 1);
  LogCompleteAllStage();
  if (FinishAllArea()) {
    return;
  }
  // The result can be zero or negative. A shortfall of 300 is paid out as coins; a result of -200
  // goes to `SetTaxCoin` instead and lowers a pool of 500 to 300.
  const int shortfall = UserChapterManager::Instance->GetNotEnoughCoinCount();
  if (shortfall > 0) {
    AddCoin(shortfall, "SupplyCoin");
  } else {
    SetTaxCoin(shortfall);
  }
}

// Both numbers are stored before the upload is asked for, so they go out as a pair. The room on
// the screen does not change; `CheckNewRoomUnlock` makes a second call for that.
void LocalUser::SetAvailableChapterRoomOrder(int chapterId, int roomOrder, bool /*logEvent*/) {
  AvailableChapter = chapterId;
  AvailableRoomOrder = roomOrder;
  DB::SetInt(kChapterKey, chapterId);
  DB::SetInt(kRoomKey, roomOrder);
  RequestUpload();
}

// Nothing is stored here. Two calls with the same room make the last room equal to the current
// one.
void LocalUser::SetCurrentChapterRoomOrder(int chapterId, int roomOrder) {
  LastChapter = CurrentChapter;
  LastRoomOrder = CurrentRoomOrder;
  CurrentChapter = chapterId;
  CurrentRoomOrder = roomOrder;
}

void LocalUser::SetFixedChapterRoomOrder(int chapter, int roomOrder) {
  FixedChapter = chapter;
  FixedRoomOrder = roomOrder;
  DB::SetInt(kFixedChapterKey, chapter);
  DB::SetInt(kFixedRoomKey, roomOrder);
}

// Moves on by one room at most per call. If chapter 2 ends with room 5, room 6 is not found and
// the player goes to chapter 3, room 1. Every chapter below the highest is taken to have a
// successor numbered one higher.
void LocalUser::CheckNewRoomUnlock() {
  if (!UserChapterManager::Instance->IsFinishedRoom(AvailableChapter, AvailableRoomOrder)) {
    return;
  }
  int chapter = AvailableChapter;
  int order = AvailableRoomOrder + 1;
  // The highest chapter has no successor, so running past its last room ends the search instead of
  // raising the chapter.
  if (chapter == ChapterManager::MaxChapterID()) {
    if (order > ChapterManager::MaxRoomOrder()) {
      return;
    }
  } else if (!ChapterManager::GetRoom(chapter, order)) {
    ++chapter;
    order = 1;
  }
  SetAvailableChapterRoomOrder(chapter, order);
  SetCurrentChapterRoomOrder(chapter, order);
}

void LocalUser::FixFestival() {
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(CurrentChapter);
  const bool isFestival = chapter && chapter->type == ChapterType::Festival;
  if (isFestival && !FestivalManager::instance->IsFestivalChapterCanUse(CurrentChapter)) {
    // Written directly, not through `SetCurrentChapterRoomOrder`, which would record the closed
    // festival room as the last one shown. A chapter that is not found does not count as a
    // festival and is left alone.
    CurrentChapter = AvailableChapter;
    CurrentRoomOrder = AvailableRoomOrder;
  }
}

// Read from the store at every call; there is no field to keep in step.
bool LocalUser::FinishAllArea() const {
  return DB::GetInt(kFinishAllAreaKey) == 1;
}

void LocalUser::SetFinishAllArea(bool finished) {
  DB::SetInt(kFinishAllAreaKey, finished ? 1 : 0);
}

// The default is only returned, not stored, when no music has been chosen.
std::string LocalUser::currentMapMusic() {
  const std::string name = DB::GetString(kMapMusicKey);
  return name.empty() ? std::string(kDefaultMapMusic) : name;
}

void LocalUser::SetCurrentMapMusic(std::string_view name) {
  DB::SetString(kMapMusicKey, name.empty() ? kDefaultMapMusic : name);
}

}  // namespace lh
