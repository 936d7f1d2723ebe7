// The panel's own buttons: the start, the home's map, the world, the settings, the photo mode and the download's
// progress. Each event's button, and the shop's and the teams', is its entry's in the live events' table.

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/message_center.h"
#include "home/map/map_manager.h"
#include "home/ui_stage.h"
#include "home/windows/ui_my_chapter.h"
#include "home/windows/ui_my_home.h"
#include "home_ui/hud_button_kit.h"
#include "home_ui/hud_manager.h"
#include "home_ui/hud_menu_controller.h"
#include "home_ui/photo/ui_screen_shot.h"
#include "home_ui/ui_setting.h"
#include "platform/ui/layout.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"
#include "shell/flags/module_switch.h"
#include "shell/remind_dot_manager.h"
#include "shell/windows/ui_preload_info.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using namespace hud;

// RefreshButtonLayout picks between these two by the count of active children; the negative
// spacing makes neighbours overlap a little, so that a longer column takes less height.
constexpr float kLooseSpacing = 10;
constexpr float kTightSpacing = -5;
constexpr int kIconsOfATightColumn = 4;

/// The buttons and what they carry, as the layout names them.
struct Buttons {
  // FindButtons and FindEventButtons fill these handles. One that its finder has not reached yet
  // is null, which is why most of the refreshes below test a handle before they use it.
  Ref<Button> setting;
  Ref<Node> settingDot;
  Ref<Button> start;
  Ref<Text> levelText;
  Ref<Button> map;
  Ref<Node> mapDot;
  Ref<Button> world;
  Ref<Node> worldDot;
  Ref<Button> preview;
  Ref<Button> screenShot;
  Ref<Button> preload;
  Ref<Text> textPreload;
  Ref<Button> rewardStage;
  Ref<Text> textRewardStage;
  Ref<Node> changeRoomLeft;
  Ref<Node> changeRoomRight;
};

// One set for the whole program, made at the first call. HudManager's methods share it through
// here; hud_counters.cpp has a Panel of its own, with other contents.
Buttons& Panel() {
  static Buttons buttons;
  return buttons;
}

/// The entries' buttons, in the order they give.
std::vector<const LiveEvent::HomeButton*> EventButtons() {
  // The list keeps pointers into the table of LiveEvents, so the entries must stay where they are
  // for as long as the list is used.
  std::vector<const LiveEvent::HomeButton*> buttons;
  for (const LiveEvent& event : LiveEvents()) {
    if (event.homeButton) {
      buttons.push_back(&event.homeButton);
    }
  }
  // The sort is stable: entries with equal order keep the table's sequence.
  std::ranges::stable_sort(buttons, {}, &LiveEvent::HomeButton::order);
  return buttons;
}

/// Runs one of the entries' button steps, of those that have it.
void RunEventButtons(void (*LiveEvent::HomeButton::*step)()) {
  // Collected and sorted once, at the first call of any step; an entry that gains a button or
  // changes its order later is not noticed.
  static const std::vector<const LiveEvent::HomeButton*> buttons = EventButtons();
  for (const LiveEvent::HomeButton* button : buttons) {
    // The step is a pointer to a member that itself holds a function, so an entry that leaves it
    // null is passed over.
    if (button->*step) {
      (button->*step)();
    }
  }
}

void OpenSettings() {
  CurrentState().UI.Pop<UISetting>();
}

// The chapter is set before the window pops up, so that it opens on the player's current one.
void OpenMyHome() {
  CurrentState().UI.Get<UIMyHome>()->SetChapter(LocalUser::Current().CurrentChapter);
  CurrentState().UI.Pop<UIMyHome>();
}

void OpenChapters() {
  HudManager::Hide();
  CurrentState().UI.Pop<UIMyChapter>();
}

void OpenPreview() {
  MapManager::ChangeMode(MapMode::Preview);
}

// Clears the screen for the picture: the panel goes and the map changes to its Hide mode before
// the photo window shows.
void OpenPhotoMode() {
  HudManager::Hide();
  MapManager::ChangeMode(MapMode::Hide);
  CurrentState().UI.Show<UIScreenShot>();
}

void OpenPreloadInfo() {
  CurrentState().UI.Pop<UIPreloadInfo>();
}

// False while no stage data is loaded, so the ordinary start button is then the one that stands.
bool IsRewardStage() {
  return GlobalVars::CurStageData && GlobalVars::CurStageData->Type == StageType::TimeReward;
}

}  // namespace

// Serves both the start button and the reward stage's button, of which RefreshRewardStage shows
// one at a time.
void HudManager::OpenLevelStart() {
  CurrentState().UI.Get<UIStage>()->PopStageInfo(false);
}

// Needs m_topRight and m_bottomRight to be set already, as the settings button and the level's
// text are searched for inside those groups only.
void HudManager::FindButtons() {
  Buttons& panel = Panel();
  panel.setting = FindIn<Button>(m_topRight->GetNode(), "SettingBt");
  AddClickEvent(panel.setting, OpenSettings);
  panel.settingDot = FindIn<Node>(panel.setting->GetNode(), "SettingRedDot");
  panel.start = FindOnPanel<Button>("ButtonStart");
  AddClickEvent(panel.start, OpenLevelStart);
  panel.map = FindOnPanel<Button>("MapBt");
  AddClickEvent(panel.map, OpenMyHome);
  panel.world = FindOnPanel<Button>("WorldBt");
  AddClickEvent(panel.world, OpenChapters);
  panel.preview = FindOnPanel<Button>("PreviewBt");
  AddClickEvent(panel.preview, OpenPreview);
  panel.levelText = FindIn<Text>(m_bottomRight->GetNode(), "ButtonStart/Text");
}

// Comes after FindButtons, whose level text OnStageChange writes, and after FindCounters, whose
// buttons and icons RecordFlyTargets measures.
void HudManager::FindEventButtons() {
  Buttons& panel = Panel();
  RunEventButtons(&LiveEvent::HomeButton::find);
  // Writes the number once by hand, since the listener added next hears only of later changes.
  OnStageChange();
  MessageCenter::Instance().AddListener(MessageName::ON_STAGE_NUMBER_CHANGE, Action(&HudManager::OnStageChange));
  panel.preload = FindOnPanel<Button>("ButtonPreload");
  AddClickEvent(panel.preload, OpenPreloadInfo);
  panel.textPreload = FindIn<Text>(m_hud, "TextPreload");
  GameBundleManager::OnBundleProgressChange.Add([](const IBundleRequestState& request, float progress) {
    // Progress in any other state of a request is left out of the percentage.
    if (request.GetState() == BundleRequestState::Download) {
      OnPreloadProgressChange(progress);
    }
  });
  // Measured here, before ArrangeCounters has moved a counter, so that the recorded slots are the
  // layout's own.
  RecordFlyTargets();
  panel.mapDot = Find("MapBtnDot");
  AppExtensions::SetActive(panel.mapDot, false);
  panel.worldDot = Find("WorldBtnDot");
  AppExtensions::SetActive(panel.worldDot, false);
  panel.screenShot = FindOnPanel<Button>("ScreenShotBtn");
  AddClickEvent(panel.screenShot, OpenPhotoMode);
  // The switch is read here only; RefreshData does not look at it again.
  AppExtensions::SetActive(panel.screenShot, ModuleSwitch::Instance().Get("ScreenShot").IsActive());
  panel.rewardStage = FindOnPanel<Button>("ButtonRewardStage");
  AddClickEvent(panel.rewardStage, OpenLevelStart);
  panel.textRewardStage = FindIn<Text>(panel.rewardStage->GetNode(), "TextRewardStage");
  // With any other skin both handles stay null, and RefreshData makes the same test before it
  // touches them.
  if (App::Skin() == AppSkin::Skin1()) {
    panel.changeRoomLeft = Find("QuickChangeRoomLeft");
    panel.changeRoomRight = Find("QuickChangeRoomRight");
  }
}

// Refreshing.

void HudManager::RefreshData() {
  // Before the events': the league's button, in its turn, stands for the start button.
  RefreshRewardStage();
  // Each entry decides for itself whether its button shows; this only keeps the order.
  RunEventButtons(&LiveEvent::HomeButton::refresh);
  RefreshDots();
  if (App::Skin() == AppSkin::Skin1()) {
    // The room arrows are for development: outside develop mode they are turned off.
    AppExtensions::SetActive(Panel().changeRoomLeft, App::DevelopMode());
    AppExtensions::SetActive(Panel().changeRoomRight, App::DevelopMode());
  }
}

// The start button and the reward stage's button exclude each other. The stage number goes on the
// latter only while it shows; OnStageChange writes the former's.
void HudManager::RefreshRewardStage() {
  Buttons& panel = Panel();
  const bool rewardStage = IsRewardStage();
  AppExtensions::SetActive(panel.start, !rewardStage);
  AppExtensions::SetActive(panel.rewardStage, rewardStage);
  if (rewardStage) {
    SetText(panel.textRewardStage, std::to_string(GlobalVars::CurStageNum));
  }
}

void HudManager::RefreshDots() {
  Buttons& panel = Panel();
  const Ref<RemindDotManager> dots = RemindDotManager::Instance();
  // Without a reminder manager every dot goes out.
  AppExtensions::SetActive(panel.mapDot, dots && dots->MapBtnActive());
  AppExtensions::SetActive(panel.worldDot, dots && dots->WorldBtnActive());
  AppExtensions::SetActive(panel.settingDot, dots && dots->SettingDotActive());
}

// Call it after the buttons have been shown or hidden, as it counts the children that are active
// at that moment. Without a menu or its column it does nothing.
void HudManager::RefreshButtonLayout() {
  const Ref<Column> column = m_rightMenu ? m_rightMenu->GetNode()->Get<Column>() : nullptr;
  if (!column) {
    return;
  }
  int active = 0;
  for (const Ref<Node>& child : column->GetNode()->Children()) {
    active += child->IsActiveSelf() ? 1 : 0;
  }
  // Three active icons stand 10 apart; a fourth brings the spacing down to -5.
  column->SetSpacing(active < kIconsOfATightColumn ? kLooseSpacing : kTightSpacing);
}

void HudManager::OnStageChange() {
  if (const Ref<Text> label = Panel().levelText) {
    label->SetText(std::to_string(GlobalVars::CurStageNum));
  }
}

void HudManager::RefreshPreload() {
  const Ref<Button> preload = Panel().preload;
  const bool downloading = GameBundleManager::IsDownloading();
  // Touches the node only when the download starts or stops, not on each call.
  if (preload && preload->GetNode()->IsActiveSelf() != downloading) {
    preload->GetNode()->SetActive(downloading);
  }
}

void HudManager::OnPreloadProgressChange(float progress) {
  if (const Ref<Text> label = Panel().textPreload) {
    constexpr float kPercent = 100;
    std::array<char, 16> text{};
    // Progress comes as a fraction: 0.4567 is written "45.67%". The doubled percent sign prints a
    // single one, and the buffer has room to spare for "100.00%".
    std::snprintf(text.data(), text.size(), "%.2f%%", static_cast<double>(progress * kPercent));
    label->SetText(text.data());
  }
}

void HudManager::RefreshCountdowns() {
  RunEventButtons(&LiveEvent::HomeButton::countdown);
}

}  // namespace lh
