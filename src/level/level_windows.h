#pragma once

#include "framework/app/state.h"
#include "platform/core/callback.h"
#include "platform/core/ref.h"
#include "platform/core/type_name.h"

namespace lh {

class UIWindow;

/// The windows that a level opens and calls, through the current state's registry. Without a running state (a board
/// under test) there are none, and a level goes on as if each had been shown and closed at once.
class LevelWindows {
 public:
  /// The current state, if the game runs.
  static State* CurrentState();

  /// The window, made if need be; empty when it cannot be shown.
  template <class T>
  static Ref<T> Get() {
    State* state = CurrentState();
    return state && HasLayout(TypeName<T>()) ? state->UI.Get<T>() : Ref<T>();
  }

  /// Calls `then` once the window has shown, or at once when there is none.
  template <class T>
  static void Show(Action then = {}) {
    if (Get<T>()) {
      CurrentState()->UI.Show<T>(then);
    } else if (then) {
      then();
    }
  }

  template <class T>
  static void Hide(Action then = {}) {
    if (IsActive<T>()) {
      CurrentState()->UI.Hide<T>(then);
    } else if (then) {
      then();
    }
  }

  template <class T>
  static void Pop(Action then = {}) {
    if (Get<T>()) {
      CurrentState()->UI.Pop<T>(then);
    } else if (then) {
      then();
    }
  }

  template <class T>
  static bool IsActive() {
    State* state = CurrentState();
    return state && state->UI.IsActive<T>();
  }

  /// Closes that pop-up and no other, and calls `then` once it has gone, or at once when it is not open.
  template <class T>
  static void Close(Action then = {}) {
    if (const Ref<T> window = Get<T>()) {
      window->Close(std::move(then));
    } else if (then) {
      then();
    }
  }

  static bool HasCurrentPop();
  /// Closes the current pop-up and calls `then` once it has gone, or at once when none is open.
  static void ClosePop(Action then = {});

 private:
  /// A window of a feature that is not built yet has no layout, and is not shown.
  static bool HasLayout(const std::string& windowName);
};

}  // namespace lh
