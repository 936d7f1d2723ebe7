/*
 * Shows one letter on one of two boards, chosen by whether the letter has a rewards member.
 * OnPreShow settles the letter and fills its board; both buttons and the back key meet in
 * OnBackKey, which finishes with the letter and clears it. All steps read
 * MailManager::currentConfig, so it must stay the same letter from showing to closing.
 */
#include "events/mail/ui_mail.h"

#include "events/mail/mail_manager.h"
#include "events/mail/reward_cells.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

void CloseThePopUp() {
  App::Instance->CurentState()->UI.ClosePop();
}

}  // namespace

UIMail::UIMail() = default;
UIMail::~UIMail() = default;

void UIMail::OnCreate() {
  AddClickEvent("UnderBtn", [this] { OnBackKey(); });
  AddClickEvent("ButtonClose", [this] { OnBackKey(); });
  m_normalTitle = Find<Text>("NormalTitle");
  m_normalTip = Find<Text>("NormalTip");
  m_rewardTitle = Find<Text>("RewardTitle");
  m_rewardTip = Find<Text>("RewardTip");
  m_normalBoard = Find<Node>("NormalBoard");
  m_rewardBoard = Find<Node>("RewardBoard");
  m_cells = std::make_unique<RewardCells>(Find<Node>("RewardObj"));
}

void UIMail::OnPreShow() {
  m_closing = false;
  // With popImmediately the queue is not touched, because the short circuit skips TakeNext and the
  // current letter stays.
  m_hasLetter = popImmediately || MailManager::TakeNext();
  if (!m_hasLetter) {
    return;
  }
  if (MailManager::currentConfig.rewards) {
    ShowRewards();
  } else {
    ShowPlain();
  }
}

void UIMail::OnShowOver() {
  // A letter may have been shown from the queue by another road meanwhile.
  if (!m_hasLetter) {
    Log("no mail waits; the window closes");
    CloseThePopUp();
  }
}

void UIMail::ShowPlain() {
  const UIMailData& mail = MailManager::currentConfig;
  m_normalBoard->SetActive(true);
  m_rewardBoard->SetActive(false);
  m_normalTitle->SetText(mail.title);
  m_normalTip->SetText(mail.content);
  // A plain letter is collected as soon as it is shown; one with rewards waits for the closing.
  MailManager::Collect(mail);
}

void UIMail::ShowRewards() {
  const UIMailData& mail = MailManager::currentConfig;
  m_normalBoard->SetActive(false);
  m_rewardBoard->SetActive(true);
  m_rewardTitle->SetText(mail.title);
  m_rewardTip->SetText(mail.content);
  m_cells->Show(*mail.rewards, true);
}

void UIMail::OnBackKey() {
  UIWindow::OnBackKey();
  if (std::exchange(m_closing, true)) {
    return;
  }
  Collect();
  // The letter is cleared after Collect, which reads it through a reference.
  MailManager::currentConfig = UIMailData();
}

void UIMail::Collect() {
  const UIMailData& mail = MailManager::currentConfig;
  // A plain letter was already collected in ShowPlain, so here the window just closes.
  if (!m_hasLetter || !mail.rewards) {
    CloseThePopUp();
    return;
  }
  if (!MailManager::Collect(mail)) {
    CloseThePopUp();
    return;
  }
  GameRewardManager::Instance->Show(WindowMode::Pop);
}

}  // namespace lh
