/*
 * Loads, reloads and unloads the room home, and works out which room bundles to fetch ahead of the
 * player. Both kinds of load settle on a room, start loading it, then let the curtain cover the
 * screen; the covered step syncs the save and loads the subscribed bundles, and LoadData prepares
 * the visit. The chapter and order held here name one room throughout, so they are settled before
 * anything is loaded by them. The old pair remembers which room a move leaves behind.
 */
#include "home/map_state.h"

#include <memory>
#include <stdexcept>

#include "cloud/cloud_login_manager.h"
#include "events/endless_rewards/endless_rewards_manager.h"
#include "framework/app/app.h"
#include "home/build_state_manager.h"
#include "home/chapter_manager.h"
#include "home/room/chapter_event_manager.h"
#include "home/user_chapter_manager.h"
#include "home/windows/ui_my_chapter.h"
#include "home/windows/ui_my_home.h"
#include "home_ui/ftue/ftue_manager.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/state_steps.h"
#include "stage/fix_stage_step_manager.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr const char* kStageBundle = "datas/stage";
constexpr const char* kGameDataBundle = "datas/gamedatas";
/// The level-start window shows the goals of the next level.
constexpr const char* kElementBundle = "ui/ui_element";
constexpr const char* kEndlessRewardBundle = "ui/ui_endlessreward";
/// The rooms of the first chapters come with the game; those after them are fetched ahead of the player.
constexpr int kLastPackagedChapter = 2;
constexpr int kFirstRoom = 1;

bool EndlessRewardsAreOn() {
  return EndlessRewardsManager::Instance->IsActive();
}

// A room comes as two bundles, its own and one with "_initial" added to the name, and both are
// needed before it can be shown in full. An id of 0 stands for no room and adds nothing, so
// callers may pass a failed lookup straight in.
void AddRoomBundles(GameBundleManager::PreDownload& download, int roomId) {
  if (roomId <= 0) {
    return;
  }
  const std::string bundle = ChapterManager::RoomBundle(roomId);
  download.bundles.push_back(bundle);
  download.bundles.push_back(bundle + "_initial");
}

// An unknown chapter counts as having no rooms, so loops over it do nothing.
int RoomCount(int chapterId) {
  const std::shared_ptr<ChapterData> chapter = ChapterManager::GetChapter(chapterId);
  return chapter ? chapter->roomsId.Count() : 0;
}

}  // namespace

GameBundleManager::PreDownload MapState::RoomsToFetchAhead() {
  const LocalUser& user = LocalUser::Current();
  const int chapter = user.AvailableChapter;
  const int order = user.AvailableRoomOrder;
  // With 5 rooms in chapter 2, a player at 2-4 still has a packaged room ahead and fetches
  // nothing. At 2-5 the test fails, because the next room is already the first of chapter 3.
  const bool isInPackagedRooms =
      chapter < kLastPackagedChapter || (chapter == kLastPackagedChapter && order < RoomCount(kLastPackagedChapter));
  if (isInPackagedRooms) {
    return {};
  }
  GameBundleManager::PreDownload download{.run = true, .bundles = {}};
  // Past the last room of a chapter the lookup gives 0, and the first room of the next chapter is
  // taken instead. If that is missing too, AddRoomBundles drops it.
  const int next = ChapterManager::GetRoomId(chapter, order + 1);
  AddRoomBundles(download, next != 0 ? next : ChapterManager::GetRoomId(chapter + 1, kFirstRoom));
  // At 4-3, with 5 rooms in chapter 3, this adds 3-1 to 3-5 and then 4-1 and 4-2. The current room
  // 4-3 is not in the list.
  for (int earlier = kLastPackagedChapter + 1; earlier <= chapter; ++earlier) {
    const int rooms = earlier < chapter ? RoomCount(earlier) : order - 1;
    for (int room = 1; room <= rooms; ++room) {
      AddRoomBundles(download, ChapterManager::GetRoomId(earlier, room));
    }
  }
  return download;
}

MapState::MapState(int chapterId, int roomOrder) : m_chapterId(chapterId), m_roomOrder(roomOrder) {}

MapState::~MapState() = default;

// Keeps the room being left before taking over the new one; OnStateReload compares the two pairs
// once the curtain is down. Parameters of another kind of state throw before any member changes.
void MapState::OnLoadStateParameters(State& newState) {
  const auto* next = dynamic_cast<MapState*>(&newState);
  if (!next) {
    throw std::invalid_argument("MapState takes the parameters of a MapState, not of " + newState.ClassName());
  }
  m_oldChapterId = m_chapterId;
  m_oldRoomOrder = m_roomOrder;
  m_chapterId = next->m_chapterId;
  m_roomOrder = next->m_roomOrder;
}

void MapState::OnPreLoad(State& fromState) {
  HomeState::OnPreLoad(fromState);
  EndlessRewardsManager::Instance->DetectActive();
}

// Overwrites the members rather than returning a room, so that loading, arrival and the later
// unload all name the same one. The player's available room is tried first, then 1-1.
void MapState::ChooseKnownRoom() {
  if (ChapterManager::GetRoom(m_chapterId, m_roomOrder)) {
    return;
  }
  const LocalUser& user = LocalUser::Current();
  const bool hasAvailable = ChapterManager::GetRoom(user.AvailableChapter, user.AvailableRoomOrder) != nullptr;
  const int chapter = hasAvailable ? user.AvailableChapter : 1;
  const int order = hasAvailable ? user.AvailableRoomOrder : kFirstRoom;
  // Logged before the members change, since the message names the room that was asked for as well.
  Log::Warning(Format("MapState: room {0}-{1} is not in the catalogue; the home shows room {2}-{3}", m_chapterId,
                      m_roomOrder, chapter, order));
  m_chapterId = chapter;
  m_roomOrder = order;
}

void MapState::OnFirstLoadStart() {
  ChooseKnownRoom();
  TryReloadStageBundle();
  SubscribeBundles();
  // Kept over later loads. If another manager already holds the instance, the one made here stays
  // idle.
  if (!m_chapterEvents) {
    m_chapterEvents = std::make_unique<ChapterEventManager>();
  }
  ChapterManager::LoadRoom(m_chapterId, m_roomOrder);
  SetMinLoadTime(kShortestFirstLoad);
  StateSteps::LoadBehindCurtain(
      *this, {.onCovered = {this, &MapState::OnFirstCovered}, .onLoaded = {this, &MapState::LoadData}, .onLifted = {}});
}

// The subscriptions of the first load still stand, so only the room is settled and loaded again.
void MapState::OnSecondLoadStart() {
  ChooseKnownRoom();
  TryReloadStageBundle();
  ChapterManager::LoadRoom(m_chapterId, m_roomOrder);
  StateSteps::LoadBehindCurtain(
      *this,
      {.onCovered = {this, &MapState::OnSecondCovered}, .onLoaded = {this, &MapState::LoadData}, .onLifted = {}});
}

void MapState::OnFirstCovered() {
  App::Instance->UnloadUnusedState();
  CloudLoginManager::Instance->SyncDataToClient();
  GlobalVars::EnterToMap();
  LoadSubscribeBundles();
}

void MapState::OnSecondCovered() {
  App::Instance->UnloadUnusedState();
  // The room left behind is released only now, with the curtain covering it, so the player does
  // not see it vanish.
  OnStateReload();
  CloudLoginManager::Instance->SyncDataToClient();
  GlobalVars::EnterToMap();
  LoadSubscribeBundles();
}

void MapState::SubscribeBundles() {
  SubscribeBundle(kElementBundle, true);
  SubscribeHomeBundles();
  SubscribeBundleWitchCondition(kEndlessRewardBundle, &EndlessRewardsAreOn, true);
  GameBundleManager::RegisterPreDownloadRule(&MapState::RoomsToFetchAhead);
}

// Works once per request: the flag is cleared before the reload. The game data is subscribed again
// here and arrives with LoadSubscribeBundles in the covered step, so this has to run before the
// curtain work.
void MapState::TryReloadStageBundle() {
  LumenhalleApp* app = LumenhalleApp::RealInstance.Get();
  if (!app || !app->NeedReloadStageBundle) {
    return;
  }
  app->NeedReloadStageBundle = false;
  if (GameBundleManager::HasLoaded(kStageBundle)) {
    GameBundleManager::UnLoad(kStageBundle);
  }
  if (GameBundleManager::HasLoaded(kGameDataBundle)) {
    GameBundleManager::UnLoad(kGameDataBundle);
    SubscribeBundle(kGameDataBundle, true);
  }
  FixStageStepManager::Instance->ResetConfig();
  // The current level's data was read before the upgrade, so it is dropped along with the old
  // configuration.
  GlobalVars::CurStageData = nullptr;
}

void MapState::OnSubscribeBundleLoaded(const std::string& bundle, int targetCount, int loadedCount) {
  HomeState::OnSubscribeBundleLoaded(bundle, targetCount, loadedCount);
  // The subscription serves a single reload: it is ended on arrival, and the settings are read
  // again only now that the bundle is there.
  if (bundle == kGameDataBundle) {
    UnSubscribeBundle(kGameDataBundle);
    LumenhalleApp::SettingData = LumenhallSettingData::Load();
  }
}

// Does nothing when the same room is entered again. Otherwise the windows built for the old room
// go before the room itself is unloaded.
void MapState::OnStateReload() {
  if (m_chapterId == m_oldChapterId && m_roomOrder == m_oldRoomOrder) {
    return;
  }
  UI.Destory<UIMyChapter>();
  UI.Destory<UIMyHome>();
  ChapterManager::UnLoadRoom(m_oldChapterId, m_oldRoomOrder);
}

void MapState::LoadData() {
  CreateOverlays();
  UserChapterManager::Instance->ArrivedRoom(m_chapterId, m_roomOrder);
  LoadFtue();
  StageData::LoadStageVersion();
  PrepareVisit();
  // Comes last, because it starts the steps of arriving, which build on the overlays and the visit
  // prepared above.
  BuildStateManager::Instance->SetEnterRoomState(EnterRoomState::StartEnterRoom);
}

void MapState::LoadFtue() {
  FtueManager& ftue = *FtueManager::Instance;
  const int stage = LocalUser::Current().AvailabeStage;
  // Two separate triggers for the same room; only this one also depends on the player's level.
  ftue.Prepare().Chapter(m_chapterId).Room(m_roomOrder).Stage(stage).Trigger(FtueTriggerType::ActiveRoom);
  ftue.Prepare().Chapter(m_chapterId).Room(m_roomOrder).Trigger(FtueTriggerType::EnterFestivalRoom);
}

// With no current state the cast yields null, and the answer is false.
bool MapState::IsCurrent() {
  return dynamic_cast<MapState*>(App::Instance->CurentState().Get()) != nullptr;
}

void MapState::OnEnterMap() {
  BuildStateManager::Instance->SetEnterRoomState(EnterRoomState::StartEnterRoom);
}

void MapState::OnUpdate() {
  HomeState::OnUpdate();
  // Goes through the shared instance, not the member, because the active manager may be one that
  // another home made.
  if (ChapterEventManager::Instance) {
    ChapterEventManager::Instance->Update();
  }
}

void MapState::OnUnLoad() {
  // Objects made from the pool go first, while the room they were made for is still loaded.
  Pool.Dispose();
  ChapterManager::UnLoadRoom(m_chapterId, m_roomOrder);
  UnLoadSubscribeBundle(kElementBundle, false);
  ReleaseHomeBundles();
}

}  // namespace lh
