/*
 * Decides when a story starts, plays it on a state machine and puts the home back when it ends. A
 * trigger picks a story's name, StartStory turns away one already played, and PlayStory reads the
 * asset into a runner on a new node. The running steps call back here to drive the dialog, the
 * background and the route choice, and the windows' animations report here too. A story leaves
 * through NotifyStoryFinish or SkipCurrentStory, which record it as played and tear its windows
 * down. DetectActive has to run before the triggers, since they go by the flag it stores.
 */
#include "home/story/story_manager.h"

#include <stdexcept>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/app/state_object_pool.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home/map_state.h"
#include "home/story/story_asset.h"
#include "home/story/ui_choose_route.h"
#include "home/story/ui_story_background.h"
#include "home/story/ui_story_dialog.h"
#include "home/story/ui_story_photo.h"
#include "home/story/ui_story_waiting.h"
#include "home/user_chapter_manager.h"
#include "home/windows/ui_my_chapter.h"
#include "home/windows/ui_my_home.h"
#include "home_ui/hud_manager.h"
#include "platform/assets/asset.h"
#include "platform/assets/assets.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/flow/state_machine.h"
#include "platform/scene/node.h"
#include "platform/ui/box.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shell/windows/ui_loading.h"

namespace lh {
namespace {

constexpr const char* kPlayedKey = "PlayedStories";
// DetectActive asks whether this key exists; its value is not read.
constexpr const char* kOpenStoryKey = "OpenStory";
constexpr const char* kUserNamePlaceholder = "#User_Name#";
constexpr const char* kDialogTemplate = "UIStoryDialog";
constexpr const char* kBackgroundTemplate = "UIStoryBackground";
/// Written after every "<" of a name: the markup then reads no tag there, and nothing of it shows.
constexpr const char* kTagBreaker = "\u200B";

State& CurrentState() {
  return *App::Instance->CurentState();
}

Ref<Node> PopUpLayer() {
  return UIWindowManager::Instance->layerPopUp->GetNode();
}

/// A name that the player typed, or that came from the cloud, as text that the labels' markup leaves alone.
std::string Literal(std::string_view name) {
  return ReplaceAll(name, "<", std::string("<") + kTagBreaker);
}

std::string Coloured(std::string_view name) {
  return std::string(StoryManager::roleNameColor) + std::string(name) + StoryManager::roleNameColorEnd;
}

/// Whether the loading curtain covers the screen, or is on its way in or out. One that was never shown does not.
bool CurtainIsUp() {
  UIWindowManager& windows = *UIWindowManager::Instance;
  // Asked before Get, so that a curtain that was not loaded is left alone.
  if (!windows.HasLoad<UILoading>()) {
    return false;
  }
  const Ref<UILoading> curtain = windows.Get<UILoading>();
  return !curtain->IsHide() && curtain->State != UIWindowState::None;
}

/// A story can outlast the room's home: a story that starts a level ends in it, and a level begun by other means
/// leaves a story playing. Either ends with nothing of the room to restore.
bool EndsOutsideTheRoom(bool finishedInGame) {
  // FinishCurrentStory resets finishInGame, so a caller that needs the answer afterwards must ask
  // before it.
  return finishedInGame || !MapState::IsCurrent();
}

/// Nothing else covers the home.
bool HomeIsBare() {
  State& state = CurrentState();
  return !state.UI.CurrentPop() && !state.UI.IsActive<UIMyHome>() && !state.UI.IsActive<UIMyChapter>();
}

/// Among the open bundles' assets.
std::shared_ptr<TextAsset> FindStory(const std::string& name) {
  return Assets::TryFind<TextAsset>(StoryManager::storyTitle + name);
}

}  // namespace

// A second player is refused, because steps and animation events find the player through Instance.
StoryManager::StoryManager() {
  if (Instance) {
    throw std::logic_error("重复的单例:StoryManager");
  }
  // Maps each placeholder to the language key of its name. For the player's own,
  // GetStoryLocalization takes the nickname instead of the key.
  roleNames = {{kUserNamePlaceholder, "User_Name"},
               {"#NPC1#", "NPC1_Name"},
               {"#NPC2#", "NPC2_Name"},
               {"#NPC3#", "NPC3_Name"},
               {"#NPC4#", "NPC4_Name"}};
  Instance = this;
  Init();
}

StoryManager::~StoryManager() = default;

void StoryManager::Init() {
  // Emptied first, so that a repeated call gives what is stored and does not mix in what was in
  // memory.
  playedStories.clear();
  if (DB::HasKey(kPlayedKey)) {
    for (const std::string& name : DB::GetStringArray(kPlayedKey)) {
      playedStories.Add(name);
    }
  }
}

void StoryManager::DetectActive() {
  // Kept in a field: a later change of the switch or of the stored key has no effect on the
  // triggers until this runs again.
  m_isActive = ModuleSwitch::Instance().Get("Story").IsActive() && DB::HasKey(kOpenStoryKey);
}

bool StoryManager::HasPlayed(const std::string& name) const {
  return playedStories.Contains(name);
}

void StoryManager::SavePlayed(const std::string& name) {
  playedStories.Add(name);
  DB::SetStringArray(kPlayedKey, playedStories.Items());
}

// Clears the set in memory and leaves the stored list as it is. The next SavePlayed overwrites
// that list with what has been played since.
void StoryManager::ClearPlayedStories() {
  playedStories.clear();
}

// The triggers.

bool StoryManager::TriggerFirstStory() {
  const LocalUser& user = LocalUser::Current();
  if (!m_isActive || user.AvailabeStage > 1) {
    return false;
  }
  // For a player at the very start: stage, chapter and room order must each be at most 1.
  return user.AvailableChapter <= 1 && user.AvailableRoomOrder <= 1 && StartStory(startTitle);
}

bool StoryManager::TriggerUnlockRoom(int roomId) {
  const LocalUser& user = LocalUser::Current();
  // Just the room the player has reached counts; unlock events for other rooms start nothing.
  if (!m_isActive || roomId != ChapterManager::GetRoomId(user.AvailableChapter, user.AvailableRoomOrder)) {
    return false;
  }
  const auto room = UserChapterManager::Instance->GetUserRoom(user.AvailableChapter, user.AvailableRoomOrder);
  // Furniture already in the room means that it has been begun, so its opening story comes too
  // late. A room with no record yet counts as empty.
  if (room && !room->furnitures.empty()) {
    return false;
  }
  return StartStory(roomUnlockTitle + std::to_string(roomId));
}

bool StoryManager::TriggerFinishRoom(int roomId) {
  return m_isActive && StartStory(roomFinishTitle + std::to_string(roomId));
}

bool StoryManager::TriggerUnlockFurniture(int roomId, int furnitureId) {
  return m_isActive && StartStory(furnitureTitle + std::to_string(roomId) + storySplit + std::to_string(furnitureId));
}

// The check for played stories lives here and not in PlayStory, which would play a name again.
bool StoryManager::StartStory(const std::string& name) {
  return !HasPlayed(name) && PlayStory(name);
}

bool StoryManager::PlayStory(const std::string& name) {
  const std::shared_ptr<TextAsset> asset = FindStory(name);
  if (!asset) {
    return false;
  }
  const Ref<Node> story = Node::Create(storyTitle + name);
  const Ref<StateMachineRunner> runner = story->Add<StateMachineRunner>();
  // Read into the new node before the running story is touched, so a refused one leaves the
  // earlier story going.
  if (const std::optional<std::string> fault = ReadStory(asset->Text(), runner->Machine())) {
    Log::Error("StoryManager: the story \"" + name + "\" is refused: " + *fault);
    story->DestroyNow();
    return false;
  }
  // Two stories at once would drive the same windows.
  if (StateMachine* earlier = CurrentMachine()) {
    earlier->Stop();
    currentFsm->Destroy();
  }
  // The last story's closed windows are let go here, when the next one takes over.
  m_retired.clear();
  // One that the last story's continuation starts holds the home again.
  m_ending = false;
  currentStory = name;
  currentFsm = story;
  return true;
}

bool StoryManager::HasFurnitureStory(int roomId, int furnitureId) const {
  // Must be built just as in TriggerUnlockFurniture, or the answer would speak of another story
  // than the one that starts. Room 3 and furniture 12 give the title, "3", the split and "12".
  const std::string name = furnitureTitle + std::to_string(roomId) + storySplit + std::to_string(furnitureId);
  return m_isActive && !HasPlayed(name) && FindStory(name);
}

// The story's progress.

void StoryManager::NotifyStoryStart() {
  HudManager::Hide();
  MapManager::ChangeMode(MapMode::Hide);
}

// NotifyStoryStart merely asks for the HUD to go. This tells when it is really hidden and the
// loading curtain no longer covers the screen.
bool StoryManager::ReadyToStart() const {
  return HudManager::IsReallyHide() && !CurtainIsUp();
}

void StoryManager::NotifyStoryFinish() {
  // Taken before the continuation runs, since that may change the state and with it the answer.
  const bool wasInGame = EndsOutsideTheRoom(finishInGame);
  // The starter goes on in a home that the story no longer holds, as after a skip: the home's first pop-up of a visit
  // that follows a room's story comes then.
  m_ending = true;
  RunOnFinish();
  m_ending = false;
  // Follows the continuation, so that a window it has opened keeps the HUD hidden and the map as
  // it is.
  RestoreHome(wasInGame);
  FinishCurrentStory();
}

void StoryManager::SkipCurrentStory() {
  // Built now, because FinishCurrentStory empties currentStory.
  const std::string skipName = currentStory + skipTitle;
  const bool wasInGame = EndsOutsideTheRoom(finishInGame);
  FinishCurrentStory();
  // A skipped story may have a short one in its place. The continuation then stays in onFinish
  // until that one ends, and the home is not restored in between.
  if (!HasPlayed(skipName) && PlayStory(skipName)) {
    return;
  }
  RunOnFinish();
  RestoreHome(wasInGame);
}

void StoryManager::RunOnFinish() {
  // Emptied before the call: a continuation stored meanwhile is the next story's, and stays. The call may also
  // destroy what holds it.
  const Action finish = std::move(onFinish);
  onFinish = nullptr;
  finish();
}

void StoryManager::RestoreHome(bool wasInGame) {
  // A pop-up, UIMyHome or UIMyChapter over the home leaves the HUD hidden here.
  if (wasInGame || !HomeIsBare()) {
    return;
  }
  HudManager::Show();
  MapManager::ChangeMode(MapMode::Normal);
}

void StoryManager::FinishCurrentStory() {
  // Read before finishInGame is reset below; CloseStoryWindows needs the old answer.
  const bool wasInGame = EndsOutsideTheRoom(finishInGame);
  // Recorded while currentStory still holds the name. A skipped story passes here too and counts
  // as played.
  SavePlayed(currentStory);
  finishInGame = false;
  currentStory.clear();
  if (StateMachine* machine = CurrentMachine()) {
    // Stopped before its node is destroyed, so that the machine does not go on with further steps.
    machine->Stop();
  }
  if (currentFsm) {
    currentFsm->Destroy();
  }
  currentFsm = nullptr;
  DestroyBackground();
  CurrentState().UI.Destory<UIChooseRoute>();
  CloseStoryWindows(wasInGame);
}

void StoryManager::CloseStoryWindows(bool wasInGame) {
  State& state = CurrentState();
  state.UI.Destory<UIStoryPhoto>();
  state.UI.Destory<UIStoryWaiting>();
  // The camera goes back to the middle of the room, which makes sense only while the room is the
  // current state.
  if (!wasInGame) {
    MapManager::FocusRoomCenter();
  }
}

// Null when no story node is held, or when the node has no runner; callers test for it before
// stopping the machine.
StateMachine* StoryManager::CurrentMachine() const {
  const Ref<StateMachineRunner> runner = currentFsm ? currentFsm->Get<StateMachineRunner>() : nullptr;
  return runner ? &runner->Machine() : nullptr;
}

// Keeps a closed window's object until the next PlayStory. Closing can start from a callback of
// the window itself, which would otherwise return into a deleted object.
void StoryManager::Retire(std::unique_ptr<Tracked> window) {
  m_retired.push_back(std::move(window));
}

// The dialog.

void StoryManager::CreateDialog() {
  // A dialog that is already open is kept, so several dialog steps in a row share one window.
  if (dialogWindow) {
    return;
  }
  const Ref<Node> layout =
      CurrentState().Pool.CreatePrefab(kDialogTemplate, PopUpLayer(), StateObjectPool::CacheLevel::NoCache);
  if (!layout) {
    Log::Error("StoryManager: there is no story dialog");
    return;
  }
  // Last among the siblings of the pop-up layer, while the background goes first, which puts the
  // dialog in front of the picture.
  layout->MakeLastSibling();
  dialogWindow = std::make_unique<UIStoryDialog>();
  dialogWindow->Init(layout);
}

void StoryManager::DestroyDialog() {
  if (!dialogWindow) {
    return;
  }
  if (const Ref<Node> window = dialogWindow->GetWindow()) {
    window->Destroy();
  }
  Retire(std::move(dialogWindow));
}

void StoryManager::SetOnContinue(Action action) {
  if (dialogWindow) {
    dialogWindow->SetOnContinue(std::move(action));
  }
}

void StoryManager::SetDialog(RolePos speekPos, const std::string& dialogTxt, Role role, const std::string& headName) {
  if (dialogWindow) {
    dialogWindow->SetDialog(speekPos, dialogTxt, role, headName);
  }
}

void StoryManager::SetHead(RolePos pos, Role role, const std::string& headName) {
  if (dialogWindow) {
    dialogWindow->SetHead(pos, role, headName);
  }
}

void StoryManager::SetHeadL1(Role role, const std::string& name) {
  SetHead(RolePos::Left1, role, name);
}

void StoryManager::SetHeadL2(Role role, const std::string& name) {
  SetHead(RolePos::Left2, role, name);
}

void StoryManager::SetHeadR1(Role role, const std::string& name) {
  SetHead(RolePos::Right1, role, name);
}

void StoryManager::SetHeadR2(Role role, const std::string& name) {
  SetHead(RolePos::Right2, role, name);
}

void StoryManager::SetBG(DialogBGPos pos, const std::string& background) {
  if (dialogWindow) {
    dialogWindow->SetBG(pos, background);
  }
}

void StoryManager::RefreshName() {
  if (dialogWindow) {
    // The window knows who is speaking; the animation's cue carries no role, it just marks the
    // moment at which the name changes.
    dialogWindow->SetName(dialogWindow->SpeakingRole());
  }
}

void StoryManager::OnHeadChange(RolePos pos) {
  if (dialogWindow) {
    dialogWindow->OnHeadChange(pos);
  }
}

void StoryManager::CloseDialog() {
  if (dialogWindow) {
    dialogWindow->Close();
  }
}

// Called when the closing animation has reached its end, while CloseDialog just starts it.
void StoryManager::CloseDialogEnd() {
  if (dialogWindow) {
    if (const Ref<Node> window = dialogWindow->GetWindow()) {
      window->SetActive(false);
    }
    DestroyDialog();
  }
  // Moved out and emptied before the call, so that a new onDialogClose set during it is not wiped
  // afterwards.
  const Action closed = std::move(onDialogClose);
  onDialogClose = nullptr;
  closed();
}

Ref<Node> StoryManager::GetDialogWindow() const {
  return dialogWindow ? dialogWindow->GetWindow() : nullptr;
}

int StoryManager::GetDialogSibling() const {
  const Ref<Node> window = GetDialogWindow();
  return window ? window->SiblingIndex() : 0;
}

// The background.

void StoryManager::CreateBackground() {
  if (backgroundWindow) {
    return;
  }
  const Ref<Node> layout =
      CurrentState().Pool.CreatePrefab(kBackgroundTemplate, PopUpLayer(), StateObjectPool::CacheLevel::NoCache);
  if (!layout) {
    Log::Error("StoryManager: there is no story background");
    return;
  }
  layout->MakeFirstSibling();
  backgroundWindow = std::make_unique<UIStoryBackground>();
  backgroundWindow->Init(layout);
}

void StoryManager::SetBackground(DialogBGPos pos, const std::string& content) {
  if (backgroundWindow) {
    backgroundWindow->SetBackground(pos, content);
  }
}

void StoryManager::ShowBackground(Action onShow) {
  if (backgroundWindow) {
    backgroundWindow->Show(std::move(onShow));
  }
}

void StoryManager::HideBackground(Action onHide) {
  if (backgroundWindow) {
    backgroundWindow->Hide(std::move(onHide));
  } else {
    // With no background there is no animation to wait for, so the caller goes on at once.
    onHide();
  }
}

void StoryManager::OnBackgroundShow() {
  if (backgroundWindow) {
    backgroundWindow->OnShowOver();
  }
}

void StoryManager::OnBackgroundHide() {
  if (backgroundWindow) {
    backgroundWindow->OnHideOver();
  }
}

// The window takes its own nodes down, and its object is retired, since the call may come from one
// of its callbacks.
void StoryManager::DestroyBackground() {
  if (!backgroundWindow) {
    return;
  }
  backgroundWindow->Destory();
  Retire(std::move(backgroundWindow));
}

Ref<Node> StoryManager::GetBackgroundWindow() const {
  return backgroundWindow ? backgroundWindow->GetWindow() : nullptr;
}

Ref<Node> StoryManager::GetCenterBG() const {
  return backgroundWindow ? backgroundWindow->GetCenterBG() : nullptr;
}

// The route choice.

void StoryManager::SetChooseRoute(int index) {
  // Stored before the checks, so routes that are pure dialog have their choice recorded too.
  chooseRoute = index;
  using enum FsmChooseRouteStart::RouteType;
  if (routeType != Furniture && routeType != DialogAndFurniture) {
    return;
  }
  // The negative test comes first; after it the cast to size_t cannot turn -1 into a huge index.
  if (index < 0 || static_cast<size_t>(index) >= routeFurniture.size()) {
    Log::Error("StoryManager: no such route " + std::to_string(index));
    return;
  }
  int furniture = routeFurniture[static_cast<size_t>(index)].furniture;
  if (UserChapterManager::Instance->ActiviteFurniture(furniture)) {
    // When ActiviteFurniture answers true, -1 is passed on in place of the furniture's id.
    furniture = -1;
  }
  MapManager::SetChooseFurnitureId(furniture);
  MapManager::RefreshCanBuildList();
}

// The texts.

std::string StoryManager::GetStoryLocalization(const std::string& key) const {
  const std::string text = LocalizationManager::GetLocalizationStr(key);
  std::string result;
  // One pass, so that a name is never read for placeholders itself.
  for (size_t at = 0; at < text.size();) {
    const auto* placeholder = [&]() -> const std::pair<const std::string, std::string>* {
      for (const auto& entry : roleNames) {
        // Compares at the current position without copying. The first entry that fits is taken, so
        // no placeholder should be the beginning of another.
        if (std::string_view(text).substr(at).starts_with(entry.first)) {
          return &entry;
        }
      }
      return nullptr;
    }();
    if (!placeholder) {
      // Copied byte by byte, which keeps UTF-8 text whole, as the bytes stay in order.
      result += text[at++];
      continue;
    }
    // The nickname is free text, so Literal breaks its tags before the colour tags go round it;
    // names from the language tables keep their markup.
    const std::string name = placeholder->first == kUserNamePlaceholder
                                 ? Literal(LocalUser::Current().NickName)
                                 : LocalizationManager::GetLocalizationStr(placeholder->second);
    result += Coloured(name);
    // Skips the placeholder in the source text. In "Hi #User_Name#!" the match is at 3 and 11
    // characters long, so reading goes on at 14 with "!", and the inserted name is not scanned.
    at += placeholder->first.size();
  }
  return result;
}

}  // namespace lh
