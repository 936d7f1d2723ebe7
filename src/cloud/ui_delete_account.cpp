#include "cloud/ui_delete_account.h"

#include "cloud/account_deletion.h"
#include "cloud/cloud_login_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "home_ui/home_toast.h"
#include "platform/core/text.h"
#include "platform/scene/loop.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "shell/data/db.h"
#include "shell/time/timer.h"
#include "shell/windows/ui_message_box.h"

namespace lh {
namespace {

constexpr std::string_view kArmingWord = "delete";
constexpr float kSecondsBeforeQuit = 0.5f;

}  // namespace

void UIDeleteAccount::OnCreate() {
  buttonClose = Find<Button>("ButtonClose");
  inputDelete = Find<InputField>("InputDelete");
  buttonDelete = Find<Button>("ButtonDelete");
  AddClickEvent(buttonClose, {this, &UIDeleteAccount::TriggerBackKey});
  AddInputEvent(inputDelete, {this, &UIDeleteAccount::OnInputValueChange});
  AddClickEvent(buttonDelete, {this, &UIDeleteAccount::Confirm});
}

void UIDeleteAccount::OnPreShow() {
  inputDelete->SetValue("");
  OnInputValueChange("");
}

void UIDeleteAccount::OnBackKey() {
  App::Instance->CurentState()->UI.ClosePop();
}

void UIDeleteAccount::OnInputValueChange(const std::string& value) {
  buttonDelete->SetInteractable(ToLower(value) == kArmingWord);
}

void UIDeleteAccount::Confirm() {
  UIWindowManager::Instance->Get<UIMessageBox>()
      ->SetTitle(LocalizationManager::GetLocalizationStr("UI_DeleteAccount"))
      .SetTips(LocalizationManager::GetLocalizationStr("UI_DeleteAccountTip2"))
      .SetLeftButton({this, &UIDeleteAccount::TriggerBackKey})
      .SetRightButton({this, &UIDeleteAccount::DeleteAccount})
      .ShowMessage();
}

void UIDeleteAccount::DeleteAccount() {
  const Ref<UIDeleteAccount> window = this;
  AccountDeletion::Send(
      CloudLoginManager::Instance->CurrentUser, [window] { OnAccountCleared(window); },
      [window](bool mayBeGone) { OnDeletionFailed(window, mayBeGone); });
}

// The request fails at its time limit at the latest, and the window then gives up, saying what becomes of the deletion.
void UIDeleteAccount::OnDeletionFailed(const Ref<UIDeleteAccount>& window, bool mayBeGone) {
  if (window) {
    window->TriggerBackKey();
  }
  ShowHomeToast(mayBeGone ? "UI_DeleteAccountUnanswered" : "UI_DeleteAccountFailed");
}

// Runs even when the window has gone meanwhile: the account is gone, so this device must forget it. Nothing may write
// to the store between the wipe and the quit, or the next start would find part of this player.
void UIDeleteAccount::OnAccountCleared(const Ref<UIDeleteAccount>& window) {
  if (window) {
    window->TriggerBackKey();
  }
  ShowHomeToast("UI_DeleteAccountSuccess");
  DB::DeleteAllBeforeQuit();
  Timer::AddDelayFunc(kSecondsBeforeQuit, [] { Loop::Quit(); });
}

}  // namespace lh
