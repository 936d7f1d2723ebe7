// The league's two small windows: the invitation and the explanation.

#include "events/champion_league/ui_champion_help.h"
#include "events/champion_league/ui_champion_league.h"
#include "events/champion_league/ui_champion_tips.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/global_vars.h"

namespace lh {
namespace {

// The UI is looked up on each call, so a button acts on the state that is current when it is
// tapped, not on the one in which the window was created.
StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

}  // namespace

// ---- The invitation

void UIChampionTips::OnCreate() {
  m_buttonClose = Find<Button>("ButtonClose");
  m_buttonPlay = Find<Button>("ButtonPlay");
  m_effect = Find<Node>("Effect_UIChamp");
  // The close button goes through the back key's handler, so a step added to OnBackKey covers both
  // ways out.
  AddClickEvent(m_buttonClose, [this] { OnBackKey(); });
  // The board takes the invitation's place.
  AddClickEvent(m_buttonPlay, [] { CurrentUI().Pop<UIChampionLeague>(); });
}

void UIChampionTips::OnPreShow() {
  AppExtensions::SetActive(m_effect, true);
  FireBaseDimension::LogEvent("Champion_pop");
  GA::LogEvent("Champion_pop");
}

void UIChampionTips::OnPreHide() {
  // Pairs with OnPreShow, which switches the effect on again at each showing.
  AppExtensions::SetActive(m_effect, false);
}

void UIChampionTips::OnBackKey() {
  CurrentUI().ClosePop();
}

// ---- The explanation

void UIChampionHelp::OnCreate() {
  buttonClose = Find<Button>("ButtonClose");
  AddClickEvent(buttonClose, [this] { OnBackKey(); });
}

void UIChampionHelp::OnPreShow() {
  // Only block B players get the other picture. Nothing here sets the first one back, so every
  // other player sees the image as the window was laid out.
  if (GlobalVars::IsBlockBUser()) {
    AppExtensions::SetSprite(Find<Image>("ImageTip"), "c_game_tip_b");
  }
}

void UIChampionHelp::OnBackKey() {
  CurrentUI().ClosePop();
}

}  // namespace lh
