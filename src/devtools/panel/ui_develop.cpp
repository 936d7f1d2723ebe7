/*
 * Finds the panel's controls, ties them to the command methods and fills in the values they show.
 * Making the window runs the Bind methods once, which keep the found controls in fields; before
 * each show, OnPreShow copies the current state of the managers and switches into them without
 * raising change events. From then on a tap or a changed control calls a command, which reads
 * typed numbers through InputInt or InputFloat and may end in ClosePanel.
 */
#include "devtools/panel/ui_develop.h"

#include <cmath>

#include "events/coin_tax/coin_tax_manager.h"
#include "framework/app/app.h"
#include "framework/localization/localization_manager.h"
#include "home/chapter_manager.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shell/analytics/debug_switch.h"
#include "shell/data/local_user.h"
#include "shop/purchases/purchase_manager.h"
#include "teams/rank/team_rank_manager.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

/// The groups of commands, each behind a tab: the tab "Tab" + name shows the node "Section" + name.
constexpr std::string_view kSectionNames[] = {"Economy", "Progress", "Events", "Quest",
                                              "Teams",   "Stories",  "System", "Tests"};
// Says that the system is not open; it stands in for both tax figures.
constexpr std::string_view kTaxOff = "系统未开启";

/// The leaderboards' languages: those of the game, then one for all the rest.
std::vector<std::string> RankLanguages() {
  // The dropdown hands on only the position of the chosen entry, so the names must keep the order
  // of GameLanguage; "Other" then has the number MaxCount.
  std::vector<std::string> names;
  for (int language = 0; language < static_cast<int>(GameLanguage::MaxCount); ++language) {
    names.push_back(EnumName(static_cast<GameLanguage>(language)));
  }
  names.emplace_back("Other");
  return names;
}

// ChangeBundleServer casts the chosen position to RemoteServerType, and OnPreShow casts the type
// back to a position. Each name must therefore stand at the position equal to its enum value.
std::vector<std::string> BundleServers() {
  std::vector<std::string> names;
  for (const RemoteServerType type : EnumValues<RemoteServerType>()) {
    names.push_back(EnumName(type));
  }
  return names;
}

// The pointer is tested first, so a manager that does not exist counts as inactive. The answer
// gates both the binding and the refreshing of the team toggles.
bool TeamsActive() {
  return TeamManager::Instance && TeamManager::Instance->IsActive();
}

// Asked apart from TeamsActive, so the leaderboard dropdown is bound or left out on its own.
bool RanksActive() {
  return TeamRankManager::Instance && TeamRankManager::Instance->IsActive();
}

/// A stored 0.0123 reads 1.23: hundredths of a percent, rounded half to even.
std::string TaxPercentText(float share) {
  // Rounding between the two scalings keeps two decimals of the percentage: 0.01237 becomes 123.7,
  // then 124, then 1.24. nearbyint follows the current rounding mode, so half to even holds under
  // the default mode.
  const double hundredths = std::nearbyint(static_cast<double>(share) * 10000);
  return Format("{0}%", hundredths / 100);
}

// A null field is passed over, so a refresh can run when a text was not found.
void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

// Raising the change event here would run the bound command as if the developer had tapped; for
// the endless toggles that means resetting their data and closing the panel.
void SetQuietly(const Ref<Toggle>& toggle, bool on) {
  if (toggle) {
    toggle->SetOnWithoutNotify(on);
  }
}

}  // namespace

void UIDevelop::OnCreate() {
  BindSections();
  BindEconomy();
  BindProgress();
  BindEvents();
  BindTeams();
  BindStories();
  BindEnvironment();
  BindDiagnostics();
}

void UIDevelop::OnPreShow() {
  SetText(m_currentPurchaseCount, Format("{0}", PurchaseManager::TotalPurchase));
  RefreshDiagnostics();
  ShowTaxes();
  if (m_dropdownBundleServer) {
    // Must not notify: the listener is ChangeBundleServer, which quits the game, so merely opening
    // the panel would end it.
    m_dropdownBundleServer->SetValueWithoutNotify(static_cast<int>(App::BundleServerType()));
  }
  // The service may have become active only after the window was made. The toggles are then still
  // null, and SetQuietly passes over them.
  if (TeamsActive()) {
    SetQuietly(m_toggleIgnoreTeamInterval, TeamManager::Instance->GetIgnoreRefreshInterval());
    SetQuietly(m_toggleJoinIgnoreLanguage, TeamManager::Instance->GetJoinIgnoreLanguage());
  }
  // The label names the group that a tap leads to, not the current one: with ABUser at 1, which is
  // B, it offers the switch to A.
  SetText(m_buttonChangeABUser, App::ABUser == 1 ? "切换为A用户" : "切换为B用户");
  // One value drives both toggles: 2 turns on the first, 1 the second, and anything else neither,
  // so they are never shown on together. A missing DebugSwitch counts as 0.
  const int openEndless = DebugSwitch::Instance ? DebugSwitch::Instance->OpenEndless : 0;
  SetQuietly(m_toggleOpenEndless, openEndless == 2);
  SetQuietly(m_toggleOpenEndlessAds, openEndless == 1);
}

void UIDevelop::ShowTaxes() {
  if (!CoinTaxManager::IsActive()) {
    SetText(m_currentTaxPercent, std::string(kTaxOff));
    SetText(m_currentTaxCount, std::string(kTaxOff));
    return;
  }
  const LocalUser& user = LocalUser::Current();
  SetText(m_currentTaxPercent, TaxPercentText(user.TaxPercent));
  SetText(m_currentTaxCount, Format("{0}", user.TaxCoin));
}

void UIDevelop::BindSections() {
  for (const std::string_view name : kSectionNames) {
    // Taken before the push, this is the position the new node and tab get. Both vectors grow in
    // step, and ShowSection relies on their equal length.
    const int index = static_cast<int>(m_sections.size());
    m_sections.push_back(Find<Node>("Section" + std::string(name)));
    m_sectionTabs.push_back(Find<Toggle>("Tab" + std::string(name)));
    // A tap on the tab already shown turns it off; its group stays shown and the tab on.
    AddToggleEvent(m_sectionTabs.back(), [this, index](bool) { ShowSection(index); });
  }
  // Brings nodes and tabs into agreement at once, whatever state the layout gave them.
  ShowSection(0);
}

void UIDevelop::ShowSection(int section) {
  for (int index = 0; index < static_cast<int>(m_sections.size()); ++index) {
    const bool shown = index == section;
    if (m_sections[index]) {
      m_sections[index]->SetActive(shown);
    }
    // The tab's event ignores its new value and calls ShowSection with the tab's own index, so a
    // notified switch-off would select the very group being left.
    SetQuietly(m_sectionTabs[index], shown);
  }
}

void UIDevelop::BindEconomy() {
  m_inputPurchaseCount = Find<InputField>("InputPurchaseCount");
  m_inputMoneyNum = Find<InputField>("InputMoneyNum");
  m_inputCoinNum = Find<InputField>("InputCoinNum");
  m_inputFestivalCoinNum = Find<InputField>("InputFestivalCoinNum");
  m_inputAddTax = Find<InputField>("InputAddTax");
  // The "Count" texts are only looked up here; OnPreShow and ShowTaxes fill them, so the figures
  // are renewed on each show.
  m_currentPurchaseCount = GetChildComponent<Text>("Count", Find<Node>("CurrentPurchaseCount"));
  m_currentTaxPercent = GetChildComponent<Text>("Count", Find<Node>("CurrentTaxPercent"));
  m_currentTaxCount = GetChildComponent<Text>("Count", Find<Node>("CurrentTaxCount"));
  AddClickEvent("ButtonChangePurchase", {this, &UIDevelop::ChangePurchase});
  AddClickEvent("ButtonAddMoney", {this, &UIDevelop::AddMoney});
  AddClickEvent("ButtonAddCoin", {this, &UIDevelop::AddCoin});
  AddClickEvent("ButtonAddFestivalCoin", {this, &UIDevelop::AddFestivalCoin});
  AddClickEvent("ButtonAddTax", {this, &UIDevelop::AddTax});
  AddClickEvent("ButtonFullHeart", {this, &UIDevelop::FullHeart});
  AddClickEvent("ButtonAddHeart1", {this, &UIDevelop::AddHeart1});
  AddClickEvent("ButtonClearItem", {this, &UIDevelop::ClearItem});
  AddClickEvent("ButtonClearGold", {this, &UIDevelop::ClearGold});
  AddClickEvent("ButtonClearMoney", {this, &UIDevelop::ClearMoney});
}

// Neither field is given a number here; when the stage field holds no integer, ChangeStage falls
// back to the user's available stage.
void UIDevelop::BindProgress() {
  m_inputStageNum = Find<InputField>("InputStageNum");
  m_inputRoomNum = Find<InputField>("InputRoomNum");
  AddClickEvent("ButtonChangeStage", {this, &UIDevelop::ChangeStage});
  AddClickEvent("ButtonChangeRoom", {this, &UIDevelop::ChangeRoom});
}

void UIDevelop::BindEvents() {
  m_inputBattlePassNum = Find<InputField>("InputBattlePassNum");
  m_inputBattlePassLT = Find<InputField>("InputBattlePassLT");
  m_inputChampionStage = Find<InputField>("InputChampionStage");
  m_inputTaskTarget = Find<InputField>("InputTaskTarget");
  m_inputTaskDate = Find<InputField>("InputTaskDate");
  // ChampionStage refuses stages below 1 and reads an unusable text as 0, so this prefill lets its
  // button work without typing.
  m_inputChampionStage->SetValue("1");
  m_inputTaskTarget->SetValue("1");
  AddClickEvent("ButtonAddBattlePassExp", {this, &UIDevelop::AddBattlePassExp});
  AddClickEvent("ButtonClearBattlePass", {this, &UIDevelop::ClearBattlePass});
  AddClickEvent("ButtonBattlePassLT", {this, &UIDevelop::BattlePassLT});
  AddClickEvent("ButtonResetPiggy", {this, &UIDevelop::ResetPiggy});
  AddClickEvent("ButtonFullPiggy", {this, &UIDevelop::FullPiggy});
  AddClickEvent("ButtonDailyReward", {this, &UIDevelop::DailyReward});
  AddClickEvent("ButtonReturnReward", {this, &UIDevelop::ReturnReward});
  AddClickEvent("ButtonChampionStage", {this, &UIDevelop::ChampionStage});
  for (int task = 0; task < kTaskButtons; ++task) {
    m_buttonTasks[task] = Find<Button>("ButtonTask" + std::to_string(task + 1));
    // The task is captured by value because the lambda outlives the loop: "ButtonTask3" keeps 2.
    AddClickEvent(m_buttonTasks[task], [this, task] { SetTaskTarget(task); });
  }
  AddClickEvent("ButtonRefreshTask", {this, &UIDevelop::RefreshTask});
  // Bound to the toggles themselves, so that they act even while the window's events are locked.
  m_toggleOpenEndless = Find<Toggle>("ToggleOpenEndless");
  m_toggleOpenEndlessAds = Find<Toggle>("ToggleOpenEndlessAds");
  // Both toggles write the same value, so turning one on replaces the other's choice.
  // SwitchEndless closes the panel, and the next show sets both to match.
  m_toggleOpenEndless->OnValueChanged().Add(this, [this](bool on) { SwitchEndless(on ? 2 : 0); });
  m_toggleOpenEndlessAds->OnValueChanged().Add(this, [this](bool on) { SwitchEndless(on ? 1 : 0); });
  AddClickEvent("ButtonResetEndless", {this, &UIDevelop::ResetEndless});
}

void UIDevelop::BindTeams() {
  if (TeamsActive()) {
    m_toggleIgnoreTeamInterval = Find<Toggle>("ToggleIgnoreTeamInterval");
    m_toggleJoinIgnoreLanguage = Find<Toggle>("ToggleJoinIgnoreLanguage");
    AddClickEvent("ButtonResetTeamInterval", {this, &UIDevelop::ResetTeamInterval});
    AddToggleEvent(m_toggleIgnoreTeamInterval, {this, &UIDevelop::IgnoreTeamInterval});
    AddToggleEvent(m_toggleJoinIgnoreLanguage, {this, &UIDevelop::JoinIgnoreLanguage});
  }
  if (RanksActive()) {
    m_dropdownTeamRankLocal = Find<Dropdown>("DropdownTeamRankLocal");
    m_dropdownTeamRankLocal->SetOptions(RankLanguages());
    m_dropdownTeamRankLocal->OnValueChanged().Add(this, [this](int entry) { TeamRankLocal(entry); });
  }
}

void UIDevelop::BindStories() {
  // Without these fields InputInt returns its fallback, so StoryName builds names with the id 0.
  m_storyRoomId = FindOptional<InputField>("StoryRoomId");
  m_storyFurnitureId = FindOptional<InputField>("StoryFurnitureId");
  const LocalUser& user = LocalUser::Current();
  if (m_storyRoomId) {
    // Taken once, from the room that is current as the window is made, rather than on each show.
    m_storyRoomId->SetValue(std::to_string(ChapterManager::GetRoomId(user.CurrentChapter, user.CurrentRoomOrder)));
  }
  if (m_storyFurnitureId) {
    m_storyFurnitureId->SetValue("1");
  }
  // Each view points at a string literal, which lives as long as the program, so the click handler
  // and the action run after closing can both keep it.
  for (const std::string_view button : {"ButtonStoryStart", "ButtonStoryUnlockRoom", "ButtonStoryFinishRoom",
                                        "ButtonStoryUnlockFurniture", "ButtonStorySimple"}) {
    AddClickEvent(button, [this, button] { CloseThenPlayStory(button); });
  }
}

void UIDevelop::BindEnvironment() {
  m_buttonChangeABUser = GetChildComponent<Text>("Text", Find<Node>("ButtonChangeABUser"));
  m_buttonTakeVideo = Find<Button>("ButtonTakeVideo");
  m_buttonTakeVideo->GetNode()->SetActive(false);
  m_dropdownBundleServer = Find<Dropdown>("DropdownBundleServer");
  m_dropdownBundleServer->SetOptions(BundleServers());
  // Added after the options are set, so filling the list cannot reach ChangeBundleServer and quit
  // the game.
  m_dropdownBundleServer->OnValueChanged().Add(this, [this](int entry) { ChangeBundleServer(entry); });
  // A lambda is needed because ClosePanel has a defaulted parameter, and a method pointer does not
  // carry defaults.
  AddClickEvent("ButtonClose", [this] { ClosePanel(); });
  AddClickEvent("ButtonCloseDevelopMode", {this, &UIDevelop::CloseDevelopMode});
  AddClickEvent("ButtonClearData", [this] { AskToDelete(true); });
  AddClickEvent("ButtonClearLocal", [this] { AskToDelete(false); });
  AddClickEvent("ButtonChangeABUser", {this, &UIDevelop::ChangeABUser});
}

void UIDevelop::ClosePanel(Action then) {
  Close(std::move(then));
}

// A null field and a text that does not parse both give the fallback, so a caller cannot tell them
// apart. Callers pick one that suits: the current stage for ChangeStage, a refused 0 for
// ChampionStage.
int UIDevelop::InputInt(const Ref<InputField>& input, int fallback) const {
  return input ? TryParse<int32_t>(input->Value()).value_or(fallback) : fallback;
}

float UIDevelop::InputFloat(const Ref<InputField>& input, float fallback) const {
  return input ? TryParse<float>(input->Value()).value_or(fallback) : fallback;
}

}  // namespace lh
