#pragma once

// What an event's button on the home's panel uses to find its nodes and write on them. The buttons stand in
// hud.layout, or the panel makes them from the events' own templates (hud_made_buttons.h); each event's entry in the
// live events' table finds and refreshes its own.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "home_ui/hud_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/time/count_down_manager.h"

namespace lh::hud {

inline State& CurrentState() {
  return *App::Instance->CurentState();
}

/// A node is no component of itself: asked for a node, this gives the node of that name.
template <class T>
Ref<T> FindIn(Ref<Node> parent, std::string_view name) {
  if constexpr (std::is_same_v<T, Node>) {
    return AppExtensions::FindTransform(parent, name);
  } else {
    return AppExtensions::FindComponent<T>(parent, name);
  }
}

/// Anywhere on the panel.
template <class T>
Ref<T> FindOnPanel(std::string_view name) {
  return FindIn<T>(HudManager::Root(), name);
}

inline Ref<Node> NodeOf(const Ref<Button>& button) {
  return button ? button->GetNode() : nullptr;
}

inline void SetText(const Ref<Text>& label, const std::string& text) {
  if (label) {
    label->SetText(text);
  }
}

/// Writes a countdown only while its button is on, also while the panel itself is hidden.
inline void SetCountdown(const Ref<Button>& button, const Ref<Text>& label, const std::string& text) {
  if (button && button->GetNode()->IsActiveSelf()) {
    SetText(label, text);
  }
}

/// The time left on one of the clock's local countdowns, with its days, written as `SetCountdown` writes.
inline void SetLocalCountdown(const Ref<Button>& button, const Ref<Text>& label, const std::string& key) {
  constexpr bool kWithDays = true;
  SetCountdown(button, label, CountDownManager::Instance->GetCountDownStr(key, CountDownType::Local, kWithDays));
}

/// An event's button, hidden until its refresh shows it, with what a tap does.
inline Ref<Button> FindHiddenButton(std::string_view name, Action action) {
  const Ref<Button> button = FindOnPanel<Button>(name);
  AppExtensions::SetActive(button, false);
  HudManager::AddClickEvent(button, std::move(action));
  return button;
}

}  // namespace lh::hud
