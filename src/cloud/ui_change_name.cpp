/*
 * Fills the name field at each showing, keeps the OK button in step with it, and on a click judges
 * the name before storing it and closing. The finish action waits for `OnHideOver`, so it runs
 * after the window has gone.
 */
#include "cloud/ui_change_name.h"

#include "cloud/profile.h"
#include "home_ui/home_toast.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

/// A default or blank name is no answer, so the window waits for another without a word.
bool IsNoAnswer(const std::string& name) {
  return IsBlank(name) || profile::IsDefaultName(name);
}

}  // namespace

void UIChangeName::OnCreate() {
  inputName = Find<InputField>("InputName");
  buttonOK = Find<Button>("ButtonOK");
  AddInputEvent(inputName, {this, &UIChangeName::OnNameChanged});
  AddClickEvent(buttonOK, {this, &UIChangeName::Confirm});
}

void UIChangeName::OnPreShow() {
  profile::ShowChosenName(inputName);
  OnNameChanged(inputName->Value());
}

void UIChangeName::OnHideOver() {
  // The action leaves the member before it runs, so it cannot run twice, and one set from inside
  // it is kept for the next hiding.
  if (const Action finish = std::exchange(onFinish, nullptr)) {
    finish();
  }
}

void UIChangeName::OnNameChanged(const std::string& name) {
  // Only the empty text disables the button; `Confirm` still has to turn away blank and default
  // names.
  buttonOK->SetInteractable(!name.empty());
}

void UIChangeName::Confirm() {
  const std::string name = inputName->Value();
  if (IsNoAnswer(name)) {
    return;
  }
  if (const std::string rejection = profile::JudgeLengthAndWords(name, "Team_WrongName"); !rejection.empty()) {
    ShowHomeToast(rejection);
    return;
  }
  LocalUser::Current().SetNickName(name);
  profile::Close(*this);
}

}  // namespace lh
