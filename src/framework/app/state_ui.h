#pragma once

#include <string>

#include "framework/ui/ui_window_manager.h"
#include "platform/core/ordered_set.h"
#include "platform/core/type_name.h"

namespace lh {

/// A state's face of the window manager. It remembers which windows the state has created, so that they can go when the
/// state is unloaded. Everything that takes a window class creates that window on first use, except `IsActive`.
class StateUI {
 public:
  /// A blank name stands for the name of the class.
  template <class T>
  Ref<T> Create(const std::string& windowName = {}) {
    return Manager().Create<T>(Record(windowName, TypeName<T>()));
  }

  /// Makes a window of a node that is already in the scene.
  template <class T>
  Ref<T> Create(Ref<Node> layout) {
    m_uilist.Add(layout->Name());
    return Manager().Create<T>(layout);
  }

  /// A window that another state has created stays that state's.
  template <class T>
  Ref<T> Get() {
    return Manager().HasLoad<T>() || m_uilist.Contains(TypeName<T>()) ? Manager().Get<T>() : Create<T>();
  }

  template <class T>
  void Destory() {
    m_uilist.Remove(TypeName<T>());
    Manager().Destory<T>();
  }

  template <class T>
  void Show(Action callback = {}) {
    Manager().Show(Get<T>(), callback);
  }

  template <class T>
  void ShowWithoutAnim() {
    Manager().ShowWithoutAnim(Get<T>());
  }

  template <class T>
  void Hide(Action callback = {}) {
    Manager().Hide(Get<T>(), callback);
  }

  template <class T>
  void HideWithoutAnim() {
    Manager().HideWithoutAnim(Get<T>());
  }

  template <class T>
  Ref<T> Pop(Action callback = {}) {
    const Ref<T> window = Get<T>();
    Pop(window, callback);
    return window;
  }

  template <class T>
  Ref<T> PopSub(Action callback = {}) {
    const Ref<T> window = Get<T>();
    Manager().PopSub(window, callback);
    return window;
  }

  template <class T>
  bool IsActive() const {
    return Manager().IsActive<T>();
  }

  Ref<UIWindow> Pop(Ref<UIWindow> window, Action callback = {});
  void ClosePop(Action callback = {});
  void ClearWindowStack();
  Ref<UIWindow> CurrentPop() const;
  bool IsOpen(Ref<UIWindow> window) const { return Manager().IsOpen(window); }

  /// Destroys the state's windows. Their names stay recorded, so they are this state's again when it is re-entered.
  void Dispose();

 private:
  static UIWindowManager& Manager();
  std::string Record(const std::string& windowName, const std::string& className);

  OrderedSet<std::string> m_uilist;
};

}  // namespace lh
