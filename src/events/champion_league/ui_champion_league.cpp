// The league's board: its round, its boxes and their preview, and the opening of a box that a won level made due.

#include "events/champion_league/ui_champion_league.h"

#include <string>

#include "events/champion_league/champion_league_board.h"
#include "events/champion_league/champion_league_config.h"
#include "events/champion_league/champion_league_manager.h"
#include "events/champion_league/ui_champion_help.h"
#include "events/common/play_next_level.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home_ui/ui_not_enough_coins.h"
#include "platform/core/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode2_agile.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/ui_game_tips.h"

namespace lh {
namespace {

constexpr float kToastSeconds = 2;
constexpr float kPreviewSeconds = 0.2f;
constexpr std::string_view kOpenBox = "OpenPersonalBox";
constexpr std::string_view kDailyTipFlag = "EndStageChampionTip";

using Positions = std::array<Vec3, UIChampionLeague::kBoxes>;
/// Where the preview stands beside each box. The editions drew their boards apart; one not listed keeps the
/// layout's place.
constexpr Positions kRewardInfoPanelPos0{Vec3(396, -26, 0), Vec3(396, 116, 0), Vec3(396, 258, 0)};
constexpr Positions kRewardInfoPanelPos1{Vec3(435.3f, -6, 0), Vec3(435.3f, 132.7f, 0), Vec3(435.3f, 271, 0)};
constexpr Positions kRewardInfoPanelPos2{Vec3(375, -147, 0), Vec3(375, -24, 0), Vec3(375, 113, 0)};

// Gives null for an edition without a table, which PlacePreview takes as leave the panel where it
// is.
const Positions* PreviewPositions() {
  const AppSkin& skin = App::Skin();
  if (skin == AppSkin::Starloft() || skin == AppSkin::Skin3() || skin == AppSkin::Skin4()) {
    return &kRewardInfoPanelPos0;
  }
  if (skin == AppSkin::Skin1()) {
    return &kRewardInfoPanelPos1;
  }
  if (skin == AppSkin::Skin2()) {
    return &kRewardInfoPanelPos2;
  }
  return nullptr;
}

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

// Assumes that the manager exists; the board must not be shown without it.
ChampionLeagueManager& League() {
  return *ChampionLeagueManager::instance;
}

// A reference into the loaded settings, so these must be present before the board is drawn.
const ChampionLeagueBoard::Milestones& Milestones() {
  return LumenhalleApp::SettingData->Record(championLeagueConfig).personalRewards;
}

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

void ShowToast(const std::string& text) {
  UIWindowManager::Instance->Get<UIGameTips>()->ShowTextTips(text, kToastSeconds, false);
}

bool IsCollected(int box) {
  return League().hadPersonalRewards[box] != 0;
}

}  // namespace

// ---- Making

void UIChampionLeague::OnCreate() {
  m_buttonClose = Find<Button>("ButtonClose");
  m_buttonPlay = Find<Button>("ButtonPlay");
  m_textStage = Find<Text>("TextStage");
  m_buttonHelp = Find<Button>("ButtonHelp");
  m_buttonPersonal = Find<Button>("ButtonPersonal");
  m_buttonCompetition = Find<Button>("ButtonCompetition");
  m_personalBoard = Find<Node>("Personal");
  m_competitionBoard = Find<Node>("Competition");
  m_tabPersonal = Find<Node>("TabPersonal");
  m_tabCompetition = Find<Node>("TabCompetition");
  m_sliderReward = Find<Image>("SliderReward");
  textRound = Find<Text>("TextRound");
  FindBoxes();
  FindPreview();
  AddClickEvent(m_buttonClose, [] { CurrentUI().ClosePop(); });
  AddClickEvent(m_buttonPlay, {this, &UIChampionLeague::Play});
  AddClickEvent(m_buttonHelp, [] { CurrentUI().PopSub<UIChampionHelp>(); });
  AddClickEvent(m_buttonPersonal, {this, &UIChampionLeague::ShowPersonalBoard});
  // The tab only answers with a toast and does not switch boards.
  AddClickEvent(m_buttonCompetition, [] { ShowToast(Localized("UIMyHome_CommingSoon")); });
}

// The layout numbers its boxes from 1 and the code from 0, so box 0 is "ImageRewardBox1". The same
// node is looked up both as a picture and as a button.
void UIChampionLeague::FindBoxes() {
  for (int box = 0; box < kBoxes; ++box) {
    const std::string number = std::to_string(box + 1);
    m_rewardBoxes[box] = Find<Image>("ImageRewardBox" + number);
    m_openEffects[box] = Find<Node>("Effect_UIChampBoxO" + number);
    m_closeEffects[box] = Find<Node>("Effect_UIChampBoxC" + number);
    // `box` is captured by value, so each button keeps its own index after the loop has moved on.
    AddClickEvent(Find<Button>("ImageRewardBox" + number), {this, [this, box] { TapBox(box); }});
  }
}

void UIChampionLeague::FindPreview() {
  m_panelRewardInfo = Find<Node>("PanelRewardInfo");
  for (int slot = 0; slot < kPreviewSlots; ++slot) {
    const std::string number = std::to_string(slot + 1);
    m_rewardItems[slot] = Find<Image>("RewardItem" + number);
    m_itemCountTexts[slot] = Find<Text>("TextItemCount" + number);
  }
}

// ---- Showing

void UIChampionLeague::OnPreShow() {
  RefreshView();
  ShowPersonalBoard();
  // Only notes which box is due. The opening waits for OnShowOver, when the board is fully in
  // place.
  PrepareDueBox();
  // A preview tween left from the last showing is stopped before the panel is hidden, so it cannot
  // go on changing the panel on the new one.
  m_previewTween.Kill();
  AppExtensions::SetActive(m_panelRewardInfo, false);
  m_isRewardInfoActive = false;
  m_rewardIndex = -1;
  // True on the first showing of the day, so later showings skip the tip.
  if (App::StartPerDayLogic(kDailyTipFlag)) {
    ShowDailyTip();
  }
}

void UIChampionLeague::RefreshView() {
  const ChampionLeagueManager& league = League();
  // Is 0 without milestones; the board then shows round 1 and an empty slider.
  const int length = ChampionLeagueBoard::RoundLength(Milestones());
  m_textStage->SetText(Format(Localized("UI_Champion_playbutton"), league.CurrentStage()));
  // The slider follows the wins within the round, which return to 0 when the last box is paid,
  // while the round's number comes from the level that runs on. With 15 levels to a round, level
  // 17 with one win since the last box shows round 2 and a fill of 1/15.
  m_sliderReward->SetFillAmount(ChampionLeagueBoard::RoundFill(league.PersonalRoundStage(), length));
  textRound->SetText(Localized("UI_Round") +
                     std::to_string(ChampionLeagueBoard::RoundNumber(league.CurrentStage(), length)));
  const int next = ChampionLeagueBoard::NextBox(Milestones(), league.PersonalRoundStage());
  for (int box = 0; box < kBoxes; ++box) {
    const bool collected = IsCollected(box);
    AppExtensions::SetSprite(m_rewardBoxes[box], ChampionLeagueBoard::BoxSprite(box, collected));
    AppExtensions::SetActive(m_openEffects[box], collected);
    // Marks just the next box to earn. NextBox falls back to 0 when every count is reached, so the
    // `collected` test keeps the effect off a first box already taken.
    AppExtensions::SetActive(m_closeEffects[box], !collected && box == next);
  }
}

void UIChampionLeague::ShowPersonalBoard() {
  ShowBoard(true);
}

void UIChampionLeague::ShowCompetitionBoard() {
  ShowBoard(false);
}

// The button of the board on show is hidden and its tab node stands in its place, so only the
// other board can be chosen.
void UIChampionLeague::ShowBoard(bool personal) {
  AppExtensions::SetActive(m_buttonPersonal, !personal);
  AppExtensions::SetActive(m_buttonCompetition, personal);
  AppExtensions::SetActive(m_personalBoard, personal);
  AppExtensions::SetActive(m_competitionBoard, !personal);
  AppExtensions::SetActive(m_tabPersonal, personal);
  AppExtensions::SetActive(m_tabCompetition, !personal);
}

/// The next release is the one thing that ends the league; the board tells of it once a day.
void UIChampionLeague::ShowDailyTip() {
  ShowToast(Format(Localized("UIFinishAllStage_DailyTip"), UIFinishAllStage::NextReleaseText()));
}

// Switches the box effects off before the window goes; RefreshView sets them again at the next
// showing.
void UIChampionLeague::OnPreHide() {
  for (int box = 0; box < kBoxes; ++box) {
    AppExtensions::SetActive(m_openEffects[box], false);
    AppExtensions::SetActive(m_closeEffects[box], false);
  }
}

void UIChampionLeague::OnBackKey() {
  // The lock set by OpenDueBox covers the back key too, so the board cannot be closed this way
  // while a box opens.
  if (!m_lockEvent) {
    CurrentUI().ClosePop();
  }
}

void UIChampionLeague::Play() {
  PlayNextLevel();
}

// ---- A due box

void UIChampionLeague::PrepareDueBox() {
  int due = -1;
  // Without a due box this is false and the index is -1, so OnShowOver starts nothing and the
  // index is not used.
  showRewardAnimation = League().NeedSendPersonalRewards(due);
  rewardIndex = due;
  if (showRewardAnimation) {
    // Draws the due box closed, so that the opening starts from the closed picture.
    AppExtensions::SetSprite(m_rewardBoxes[due], ChampionLeagueBoard::BoxSprite(due, false));
  }
}

void UIChampionLeague::OnShowOver() {
  if (showRewardAnimation) {
    OpenDueBox();
  }
}

/// The board takes no taps while the box opens, so that a second payment cannot start. A board that goes away
/// meanwhile pays nothing: the box is still due, and opens the next time the board shows.
void UIChampionLeague::OpenDueBox() {
  LockEvent();
  // Cleared at the start, so another OnShowOver does not open the box again unless PrepareDueBox
  // finds it still due.
  showRewardAnimation = false;
  // Copied because a new showing may overwrite rewardIndex before this animation ends.
  const int index = rewardIndex;
  AgileManager::Mode2(std::string(kOpenBox), m_rewardBoxes[index]->GetNode())
      .OnAllComplete({this, [this, index] { OnDueBoxOpened(index); }})
      .Play();
}

/// An opening that ends after the board was shown again, and its box paid by a later opening, pays nothing more.
void UIChampionLeague::OnDueBoxOpened(int index) {
  // Unlocks before the payment is decided, so the board takes taps again even when nothing is
  // paid.
  UnLockEvent();
  AppExtensions::SetSprite(m_rewardBoxes[index], ChampionLeagueBoard::BoxSprite(index, true));
  int due = -1;
  // Asks the manager afresh instead of relying on the earlier answer, and pays only if the box
  // that opened is the one due now.
  if (League().NeedSendPersonalRewards(due) && due == index) {
    League().SendPersonalRewards(index);
  }
}

// ---- The preview

void UIChampionLeague::TapBox(int index) {
  // A second tap on the same box closes its preview, while a tap on another unclaimed box moves
  // the preview there. A claimed box opens none.
  if (m_isRewardInfoActive && m_rewardIndex == index) {
    HideRewardInfo();
  } else if (!IsCollected(index)) {
    ShowRewardInfo(index);
  }
}

void UIChampionLeague::ShowRewardInfo(int index) {
  const ChampionLeagueBoard::Milestones& milestones = Milestones();
  const std::vector<CommonReward> none;
  // Both choices are existing lists, so this refers to one of them without a copy; `none` is a
  // named local so that it lives as long as the reference. A box beyond the milestones shows no
  // rewards.
  const std::vector<CommonReward>& rewards =
      index < ChampionLeagueBoard::BoxCount(milestones) ? milestones[index].Rewards : none;
  for (int slot = 0; slot < kPreviewSlots; ++slot) {
    // Slots without a reward are hidden, and rewards beyond the last slot are not shown.
    const bool shown = slot < static_cast<int>(rewards.size());
    AppExtensions::SetActive(m_rewardItems[slot], shown);
    if (shown) {
      AppExtensions::SetSprite(m_rewardItems[slot], ChampionLeagueBoard::RewardIcon(rewards[slot]));
      m_itemCountTexts[slot]->SetText("x" + std::to_string(rewards[slot].count));
    }
  }
  m_rewardIndex = index;
  m_isRewardInfoActive = true;
  PlacePreview(index);
  // Stops a closing still under way. Its completion would otherwise switch off the panel that is
  // being opened here.
  m_previewTween.Kill();
  // Scaled to nothing before it is switched on, so the panel does not flash at full size before it
  // grows.
  m_panelRewardInfo->SetLocalScale(Vec3(0));
  m_panelRewardInfo->SetActive(true);
  m_previewTween = Tween::Scale(m_panelRewardInfo, Vec3(1), kPreviewSeconds).With(Ease::OutBack).Play();
}

void UIChampionLeague::PlacePreview(int index) {
  if (const Positions* positions = PreviewPositions()) {
    m_panelRewardInfo->SetLocalPosition((*positions)[index]);
  }
}

void UIChampionLeague::HideRewardInfo() {
  m_previewTween.Kill();
  // The stopped tween may have left the panel at some size in between, so the shrinking starts
  // from full size.
  m_panelRewardInfo->SetLocalScale(Vec3(1));
  m_previewTween = Tween::Scale(m_panelRewardInfo, Vec3(0), kPreviewSeconds)
                       .With(Ease::InBack)
                       .OnComplete({this,
                                    [this] {
                                      // Cleared only when the shrinking is over, so until then the
                                      // preview still counts as open.
                                      m_isRewardInfoActive = false;
                                      m_panelRewardInfo->SetActive(false);
                                    }})
                       .Play();
}

}  // namespace lh
