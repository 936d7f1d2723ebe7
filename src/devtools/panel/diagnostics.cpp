// The panel's tests and diagnostics: switches for locked and self-passing stages, the frame rate, the level files'
// dimension and the dynamic step tables, the level tester and the stage pictures, test ads and the player's segments.

#include <array>
#include <string_view>

#include "devtools/panel/stage_shots.h"
#include "devtools/panel/ui_develop.h"
#include "devtools/tester/auto_play_area.h"
#include "framework/app/app.h"
#include "framework/util/frame_update.h"
#include "platform/core/format.h"
#include "platform/scene/node.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shop/ads/ads_adapter.h"
#include "stage/dynamic_stage.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

// Holds 1 while the toggle is on and 0 once it is off; a missing key reads as off in
// RefreshDiagnostics.
constexpr std::string_view kHighANRKey = "TestHighANR";

// What an input that does not parse stands for.
constexpr int kDefaultDynamicStages = 1;
constexpr int kDefaultStartStage = 1;
// The automatic run's end stage has no constant here, as AutoStart takes the current
// configuration's MaxStageCount for it.
constexpr int kDefaultPlayTimes = 10;
constexpr float kDefaultTimeScale = 2.0f;
// Shared by the start stage, the end stage and the dimension of TakePictures: with none of the
// three inputs parsing, it asks for stages 1 to 1 in dimension 1.
constexpr int kDefaultPictureInput = 1;

// Pairs the name of a toggle in the panel with the user type that it sets and clears.
struct UserTypeToggle {
  std::string_view name;
  App::UserType bit;
};

// The names must match the panel's nodes, not the enum: "HighProbabilityPurchase" stands for
// AdvertisePurchase, for example. BindUserTypes walks the whole table, so a new row needs a toggle
// of its name but no further binding code.
constexpr std::array kUserTypeToggles = {
    UserTypeToggle{"GoodPlay", App::UserType::GoodPlay},
    UserTypeToggle{"Purchased", App::UserType::Purchased},
    UserTypeToggle{"HighProbabilityPurchase", App::UserType::AdvertisePurchase},
    UserTypeToggle{"HighValueAction", App::UserType::AdvertiseHighValueAction},
    UserTypeToggle{"HighValueRoas", App::UserType::AdvertiseHighValueRoas},
    UserTypeToggle{"HighValue", App::UserType::HighValue},
};

// A null node is passed over, so a panel layout without one of the boards still opens and
// refreshes.
void SetShown(const Ref<Node>& node, bool shown) {
  if (node) {
    node->SetActive(shown);
  }
}

void SetToggle(const Ref<Toggle>& toggle, bool on) {
  if (toggle) {
    toggle->SetOn(on);
  }
}

}  // namespace

// FindDiagnostics has to come first: the binding steps after it use the toggles, inputs and texts
// that it stores in the members. BindUserTypes and BindNumberTest look up their own controls.
void UIDevelop::BindDiagnostics() {
  FindDiagnostics();
  BindBoards();
  BindSwitches();
  BindStageTests();
  BindAdTests();
  BindUserTypes();
  BindIdentifiers();
  BindNumberTest();
}

void UIDevelop::FindDiagnostics() {
  m_testDrawBoard = Find<Node>("TestDrawBoard");
  m_takeVideoBoard = Find<Node>("TakeVideoBoard");
  m_takePicBoard = Find<Node>("TakePicBoard");
  m_toggleDailyReward = Find<Toggle>("ToggleDailyReward");
  m_toggleAddStepDraw = Find<Toggle>("ToggleAddStepDraw");
  m_toggleAddStepDrawAds = Find<Toggle>("ToggleAddStepDrawAds");
  m_toggleSupriseChest = Find<Toggle>("ToggleSupriseChest");
  m_toggleLuckyDrawNormal = Find<Toggle>("ToggleLuckyDrawNormal");
  m_toggleLuckyDrawAds = Find<Toggle>("ToggleLuckyDrawAds");
  m_lockStage = Find<Toggle>("LockStage");
  m_autoPlay = Find<Toggle>("AutoPlay");
  m_toggleHighANR = Find<Toggle>("ToggleHighANR");
  m_inputDimension = Find<InputField>("InputDimension");
  m_inputDynamicStage = Find<InputField>("InputDynamicStage");
  m_inputStartStage = Find<InputField>("InputStartStage");
  m_inputEndStage = Find<InputField>("InputEndStage");
  m_inputPlayTimes = Find<InputField>("InputPlayTimes");
  m_inputTimeScale = Find<InputField>("InputTimeScale");
  m_inputPicStartStage = Find<InputField>("InputPicStartStage");
  m_inputPicEndStage = Find<InputField>("InputPicEndStage");
  m_inputPicDimension = Find<InputField>("InputPicDimension");
  m_textIDFA = Find<Text>("TextIDFA");
  m_textIDFAState = Find<Text>("TextIDFAState");
  // The text is the child "Count" of the node "DataVer"; RefreshDiagnostics writes the stage
  // data's version into it.
  m_dataVer = GetChildComponent<Text>("Count", Find<Node>("DataVer"));
}

void UIDevelop::BindBoards() {
  AddClickEvent("ButtonTestDraw", {this, [this] { ShowDrawBoard(true); }});
  AddClickEvent("CloseTestDrawBtn", {this, [this] { ShowDrawBoard(false); }});
  AddClickEvent("TestDrawBtn", {this, &UIDevelop::DrawProbabilities});
  AddClickEvent("ButtonTakePicture", {this, [this] { ShowPictureBoard(true); }});
  AddClickEvent("ButtonCloseTakePic", {this, [this] { ShowPictureBoard(false); }});
  AddClickEvent("ButtonTakePic", {this, &UIDevelop::TakePictures});
}

void UIDevelop::BindSwitches() {
  AddClickEvent("ButtonDumpAddStepConfig", {this, &UIDevelop::DumpAddStepConfig});
  AddToggleEvent(m_lockStage, {this, &UIDevelop::LockStage});
  AddToggleEvent(m_autoPlay, {this, &UIDevelop::AutoPass});
  AddClickEvent("ButtonShowFPS", {this, &UIDevelop::ShowFPS});
  AddToggleEvent(m_toggleHighANR, {this, &UIDevelop::HighANR});
}

// Fills in the same values that ChangeDimension and AddDynamicStages fall back to, 0 and 1, so the
// inputs show what a press does unedited. RefreshDiagnostics later replaces the 0 with the
// dimension in force.
void UIDevelop::BindStageTests() {
  if (m_inputDimension) {
    m_inputDimension->SetValue("0");
  }
  if (m_inputDynamicStage) {
    m_inputDynamicStage->SetValue("1");
  }
  AddClickEvent("ButtonDimension", {this, &UIDevelop::ChangeDimension});
  AddClickEvent("ButtonDynamicStage", {this, &UIDevelop::AddDynamicStages});
  AddClickEvent("ButtonAutoStart", {this, &UIDevelop::AutoStart});
}

void UIDevelop::BindAdTests() {
  AddClickEvent("ButtonAdsVideo", {this, [this] { ShowTestAd("VideoTest"); }});
  AddClickEvent("ButtonAdsInsert", {this, [this] { ShowTestAd("InsertTest"); }});
  AddClickEvent("ButtonAdsLog", {this, &UIDevelop::LogAdUnits});
}

// One handler serves all the user types. Each lambda captures its own copy of the number, which
// SetUserType turns back into the enum.
void UIDevelop::BindUserTypes() {
  for (const UserTypeToggle& toggle : kUserTypeToggles) {
    const int bit = static_cast<int>(toggle.bit);
    AddToggleEvent(Find<Toggle>(toggle.name), {this, [this, bit](bool on) { SetUserType(bit, on); }});
  }
}

void UIDevelop::BindIdentifiers() {
  AddClickEvent("ButtonCopyIDFA", {this, &UIDevelop::CopyIDFA});
  AddClickEvent("ButtonCopyFirebaseToken", {this, &UIDevelop::CopyFirebaseToken});
  RefreshIDFA();
}

// Only Skin2 has this test. With any other skin its node is hidden and neither the input nor the
// two buttons are bound. The buttons differ just in the flag, which chooses the parser that
// TestToDouble runs on the same input.
void UIDevelop::BindNumberTest() {
  if (App::Skin() != AppSkin::Skin2()) {
    SetShown(GetChildComponent<Node>("NumberTest", transform), false);
    return;
  }
  m_inputTestToDouble1 = Find<InputField>("InputTestToDouble1");
  AddClickEvent("ButtonTestToDouble1", {this, [this] { TestToDouble(false); }});
  AddClickEvent("ButtonTestToDouble2", {this, [this] { TestToDouble(true); }});
}

// Brings the controls in line with the state they stand for, which may have changed elsewhere
// since they were last shown, and starts with all three boards hidden. A switch added to
// BindSwitches needs its line here too, or it can show a stale value.
void UIDevelop::RefreshDiagnostics() {
  SetToggle(m_lockStage, GlobalVars::LockStage);
  // Without a DebugSwitch instance the toggle shows off, and AutoPass then ignores changes to it.
  SetToggle(m_autoPlay, DebugSwitch::Instance && DebugSwitch::Instance->AutoPass);
  ShowDrawBoard(false);
  SetShown(m_takeVideoBoard, false);
  ShowPictureBoard(false);
  if (m_inputDimension) {
    m_inputDimension->SetValue(ToText(App::DebugDimension));
  }
  SetToggle(m_toggleHighANR, DB::GetInt(kHighANRKey, 0) == 1);
  if (m_dataVer) {
    m_dataVer->SetText(ToText(StageData::DataVersion()));
  }
}

void UIDevelop::ShowDrawBoard(bool shown) {
  SetShown(m_testDrawBoard, shown);
}

void UIDevelop::ShowPictureBoard(bool shown) {
  SetShown(m_takePicBoard, shown);
}

// Sets the flag in GlobalVars alone; nothing is written to DB here, unlike HighANR.
void UIDevelop::LockStage(bool locked) {
  GlobalVars::LockStage = locked;
}

void UIDevelop::AutoPass(bool pass) {
  if (DebugSwitch::Instance) {
    DebugSwitch::Instance->AutoPass = pass;
  }
}

// Bound to a button, not a toggle, so it flips whatever state holds: a second press undoes the
// first.
void UIDevelop::ShowFPS() {
  FrameUpdate::ShowFPS = !FrameUpdate::ShowFPS;
  ClosePanel();
}

// Stores the choice and does nothing more with it here; RefreshDiagnostics reads it back by
// comparing with 1.
void UIDevelop::HighANR(bool on) {
  DB::SetInt(kHighANRKey, on ? 1 : 0);
}

// The dimension is set before the current stage is loaded again, so that the load runs with the
// new one; the other way round, the stage data would be that of the old dimension. Text that does
// not parse gives 0.
void UIDevelop::ChangeDimension() {
  App::DebugDimension = InputInt(m_inputDimension, 0);
  GlobalVars::CurStageData = StageData::LoadStage(GlobalVars::CurStageNum, 0);
  ClosePanel();
}

// Each round records one more played stage and moves the player's available stage on by one: with
// 3 entered and stage 40 available, the steps ask for 41, 42 and 43. A count of 0 or less skips
// the loop, but the stage data is still loaded again and the panel closed.
void UIDevelop::AddDynamicStages() {
  const int count = InputInt(m_inputDynamicStage, kDefaultDynamicStages);
  LocalUser& user = LocalUser::Current();
  for (int added = 0; added < count; ++added) {
    DynamicStage::Instance().AddPlayedStage();
    user.SetAvailabeStage(user.AvailabeStage + 1);
  }
  // Loaded once after the loop, for the stage finally reached, not for each one passed on the way.
  GlobalVars::CurStageData = StageData::LoadStage(user.AvailabeStage, 0);
  ClosePanel();
}

void UIDevelop::AutoStart() {
  ClosePanel();
  const int startStage = InputInt(m_inputStartStage, kDefaultStartStage);
  // Left empty, the run goes up to the last stage that the current configuration counts.
  const int endStage = InputInt(m_inputEndStage, GlobalVars::CurrentStageToRoomConfig.MaxStageCount);
  const int playTimes = InputInt(m_inputPlayTimes, kDefaultPlayTimes);
  const float timeScale = InputFloat(m_inputTimeScale, kDefaultTimeScale);
  AutoPlayArea::Instance().StartAutoPlay(startStage, endStage, playTimes, timeScale);
}

// The three inputs are read while the panel is still open, and the pictures are started only after
// it was told to close.
void UIDevelop::TakePictures() {
  const int startStage = InputInt(m_inputPicStartStage, kDefaultPictureInput);
  const int endStage = InputInt(m_inputPicEndStage, kDefaultPictureInput);
  const int dimension = InputInt(m_inputPicDimension, kDefaultPictureInput);
  ClosePanel();
  StageShots::Start(startStage, endStage, dimension);
}

// Does nothing while GlobalVars holds no ads adapter.
void UIDevelop::ShowTestAd(std::string_view logicPoint) {
  // The placement rules decide; a refused ad shows nothing, and the panel says nothing of it.
  if (GlobalVars::Ads) {
    GlobalVars::Ads->ShowAds(logicPoint, {});
  }
}

// Switching one type on or off goes through App with that type alone, so the handlers of the other
// toggles are not involved.
void UIDevelop::SetUserType(int bit, bool on) {
  const auto type = static_cast<App::UserType>(bit);
  if (on) {
    App::SetUserType(type);
  } else {
    App::ClearUserType(type);
  }
}

void UIDevelop::CopyFirebaseToken() {
  FireBaseDimension::PrintInstanceID();
}

}  // namespace lh
