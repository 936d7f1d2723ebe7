/*
 * Shows the help with a fading tap line and a few timed sounds. The under button and the back key
 * share one method, which closes the window.
 */
#include "events/piggy_bank/ui_piggy_info.h"

#include "events/piggy_bank/piggy_windows.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/data/global_vars.h"

namespace lh {
namespace {

constexpr int kHelpChimes = 3;
constexpr float kHelpChimesFrom = 0.15f;
constexpr float kHelpChimeGap = 0.25f;

}  // namespace

void UIPiggyInfo::OnCreate() {
  m_underBtn = Find<Button>("UnderBtn");
  m_continueObj = Find<Node>("ContinueText");
  AddClickEvent(m_underBtn, [this] { OnBackKey(); });
}

void UIPiggyInfo::OnPreShow() {
  piggy_windows::PlayContinueLine(m_continueObj);
  for (int i = 0; i < kHelpChimes; ++i) {
    // The three sounds are scheduled together, at 0.15, 0.40 and 0.65 s.
    GameAudioManager::PlaySound("sound_show_help", kHelpChimesFrom + kHelpChimeGap * static_cast<float>(i));
  }
  if (GlobalVars::IsBlockBUser()) {
    // Only users for whom IsBlockBUser holds get this sprite; for the others the picture is left
    // as the layout has it.
    AppExtensions::SetSprite(GetChildComponent<Image>("Image", Find<Node>("Info1")), "c_game_tip_b");
  }
}

void UIPiggyInfo::OnBackKey() {
  App::Instance->CurentState()->UI.ClosePop();
}

}  // namespace lh
