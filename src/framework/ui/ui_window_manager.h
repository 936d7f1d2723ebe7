#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/ui_window.h"
#include "platform/core/event.h"

namespace lh {

class Box;

/// The one registry of all windows. It makes a window the first time its class is asked for, from the layout of the
/// same name, which must be in a loaded bundle. It also keeps the pop-ups in order: the current one, the stack of those
/// that it covers, the mask beneath it, and the back key.
///
/// Game code goes through the current state's `StateUI`, so that windows go away with their state.
class UIWindowManager final : public Tracked {
 public:
  static inline Ref<UIWindowManager> Instance;
  static inline std::string DefaultClickSound;

  /// Throws if there is one already.
  UIWindowManager();
  UIWindowManager(const UIWindowManager&) = delete;
  ~UIWindowManager() override;

  /// Finds the layers "Normal" and "PopUp" below `root`.
  void InitLayer(Ref<Node> root);
  void SetCamera(Ref<Camera> camera) { m_camera = camera; }
  void SetUIMask(Ref<UIWindow> window);
  Vec2 Resolution() const;

  /// Updates the windows, puts away hidden and destroyed ones, and hands on the back key.
  void Update();

  // The registry. A destroyed window stays in it until the next `Update`.

  /// In the order they were made.
  std::vector<Ref<UIWindow>> GetUIWindows() const;
  Ref<UIWindow> Get(std::string_view name) const;

  /// The window of that name, made if need be; by default the name is the class's. Throws when there is no layout.
  template <class T>
  Ref<T> Create(const std::string& name = {}) {
    return Cast<T>(Obtain(name.empty() ? TypeName<T>() : name, nullptr, &Make<T>));
  }

  /// Uses a node of the scene as the layout.
  template <class T>
  Ref<T> Create(Ref<Node> layout) {
    return Cast<T>(Obtain(TypeName<T>(), layout, &Make<T>));
  }

  /// Makes the window if need be.
  template <class T>
  Ref<T> Get() {
    return Create<T>();
  }

  /// Never makes one.
  template <class T>
  Ref<T> Get(std::string_view name) const {
    return Cast<T>(Get(name));
  }

  template <class T>
  bool HasLoad() const {
    return static_cast<bool>(Get(TypeName<T>()));
  }

  template <class T>
  bool IsActive() const {
    return HasLoad<T>() && Get(TypeName<T>())->Activite();
  }

  template <class T>
  void Destory() {
    if (HasLoad<T>()) {
      Get(TypeName<T>())->DestoryWindow();
    }
  }

  // Plain windows. A callback runs when the animation has ended.

  void Show(Ref<UIWindow> window, Action callback = {});
  void ShowWithoutAnim(Ref<UIWindow> window);
  void Hide(Ref<UIWindow> window, Action callback = {});
  void HideWithoutAnim(Ref<UIWindow> window);

  template <class T>
  void Show(Action callback = {}) {
    Show(Create<T>(), callback);
  }

  template <class T>
  void ShowWithoutAnim() {
    ShowWithoutAnim(Create<T>());
  }

  template <class T>
  void Hide(Action callback = {}) {
    Hide(Create<T>(), callback);
  }

  template <class T>
  void HideWithoutAnim() {
    HideWithoutAnim(Create<T>());
  }

  // Pop-ups.

  /// Replaces the current pop-up, which does not come back.
  Ref<UIWindow> Pop(Ref<UIWindow> window, Action callback = {});
  /// Covers the current pop-up, which comes back when this one is closed.
  Ref<UIWindow> PopSub(Ref<UIWindow> window, Action callback = {});
  void ClosePop(Action callback = {});
  /// Closes that pop-up and no other: see `UIWindow::Close`.
  void Close(Ref<UIWindow> window, Action then = {});
  /// Whether the pop-up is current or waits under the current one to come back.
  bool IsOpen(Ref<UIWindow> window) const;

  /// Pops without a sound.
  template <class T>
  Ref<T> Pop(Action callback, bool showMask) {
    const Ref<T> window = Create<T>();
    PopSilently(window, callback, showMask);
    return window;
  }

  template <class T>
  Ref<T> PopSub(Action callback = {}) {
    return Cast<T>(PopSub(Create<T>(), callback));
  }

  /// Moves the mask under the current pop-up. It is shown only when asked for, and hidden only without a pop-up.
  void SetUIMask(std::same_as<bool> auto isShow) { PlaceMask(isShow); }

  /// It may be a destroyed window.
  Ref<UIWindow> CurrentPop() const { return m_currentPop; }
  int ShouldShowWindowCount() const { return static_cast<int>(m_stackPopWindows.size()); }
  void ClearWindowStack();
  /// The names of the covered pop-ups from the top down, joined by "_".
  std::string GetCurrentPopPath() const;

  // The game's hooks, and the calls by which windows raise them.

  void WindowEventHandle(Ref<UIWindow> window, Ref<Button> button) const { OnWindowEventHandle.Raise(window, button); }
  void WindowStateChange(Ref<UIWindow> window) const { OnWindowStateChange.Raise(window); }
  bool WindowEventValidata(Ref<UIWindow> window) const { return !OnClickValidate || OnClickValidate(window); }

  /// After a click.
  Event<Ref<UIWindow>, Ref<Button>> OnWindowEventHandle;
  /// At the start and the end of every show and hide.
  Event<Ref<UIWindow>> OnWindowStateChange;
  /// With the class name of the state that was current when the pop-up was closed.
  Event<const std::string&> OnClosePopWindow;
  Event<> OnPopWindow;
  /// May refuse a click.
  Callback<bool(Ref<UIWindow>)> OnClickValidate;
  /// The back key reaches the current pop-up only if this is set, and agrees.
  Callback<bool()> OnShowWindowBackKey;

  Ref<Box> layerNormal;
  Ref<Box> layerPopUp;

 private:
  friend class UIWindow;

  using Factory = std::shared_ptr<UIWindow> (*)();

  template <class T>
  static std::shared_ptr<UIWindow> Make() {
    return std::make_shared<T>();
  }

  /// Throws `std::bad_cast` for a window of another class.
  template <class T>
  static Ref<T> Cast(Ref<UIWindow> window) {
    return window ? &dynamic_cast<T&>(*window) : nullptr;
  }

  Ref<UIWindow> Obtain(const std::string& name, Ref<Node> layout, Factory factory);
  void UpdateWindows();
  void UpdateBackKey();
  void PopSilently(Ref<UIWindow> window, Action callback, bool showMask);
  void ReplaceCurrentPop(UIWindow& window, WindowMode mode, Action callback);
  void RestoreCoveredPop();
  void PlaceMask(bool isShow);

  std::vector<std::shared_ptr<UIWindow>> m_windows;
  std::vector<std::shared_ptr<UIWindow>> m_stackPopWindows;
  std::map<std::string, std::shared_ptr<IMode>> m_uiModes;
  std::shared_ptr<UIWindow> m_currentPop;
  std::shared_ptr<UIWindow> mask;
  Ref<Camera> m_camera;
  bool m_pressBackKey = false;
};

}  // namespace lh
