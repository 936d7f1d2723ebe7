/*
 * Passes window calls on to the single UIWindowManager and records by name the windows that this
 * state creates, which Dispose later destroys.
 */
#include "framework/app/state_ui.h"

#include <vector>

#include "platform/core/text.h"

namespace lh {

Ref<UIWindow> StateUI::Pop(Ref<UIWindow> window, Action callback) {
  return Manager().Pop(window, callback);
}

void StateUI::ClosePop(Action callback) {
  Manager().ClosePop(callback);
}

void StateUI::ClearWindowStack() {
  Manager().ClearWindowStack();
}

Ref<UIWindow> StateUI::CurrentPop() const {
  return Manager().CurrentPop();
}

void StateUI::Dispose() {
  // Works on a copy of the names, so the list may change while windows are destroyed; names
  // without a window are skipped.
  for (const std::string& name : std::vector(m_uilist.Items())) {
    if (const Ref<UIWindow> window = Manager().Get(name)) {
      window->DestoryWindow();
    }
  }
}

UIWindowManager& StateUI::Manager() {
  return *UIWindowManager::Instance;
}

std::string StateUI::Record(const std::string& windowName, const std::string& className) {
  const std::string& name = IsBlank(windowName) ? className : windowName;
  m_uilist.Add(name);
  return name;
}

}  // namespace lh
