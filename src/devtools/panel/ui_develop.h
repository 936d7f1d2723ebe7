#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Dropdown;
class InputField;
class Node;
class Text;
class Toggle;

/// The developers' panel of develop mode. It keeps nothing of its own: each command reads a number or a switch from
/// its control and hands it to the manager, switch or stored key that owns the value, and the commands that change
/// the environment store it and quit, so that the next start takes it up.
///
/// Controls are found by their names in the layout when the window is made. Buttons that are only clicked are bound
/// by name and have no field; the others are fields named after their child ("InputCoinNum" is `m_inputCoinNum`). A
/// text shown in the child "Count" of a named child is the field of that child's name (`m_currentTaxCount`).
class UIDevelop final : public UIWindow {
 public:
  static constexpr int kTaskButtons = 3;

 private:
  // ---- Economy, progress, live events, teams, stories and the environment (devtools/panel/)

  /// Closes the panel, as the commands that say so do; `then` runs once it has closed.
  void ClosePanel(Action then = {});
  /// The integer typed into the field, or `fallback` when the text is no integer.
  int InputInt(const Ref<InputField>& input, int fallback) const;
  /// The number typed into the field, or `fallback` when the text is no number.
  float InputFloat(const Ref<InputField>& input, float fallback) const;

  void ChangePurchase();    // "ButtonChangePurchase"
  void AddMoney();          // "ButtonAddMoney"
  void AddCoin();           // "ButtonAddCoin"
  void AddFestivalCoin();   // "ButtonAddFestivalCoin"
  void AddTax();            // "ButtonAddTax"
  void FullHeart();         // "ButtonFullHeart"
  void AddHeart1();         // "ButtonAddHeart1"
  void ClearItem();         // "ButtonClearItem"
  void ClearGold();         // "ButtonClearGold"
  void ClearMoney();        // "ButtonClearMoney"
  void ChangeStage();       // "ButtonChangeStage"
  void ChangeRoom();        // "ButtonChangeRoom"
  void AddBattlePassExp();  // "ButtonAddBattlePassExp"
  void ClearBattlePass();   // "ButtonClearBattlePass"
  void BattlePassLT();      // "ButtonBattlePassLT"
  void ResetPiggy();        // "ButtonResetPiggy"
  void FullPiggy();         // "ButtonFullPiggy"
  void DailyReward();       // "ButtonDailyReward"
  void ReturnReward();      // "ButtonReturnReward"
  void ChampionStage();     // "ButtonChampionStage"
  /// "ButtonTask1" to "ButtonTask3": `task` 0 to 2.
  void SetTaskTarget(int task);
  void RefreshTask();  // "ButtonRefreshTask"
  /// "ToggleOpenEndless" (2 or 0) and "ToggleOpenEndlessAds" (1 or 0).
  void SwitchEndless(int value);
  void ResetEndless();                   // "ButtonResetEndless"
  void ResetTeamInterval();              // "ButtonResetTeamInterval"
  void IgnoreTeamInterval(bool ignore);  // "ToggleIgnoreTeamInterval"
  void JoinIgnoreLanguage(bool ignore);  // "ToggleJoinIgnoreLanguage"
  /// "DropdownTeamRankLocal": entry 0 to 10.
  void TeamRankLocal(int entry);
  /// "ButtonStoryStart", "ButtonStoryUnlockRoom", "ButtonStoryFinishRoom", "ButtonStoryUnlockFurniture",
  /// "ButtonStorySimple": the panel closes, then the story of the button plays, its ids read at that moment.
  void CloseThenPlayStory(std::string_view button);
  std::string StoryName(std::string_view button) const;
  void CloseDevelopMode();  // "ButtonCloseDevelopMode"
  /// "DropdownBundleServer": entry 0 to 2.
  void ChangeBundleServer(int entry);
  /// "ButtonClearData" (everything, the cloud account too) and "ButtonClearLocal".
  void AskToDelete(bool allData);
  void DeleteAllData();
  void DeleteLocalData();
  void ChangeABUser();  // "ButtonChangeABUser"

  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override { ClosePanel(); }

  // ui_develop.cpp: finding the controls of each group and binding them, once, as the window is made.
  void BindEconomy();
  void BindProgress();
  void BindEvents();
  void BindTeams();
  void BindStories();
  void BindEnvironment();
  void BindSections();
  /// The group of commands shown, by the index of its tab; the others are hidden.
  void ShowSection(int section);
  void ShowTaxes();

  /// Found only when the layout holds it; no error otherwise.
  template <class T>
  Ref<T> FindOptional(std::string_view name) const {
    return GetChildComponent<T>(name, transform);
  }
  /// "ButtonChangeRoom" with a chapter and room order that the catalogue has; false leaves the panel open.
  bool MoveToRoom(int chapter, int roomOrder);

  // ---- Tests and diagnostics, and the stage screenshots (devtools/panel/diagnostics*.cpp,
  // devtools/panel/stage_shots*)

  /// Binds the controls of the tests and diagnostics; part of making the window.
  void BindDiagnostics();
  /// Sets the controls of the tests and diagnostics from what they show; part of every show.
  void RefreshDiagnostics();

  void ShowDrawBoard(bool shown);     // "ButtonTestDraw", "CloseTestDrawBtn"
  void DrawProbabilities();           // "TestDrawBtn"
  void DumpAddStepConfig();           // "ButtonDumpAddStepConfig"
  void LockStage(bool locked);        // "LockStage"
  void AutoPass(bool pass);           // "AutoPlay"
  void ShowFPS();                     // "ButtonShowFPS"
  void HighANR(bool on);              // "ToggleHighANR"
  void ChangeDimension();             // "ButtonDimension"
  void AddDynamicStages();            // "ButtonDynamicStage"
  void AutoStart();                   // "ButtonAutoStart"
  void ShowPictureBoard(bool shown);  // "ButtonTakePicture", "ButtonCloseTakePic"
  void TakePictures();                // "ButtonTakePic"
  /// "ButtonAdsVideo" ("VideoTest") and "ButtonAdsInsert" ("InsertTest").
  void ShowTestAd(std::string_view logicPoint);
  void LogAdUnits();  // "ButtonAdsLog"
  /// "GoodPlay", "Purchased", "HighProbabilityPurchase", "HighValueAction", "HighValueRoas", "HighValue".
  void SetUserType(int bit, bool on);
  void RefreshIDFA();
  void CopyIDFA();           // "ButtonCopyIDFA"
  void CopyFirebaseToken();  // "ButtonCopyFirebaseToken"
  /// "ButtonTestToDouble1" (the plain reading) and "ButtonTestToDouble2" (the ad bridge's).
  void TestToDouble(bool bridgeParser);

  // diagnostics.cpp: finding the controls of the tests and binding them, once, as the window is made.
  void FindDiagnostics();
  void BindBoards();
  void BindSwitches();
  void BindStageTests();
  void BindAdTests();
  void BindUserTypes();
  void BindIdentifiers();
  /// Only in the edition Skin2, whose ad bridge reads revenue; elsewhere the test is hidden.
  void BindNumberTest();

  // ---- Controls of the economy, progress, live events, teams, stories and the environment

  Ref<InputField> m_inputPurchaseCount;
  Ref<InputField> m_inputMoneyNum;
  Ref<InputField> m_inputCoinNum;
  Ref<InputField> m_inputFestivalCoinNum;
  Ref<InputField> m_inputAddTax;
  Ref<InputField> m_inputStageNum;
  Ref<InputField> m_inputRoomNum;
  Ref<InputField> m_inputBattlePassNum;
  Ref<InputField> m_inputBattlePassLT;
  Ref<InputField> m_inputChampionStage;  // prefilled "1"
  Ref<InputField> m_inputTaskTarget;     // prefilled "1"
  Ref<InputField> m_inputTaskDate;
  /// Both optional in the layout; "StoryRoomId" is prefilled with the current room's id, "StoryFurnitureId" "1".
  Ref<InputField> m_storyRoomId;
  Ref<InputField> m_storyFurnitureId;
  Ref<Text> m_currentPurchaseCount;  // "CurrentPurchaseCount" → "Count"
  Ref<Text> m_currentTaxPercent;     // "CurrentTaxPercent" → "Count"
  Ref<Text> m_currentTaxCount;       // "CurrentTaxCount" → "Count"
  std::array<Ref<Button>, kTaskButtons> m_buttonTasks;
  Ref<Toggle> m_toggleOpenEndless;
  Ref<Toggle> m_toggleOpenEndlessAds;
  /// Found only when the team service is active as the window is made.
  Ref<Toggle> m_toggleIgnoreTeamInterval;
  Ref<Toggle> m_toggleJoinIgnoreLanguage;
  /// Found only when the leaderboards are active as the window is made.
  Ref<Dropdown> m_dropdownTeamRankLocal;
  Ref<Dropdown> m_dropdownBundleServer;
  Ref<Text> m_buttonChangeABUser;  // "ButtonChangeABUser" → "Text"
  /// Hidden as the window is made.
  Ref<Button> m_buttonTakeVideo;
  /// The tabs along the top, one for each group of commands, and the groups they show.
  std::vector<Ref<Toggle>> m_sectionTabs;
  std::vector<Ref<Node>> m_sections;

  // ---- Controls of the tests and diagnostics

  Ref<Node> m_testDrawBoard;
  Ref<Node> m_takeVideoBoard;
  Ref<Node> m_takePicBoard;
  /// The draw board's tables, the first one switched on counting.
  Ref<Toggle> m_toggleDailyReward;
  Ref<Toggle> m_toggleAddStepDraw;
  Ref<Toggle> m_toggleAddStepDrawAds;
  Ref<Toggle> m_toggleSupriseChest;
  Ref<Toggle> m_toggleLuckyDrawNormal;
  Ref<Toggle> m_toggleLuckyDrawAds;
  Ref<Toggle> m_lockStage;
  Ref<Toggle> m_autoPlay;
  Ref<Toggle> m_toggleHighANR;
  Ref<InputField> m_inputDimension;     // prefilled "0"
  Ref<InputField> m_inputDynamicStage;  // prefilled "1"
  Ref<InputField> m_inputStartStage;
  Ref<InputField> m_inputEndStage;
  Ref<InputField> m_inputPlayTimes;
  Ref<InputField> m_inputTimeScale;
  Ref<InputField> m_inputPicStartStage;
  Ref<InputField> m_inputPicEndStage;
  Ref<InputField> m_inputPicDimension;
  Ref<InputField> m_inputTestToDouble1;  // bound only in the edition Skin2
  Ref<Text> m_textIDFA;
  Ref<Text> m_textIDFAState;
  Ref<Text> m_dataVer;  // "DataVer" → "Count"
};

}  // namespace lh
