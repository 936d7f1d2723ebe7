/*
 * Works in two stages told apart by m_showBoard: the board stays up for its duration, then slides
 * away and leaves the line that waits for a tap. OnUpdate ends the first stage, and a tap during
 * it merely cuts the duration to 0. A tap in the second stage opens UIAddStep. Showing the window
 * with the flag already down goes straight to the second stage.
 */
#include "level_ui/ui_step_limit.h"

#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "level/level_windows.h"
#include "level_ui/ui_add_step.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/box.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "shell/time/timer.h"
#include "stage/config/match_config.h"

namespace lh {
namespace {

constexpr float kSideHeight = 265;
constexpr float kDefaultBoardSeconds = 3;

float BoardSeconds() {
  const MatchConfig* config = MatchConfig::Instance();
  return config ? config->defaultStartDuration : kDefaultBoardSeconds;
}

}  // namespace

void UIStepLimit::OnCreate() {
  AddClickEvent("ButtonQuickClose", [this] { OnBackKey(); });
  m_anim = transform->Get<ClipPlayer>();
  m_bg = Find<Node>("ImageBG");
  m_npc = Find<Node>("ImageNPC");
  m_continue = Find<Node>("ContinueText");
  if (App::Skin() == AppSkin::Skin1() && m_bg) {
    const float width = m_bg->Get<Box>()->Size().x;
    for (const char* side : {"BgRight", "BgLeft"}) {
      Find<Box>(side)->SetExtraSize({width * 0.5f, kSideHeight});
    }
  }
}

void UIStepLimit::OnPreShow() {
  AppExtensions::SetActive(m_bg, m_showBoard);
  AppExtensions::SetActive(m_npc, m_showBoard);
  if (!m_showBoard) {
    ShowContinue();
    return;
  }
  AppExtensions::SetActive(m_continue, false);
  if (m_anim) {
    m_anim->Play("AniStepLimitShow");
  }
  m_duration = BoardSeconds();
  m_startTime = Timer::s_currentGameTime;
}

void UIStepLimit::OnUpdate() {
  // With a start at 10 and a duration of 3, the board leaves on the first update past 13; after a
  // tap, on the first update past 10.
  if (m_showBoard && Timer::s_currentGameTime - m_startTime > m_duration) {
    HideBoard();
  }
}

void UIStepLimit::HideBoard() {
  // Lowered before the slide starts, or OnUpdate would start another slide on the next frame.
  m_showBoard = false;
  // The board slides away and the line that asks for a tap stays: the slide moves the board alone.
  AgileManager::Mode2("UIStepLimit_Hide", m_bg)
      .OnStart({this, [this](Ref<Node>) { LockEvent(); }})
      .OnAllComplete({this,
                      [this] {
                        // Events stay locked during the slide because the flag is already down,
                        // and a tap would open UIAddStep with the board still moving.
                        UnLockEvent();
                        ShowContinue();
                      }})
      .Play();
}

void UIStepLimit::ShowContinue() {
  AppExtensions::SetActive(m_continue, true);
  AgileManager::Mode2("UIGameWin_TextAlpha", m_continue).Delay(kContinueDelay).Play();
}

void UIStepLimit::OnBackKey() {
  if (m_showBoard) {
    m_duration = 0;
    return;
  }
  LevelWindows::Pop<UIAddStep>();
}

void UIStepLimit::OnPreHide() {
  AppExtensions::SetActive(m_continue, false);
}

}  // namespace lh
