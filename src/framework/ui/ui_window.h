#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/type_name.h"
#include "platform/scene/node.h"

namespace lh {

class Button;
class Camera;
class InputField;
class Toggle;
class UIWindowAnimation;
struct PointerEvent;
enum class PointerEventType;

/// `None`: bound but never shown. `Showing` and `Hiding`: the animation is running.
LH_ENUM(UIWindowState, None, Show, Showing, Hide, Hiding, Destory);

/// How a window was shown, or is being hidden.
LH_ENUM(WindowMode, None, Pop, PopSub, Normal);

/// The base of what a window class wants to remember beyond the life of its window.
struct IMode {
  virtual ~IMode() = default;
};

/// The base of every window. It drives the layout that bears its class's name through showing and hiding, and guards
/// the layout's controls: no input during a transition, no double clicks, and no exception gets past a handler.
///
/// Show and hide windows through the state's `StateUI`, which sets the modes. Destroying a window drops its layout and
/// every callback bound to it; the object itself can still be called, to no effect.
///
/// Whoever waits on a show or a hide is called exactly once, however the window gets there: at the end of the
/// animation, at once when it is there already, or when another call cuts the animation short or destroys the window.
/// A late answer may close or replace any window, so a curtain, a level's end or a change of state that waits on one
/// always goes on.
class UIWindow : public Tracked, public std::enable_shared_from_this<UIWindow> {
 public:
  enum class EShowSoundType { None, Normal, NewItem };

  UIWindow() = default;
  UIWindow(const UIWindow&) = delete;

  /// Throws if the layout has no `UIWindowAnimation`.
  void Bind(Ref<Node> layout, std::string name, Ref<Camera> camera);
  void Update();
  void DestoryWindow();

  // The flag must be a real bool, so that no lambda ever turns into one. A callback runs once the window is shown (or
  // hidden), or once it can no longer be.
  void Show(std::same_as<bool> auto withAnim) { StartShow(withAnim); }
  void Show(Action callback);
  /// Throws when the hide mode does not go with the mode it was shown in.
  void Hide(std::same_as<bool> auto withAnim) { StartHide(withAnim); }
  void Hide(Action callback);
  /// Closes this pop-up wherever it stands, and never another: the current one closes, a covered one leaves the stack,
  /// and one that is closed already is left alone. `then` runs once it is gone. An answer that comes late closes its
  /// own window with this.
  void Close(Action then = {});
  /// Runs `then` once the hide under way has ended, or at once when none is.
  void WhenHidden(Action then);

  void SetShowMode(WindowMode mode) { ShowMode = mode; }
  void SetHideMode(WindowMode mode) { HideMode = mode; }

  bool Activite() const { return State == UIWindowState::Show || State == UIWindowState::Showing; }
  /// For how long it has been shown, or was shown the last time.
  float ActiveDuration() const;
  bool IsTestMode() const;

  void TriggerBackKey();
  void LockEvent() { m_lockEvent = true; }
  void UnLockEvent() { m_lockEvent = false; }

  void PlayShowSound();
  void PlayHideSound();
  /// Whether `Pop` lays the mask under it.
  virtual bool ShowMask() { return true; }

  // Controls. A missing one is logged.

  void AddClickEvent(Ref<Button> button, Action action, bool track = true);
  void AddClickEvent(std::string_view childName, Action action, bool track = true);
  /// The result chooses between the click sound and the sound of a refusal.
  template <class F>
  requires std::same_as < std::invoke_result_t<F&>,
  bool > void AddClickEvent(Ref<Button> button, F function, bool track = true) {
    BindClick(button, std::move(function), ClickSound::ByResult, track);
  }
  /// These two go round the guards.
  void AddClickEvent(Ref<Node> object, Callback<void(const PointerEvent&)> action);
  void AddTriggersListener(Ref<Node> object, PointerEventType type, Callback<void(const PointerEvent&)> action);
  void AddToggleEvent(Ref<Toggle> toggle, Callback<void(bool)> action);
  void AddInputEvent(Ref<InputField> field, Callback<void(const std::string&)> action);

  // The layout's parts, by exact name and depth first.

  static Ref<Node> Find(std::string_view name, Ref<Node> start) { return start ? start->Find(name) : nullptr; }

  /// `T` is a component, or `Node`. A name that the layout lacks is logged.
  template <class T>
  Ref<T> Find(std::string_view name) const {
    return ComponentOf<T>(FindOrLog(name));
  }

  template <class T>
  Ref<T> GetChildComponent(std::string_view name) const {
    return Find<T>(name);
  }

  template <class T>
  static Ref<T> GetChildComponent(std::string_view name, Ref<Node> start) {
    return ComponentOf<T>(Find(name, start));
  }

  /// On the active nodes from `path` down.
  template <class T>
  std::vector<Ref<T>> FindAll(std::string_view path) const {
    const Ref<Node> start = NodeAt(path);
    return start ? start->GetAllBelow<T>() : std::vector<Ref<T>>();
  }

  template <class T>
  std::vector<Ref<T>> GetChildComponents(std::string_view path = {}) const {
    return FindAll<T>(path);
  }

  /// Follows `PopFrom` from `current` to the first window named like `target`, or else to the end.
  static Ref<UIWindow> GetParent(Ref<UIWindow> current, Ref<UIWindow> target);

  /// True for the window's own class too.
  template <class T>
  bool IsPopFrom() {
    return IsPopFrom(TypeName<T>());
  }

  // One mode object for each window class, kept by the manager.

  /// The first one stays.
  void RegisterMode(std::shared_ptr<IMode> mode);

  template <class T>
  std::shared_ptr<T> GetMode() const {
    return std::dynamic_pointer_cast<T>(StoredMode());
  }

  template <class T>
  void ResetMode() {
    RegisterMode(std::make_shared<T>());
  }

  void Log(std::string_view message) const;
  void LogError(std::string_view message) const;
  void LogError(const std::exception& error) const { LogError(error.what()); }

  /// The root of the layout.
  Ref<Node> transform;
  UIWindowState State = UIWindowState::None;
  WindowMode ShowMode = WindowMode::None;
  WindowMode HideMode = WindowMode::None;
  /// Animated shows that have ended.
  int ShowCount = 0;
  std::string Name;
  int Id = 0;
  Ref<Camera> uiCamera;
  /// The pop-up that was current when this one was popped, until this one has been hidden.
  std::shared_ptr<UIWindow> PopFrom;

 protected:
  virtual void OnCreate() {}
  virtual void OnPreShow() {}
  virtual void OnShowOver() {}
  virtual void OnPreHide() {}
  virtual void OnHideOver() {}
  virtual void OnIdleOver() {}
  /// At most one of these two, once: when the root's own animation first completes.
  virtual void OnWindowHideOver() {}
  virtual void OnWindowShowOver() {}
  /// Every frame while it is shown or showing.
  virtual void OnUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnBackKey();
  virtual EShowSoundType GetShowSoundType() { return EShowSoundType::Normal; }

  bool m_lockEvent = false;

 private:
  enum class ClickSound { First, ByResult };

  template <class T>
  static Ref<T> ComponentOf(Ref<Node> node) {
    if constexpr (std::same_as<T, Node>) {
      return node;
    } else {
      return node ? node->Get<T>() : nullptr;
    }
  }

  // ui_window.cpp
  void RunGuarded(const Action& step);
  void StartShow(bool withAnim);
  void StartHide(bool withAnim);
  void EnterShowing(bool withAnim);
  void EnterHiding(bool withAnim);
  void CheckHideMode() const;
  void OnSchemaPlayed();
  void OnOwnAnimationPlayed();
  void FinishAnimatedShow();
  void FinishAnimatedHide();
  void AnnounceShown();
  void AnnounceHidden();
  void SettleShow();
  void SettleHide();
  Ref<Node> FindOrLog(std::string_view name) const;
  Ref<Node> NodeAt(std::string_view path) const;
  bool IsPopFrom(const std::string& name);
  std::shared_ptr<IMode> StoredMode() const;

  // ui_window_controls.cpp
  bool CheckControl(bool exists) const;
  void BindClick(Ref<Button> button, Callback<bool()> handler, ClickSound sound, bool track);
  bool AcceptClick();
  void HandleClick(Ref<Button> button, const Callback<bool()>& handler, ClickSound sound, bool track);
  void RunHandler(std::string_view failure, std::string controlName, const Action& handler);
  template <class Value>
  void BindValueChange(Ref<Node> control, Event<Value>& change, Callback<void(Value)> action);

  float m_startActiveTime = 0;
  float m_endActiveTime = 0;
  float m_fastClickTime = 0;
  Ref<UIWindowAnimation> m_windowAnimation;
  std::vector<Action> m_showWaiters;
  std::vector<Action> m_hideWaiters;
};

}  // namespace lh
