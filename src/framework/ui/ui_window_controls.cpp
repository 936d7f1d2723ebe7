/*
 * Ties a window's controls to the game's handlers and puts guards around them. A button's click
 * goes to `HandleClick`, which asks `AcceptClick`, plays the sound, runs the handler and reports
 * the click to the manager if it is tracked. Toggles and input fields heed only `m_lockEvent`, the
 * flag they share with clicks. The handlers of these three run inside `RunHandler`, which turns an
 * exception into a log entry.
 */
#include "framework/ui/ui_window.h"
#include "framework/ui/ui_window_manager.h"
#include "platform/core/format.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/toggle.h"
#include "resources/game_audio_manager.h"

namespace lh {
namespace {

// Measured per window, not per button: after an accepted click at 10.0 s, another button of the
// same window is refused until 10.3 s.
constexpr float kSecondsBetweenClicks = 0.3f;
constexpr std::string_view kHandlerFailed = "Click Event Error: EventObj:";
constexpr std::string_view kTrackingFailed = "Click Track Error: EventObj:";

}  // namespace

void UIWindow::AddClickEvent(Ref<Button> button, Action action, bool track) {
  // The action reports no result, so it counts as a success; with `ClickSound::First` the result
  // is not read anyway.
  const auto handler = [action] {
    action();
    return true;
  };
  BindClick(button, handler, ClickSound::First, track);
}

void UIWindow::AddClickEvent(std::string_view childName, Action action, bool track) {
  if (const Ref<Button> button = Find<Button>(childName)) {
    AddClickEvent(button, std::move(action), track);
  } else {
    LogError(Format("Transform:{0} not found UIButton script!", childName));
  }
}

// This way goes past `HandleClick`: the action runs without the lock, the interval, the sound, the
// tracking or the catch of exceptions.
void UIWindow::AddClickEvent(Ref<Node> object, Callback<void(const PointerEvent&)> action) {
  AddTriggersListener(object, PointerEventType::Click, std::move(action));
}

void UIWindow::AddTriggersListener(Ref<Node> object, PointerEventType type,
                                   Callback<void(const PointerEvent&)> action) {
  object->GetOrAdd<PointerTrigger>()->On(type).Add(this, std::move(action));
}

void UIWindow::AddToggleEvent(Ref<Toggle> toggle, Callback<void(bool)> action) {
  if (CheckControl(toggle != nullptr)) {
    BindValueChange(toggle->GetNode(), toggle->OnValueChanged(), std::move(action));
  }
}

void UIWindow::AddInputEvent(Ref<InputField> field, Callback<void(const std::string&)> action) {
  if (CheckControl(field != nullptr)) {
    BindValueChange(field->GetNode(), field->OnValueChanged(), std::move(action));
  }
}

bool UIWindow::CheckControl(bool exists) const {
  if (!exists) {
    LogError("try append click event with null object!");
  }
  return exists;
}

void UIWindow::BindClick(Ref<Button> button, Callback<bool()> handler, ClickSound sound, bool track) {
  if (CheckControl(button != nullptr)) {
    button->OnClick().Add(this, [=, this] { HandleClick(button, handler, sound, track); });
  }
}

template <class Value>
void UIWindow::BindValueChange(Ref<Node> control, Event<Value>& change, Callback<void(Value)> action) {
  // A change that comes while the window is locked is dropped, not kept for later. There is no
  // minimum interval, so quick typing reaches the action in full.
  change.Add(this, [this, control, action](Value value) {
    if (!m_lockEvent) {
      RunHandler(kHandlerFailed, control->Name(), [&] { action(value); });
    }
  });
}

bool UIWindow::AcceptClick() {
  // The manager's hook is asked last, and only about clicks that passed the lock and the interval.
  // A refused click leaves the time alone: after one accepted at 10.0 s, a tap at 10.2 s fails and
  // does not delay one at 10.35 s.
  const bool accepted = !m_lockEvent && Time::Now() - m_fastClickTime >= kSecondsBetweenClicks &&
                        UIWindowManager::Instance->WindowEventValidata(this);
  if (accepted) {
    m_fastClickTime = Time::Now();
  }
  return accepted;
}

void UIWindow::HandleClick(Ref<Button> button, const Callback<bool()>& handler, ClickSound sound, bool track) {
  // Copied before the handler runs, because the handler may destroy the button and a failure must
  // still be logged by name.
  const std::string button_name = button->GetNode()->Name();
  if (!AcceptClick()) {
    return;
  }
  if (sound == ClickSound::First) {
    GameAudioManager::PlaySound(UIWindowManager::DefaultClickSound);
  }
  RunHandler(kHandlerFailed, button_name, [&] {
    const bool succeeded = handler();
    // Inside the guarded call, so a handler that throws makes neither sound.
    if (sound == ClickSound::ByResult) {
      GameAudioManager::PlaySound(succeeded ? UIWindowManager::DefaultClickSound : "sound_button_failed");
    }
  });
  // Tracking has a guard of its own, so it also runs after a handler that failed.
  if (track) {
    RunHandler(kTrackingFailed, button_name, [&] { UIWindowManager::Instance->WindowEventHandle(this, button); });
  }
}

void UIWindow::RunHandler(std::string_view failure, std::string controlName, const Action& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    LogError(Format("{0}{1} ShowCount:{2} PopPath:{3} ErrorMsg:{4}", failure, controlName, ShowCount,
                    UIWindowManager::Instance->GetCurrentPopPath(), error.what()));
  }
}

}  // namespace lh
