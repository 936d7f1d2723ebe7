#pragma once

#include <string>
#include <string_view>

#include "framework/framework_test.h"
#include "platform/ui/text.h"
#include "support/taps.h"

namespace lh {

/// For tests that use the shell's windows as a player would.
class ShellWindowTest : public FrameworkTest {
 protected:
  /// Longer than any show or hide animation, and than the guard against double clicks.
  static void Settle() { RunSeconds(0.8f); }

  template <class T>
  static Ref<T> Window() {
    return CurrentState().UI.Get<T>();
  }

  template <class T>
  static std::string TextOf(const Ref<T>& window, std::string_view name) {
    return window->transform->Find(name)->template GetBelow<Text>()->GetText();
  }

  template <class T>
  static bool Shows(const Ref<T>& window, std::string_view name) {
    return window->transform->Find(name)->IsActive();
  }

  template <class T>
  static void Press(const Ref<T>& window, std::string_view name) {
    ASSERT_TRUE(Tap(window->transform->Find(name)));
  }

  /// An action that adds its word to `m_calls`.
  Action Note(std::string word) {
    return [this, word] { m_calls += word; };
  }

  std::string m_calls;
};

}  // namespace lh
