/*
 * Shows one of two tips about joining a team, chosen by whether the player has already had the
 * joining reward. Leaving, by button or back key, either closes the window or opens the team list.
 */
#include "teams/windows/ui_team_help.h"

#include "framework/app/state_ui.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"
#include "teams/team_config.h"
#include "teams/team_manager.h"
#include "teams/windows/team_window_parts.h"
#include "teams/windows/ui_team_list.h"

namespace lh {
namespace {

constexpr int kHelpSounds = 3;
constexpr float kHelpSoundGap = 0.25f;
constexpr float kHelpSoundStart = 0.15f;

}  // namespace

void UITeamHelp::OnCreate() {
  m_continueObj = Find<Node>("ContinueText");
  gropCoin = Find<Node>("InfoTip1");
  gropJoin = Find<Node>("InfoTip2");
  AddClickEvent("UnderBtn", {this, &UITeamHelp::OnBackKey});
  // Written once at creation; later showings just switch the group that holds it on or off.
  GetChildComponent<Text>("TextReward", gropCoin)->SetText(std::to_string(TeamConfig::Instance().joinReward.count));
}

void UITeamHelp::OnPreShow() {
  AgileManager::Mode2("UIGameWin_TextAlpha", m_continueObj).Play();
  // One flag drives both groups, so exactly one is visible at each showing.
  const bool rewardDue = !TeamManager::Instance->HasJoinReward();
  gropCoin->SetActive(rewardDue);
  gropJoin->SetActive(!rewardDue);
  GameAudioManager::PlayMultipleSound("sound_show_help", kHelpSounds, kHelpSoundGap, kHelpSoundStart);
  if (GlobalVars::IsBlockBUser()) {
    AppExtensions::SetSprite(Find<Image>("TipImage"), "team_tip_b");
  }
}

void UITeamHelp::OnBackKey() {
  StateUI& ui = team_windows::CurrentUI();
  // Closing is enough when another window opened this one, as that window lies beneath.
  if (PopFrom) {
    ui.ClosePop();
  } else {
    ui.Pop<UITeamList>();
  }
}

}  // namespace lh
