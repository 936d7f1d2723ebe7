#pragma once

#include <string>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class InputField;

/// Asks the player for a name before something that shows it to others, such as joining a team. It has no way out
/// but an accepted name; then whoever opened it goes on, through the action given to `SetOnFinish`.
class UIChangeName final : public UIWindow {
 public:
  /// Runs once, when the window has hidden after the player entered a name.
  void SetOnFinish(Action action) { onFinish = std::move(action); }

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnHideOver() override;

  void OnNameChanged(const std::string& name);
  void Confirm();

  Ref<InputField> inputName;
  Ref<Button> buttonOK;
  Action onFinish;
};

}  // namespace lh
