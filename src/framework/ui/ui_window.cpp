/*
 * Takes a window's layout through its states. `StartShow` and `StartHide` drop calls that do not
 * fit the current state, `EnterShowing` and `EnterHiding` begin the transition, and the
 * animation's `OnWindowPlayOver` comes back through `OnSchemaPlayed` to finish it. The new state
 * is set before the animation plays, because one with nothing to play reports its end at once.
 * Callers who wait sit in two lists, one for shows and one for hides. `Bind` must come first, as
 * the transitions use the layout and its animation.
 */
#include "framework/ui/ui_window.h"

#include <set>

#include "framework/game_debug.h"
#include "framework/ui/ui_window_animation.h"
#include "framework/ui/ui_window_manager.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "resources/game_audio_manager.h"

namespace lh {

using LayerType = UIWindowAnimation::LayerType;

void UIWindow::Bind(Ref<Node> layout, std::string name, Ref<Camera> camera) {
  uiCamera = camera;
  transform = layout;
  layout->SetActive(false);
  Id = layout->Id();
  Name = std::move(name);

  m_windowAnimation = layout->Get<UIWindowAnimation>();
  if (!m_windowAnimation) {
    throw std::logic_error("Please Add script UIWindowAnimation!");
  }
  const UIWindowManager& manager = *UIWindowManager::Instance;
  // Mask windows share the pop-up layer; only `Normal` ones go to the other.
  const Ref<Box> layer = m_windowAnimation->layerType == LayerType::Normal ? manager.layerNormal : manager.layerPopUp;
  layout->SetParent(layer->GetNode());

  // Runs before `BindWindow` collects the animated children, so those that a subclass adds here
  // are found too.
  OnCreate();
  m_windowAnimation->BindWindow();
  m_windowAnimation->OnWindowPlayOver.Add(this, &UIWindow::OnSchemaPlayed);
  m_windowAnimation->OnAllComplete(Callback(this, &UIWindow::OnOwnAnimationPlayed));
  // Input stays locked until the first show has ended.
  LockEvent();
}

void UIWindow::Update() {
  if (Activite()) {
    RunGuarded([this] { OnUpdate(); });
  }
  // `DestoryWindow` only deactivates the layout; the node itself is destroyed here, at the next
  // update.
  if (State == UIWindowState::Destory && transform) {
    transform->Destroy();
  }
}

void UIWindow::DestoryWindow() {
  // The state changes before anything else, so a second call returns here and a show requested
  // from `OnDestroy` is refused.
  if (std::exchange(State, UIWindowState::Destory) == UIWindowState::Destory) {
    return;
  }
  if (transform) {
    transform->SetActive(false);
  }
  RunGuarded([this] { OnDestroy(); });
  DropBoundCallbacks();
  // Leaving a state ends its windows silently: nobody who waited on them goes on.
  m_showWaiters.clear();
  m_hideWaiters.clear();
  // Two windows may have been popped from each other, and must not keep each other alive.
  PopFrom = nullptr;
}

// Logs a `std::exception` under the window's name and lets the caller go on. The step ends where
// it threw, and what it had changed by then stays changed.
void UIWindow::RunGuarded(const Action& step) {
  try {
    step();
  } catch (const std::exception& error) {
    GameDebug::LogError("UIWindowManager", Name + error.what());
  }
}

// A second call while the first show runs takes its place, as a story's next step replaces the one before.
void UIWindow::Show(Action callback) {
  m_showWaiters = {std::move(callback)};
  StartShow(true);
  // Reached without `Showing` when the window was shown already, is destroyed, or had nothing to
  // animate. In the last case `FinishAnimatedShow` has emptied the list, so the callback does not
  // run twice.
  if (State != UIWindowState::Showing) {
    SettleShow();
  }
}

void UIWindow::Hide(Action callback) {
  m_hideWaiters = {std::move(callback)};
  StartHide(true);
  if (State != UIWindowState::Hiding) {
    SettleHide();
  }
}

void UIWindow::Close(Action then) {
  UIWindowManager::Instance->Close(this, std::move(then));
}

void UIWindow::WhenHidden(Action then) {
  // Added to the list, where `Hide` replaces it, so whoever already waits on the same hide is
  // still called.
  m_hideWaiters.push_back(std::move(then));
  if (State != UIWindowState::Hiding) {
    SettleHide();
  }
}

// Each waiter runs guarded, so that one that throws keeps none of the others waiting.
void UIWindow::SettleShow() {
  // The list is emptied before the first call, so a waiter can register a new one without
  // disturbing this loop.
  for (const Action& waiter : std::exchange(m_showWaiters, {})) {
    RunGuarded(waiter);
  }
}

void UIWindow::SettleHide() {
  for (const Action& waiter : std::exchange(m_hideWaiters, {})) {
    RunGuarded(waiter);
  }
}

void UIWindow::StartShow(bool withAnim) {
  if (!Activite() && State != UIWindowState::Destory) {
    RunGuarded([this, withAnim] { EnterShowing(withAnim); });
  }
}

void UIWindow::StartHide(bool withAnim) {
  // Outside the guard, so a mismatch reaches the caller instead of the log.
  CheckHideMode();
  // A window that was bound but never shown may be hidden too, and passes through the same hooks.
  if (Activite() || State == UIWindowState::None) {
    RunGuarded([this, withAnim] { EnterHiding(withAnim); });
  }
}

void UIWindow::EnterShowing(bool withAnim) {
  // The mask keeps its place among its siblings; other windows come to the front of their layer.
  if (m_windowAnimation->layerType != LayerType::Mask) {
    transform->MakeLastSibling();
  }
  transform->SetActive(true);
  const bool cutsHideShort = State == UIWindowState::Hiding;
  if (cutsHideShort) {
    // The half-played hide is undone before the show starts, or the show would begin from a partly
    // hidden layout.
    m_windowAnimation->CancelHide();
    OnPreHide();
    OnHideOver();
    ShowMode = WindowMode::None;
  }

  State = UIWindowState::Showing;
  OnPreShow();
  UIWindowManager::Instance->WindowStateChange(this);
  LockEvent();
  if (withAnim) {
    m_windowAnimation->Play(UIWindowAnimationType::Show);
  } else {
    // Without an animation no `OnWindowPlayOver` will arrive, so the show is completed here.
    UnLockEvent();
    State = UIWindowState::Show;
    AnnounceShown();
  }
  // The hide is over, cut short: who waited on it must not wait for the next one. Called last, as a waiter may close
  // the window again.
  if (cutsHideShort) {
    SettleHide();
  }
}

void UIWindow::EnterHiding(bool withAnim) {
  const bool cutsShowShort = State == UIWindowState::Showing;
  if (cutsShowShort) {
    OnPreShow();
    OnShowOver();
  }

  State = UIWindowState::Hiding;
  OnPreHide();
  UIWindowManager::Instance->WindowStateChange(this);
  // Nothing unlocks this when the hide ends; the next completed show does.
  LockEvent();
  if (withAnim) {
    m_windowAnimation->Play(UIWindowAnimationType::Hide);
  } else {
    State = UIWindowState::Hide;
    AnnounceHidden();
  }
  // The show is over, cut short; a waiter that closes the window finds it closing.
  if (cutsShowShort) {
    SettleShow();
  }
}

// Only the split between `Normal` and the rest counts. Shown as `Pop` and hidden as `PopSub`
// compares false with false and passes; shown as `Normal` and hidden as `Pop` compares true with
// false and throws. A window with no show mode is not checked.
void UIWindow::CheckHideMode() const {
  const bool shown_plainly = ShowMode == WindowMode::Normal;
  if (ShowMode == WindowMode::None || shown_plainly == (HideMode == WindowMode::Normal)) {
    return;
  }
  const char* hint =
      shown_plainly ? " 应调用App.Instance.CurentState.UI.Hide" : " 应调用App.Instance.CurentState.UI.ClosePop";
  throw std::logic_error(Format("{0} 的显示和隐藏不匹配 ShowMode:{1} HideMode:{2}{3}", Name, ShowMode, HideMode, hint));
}

// The same event ends all three parts, so the state tells which one it was. An end that arrives in
// another state is ignored.
void UIWindow::OnSchemaPlayed() {
  if (State == UIWindowState::Showing) {
    FinishAnimatedShow();
  } else if (State == UIWindowState::Hiding) {
    FinishAnimatedHide();
  } else if (State == UIWindowState::Show) {
    OnIdleOver();
  }
}

void UIWindow::OnOwnAnimationPlayed() {
  if (State == UIWindowState::Hiding) {
    OnWindowHideOver();
  } else if (State == UIWindowState::Showing) {
    OnWindowShowOver();
  }
}

void UIWindow::FinishAnimatedShow() {
  ++ShowCount;
  m_startActiveTime = Time::Now();
  UnLockEvent();
  State = UIWindowState::Show;
  // If the idle part has nothing to play, or only loops, this raises the end at once. As the state
  // is already `Show`, `OnIdleOver` then runs before the waiters and before `OnShowOver`.
  m_windowAnimation->Play(UIWindowAnimationType::Idle);
  SettleShow();
  AnnounceShown();
}

void UIWindow::FinishAnimatedHide() {
  State = UIWindowState::Hide;
  m_endActiveTime = Time::Now();
  SettleHide();
  AnnounceHidden();
  // Released last, so the waiters, `OnHideOver` and the manager can still see where the window was
  // popped from.
  PopFrom = nullptr;
}

void UIWindow::AnnounceShown() {
  OnShowOver();
  UIWindowManager::Instance->WindowStateChange(this);
}

void UIWindow::AnnounceHidden() {
  OnHideOver();
  // Cleared after `OnHideOver`, which can still read how the window was shown, but before the
  // manager is told.
  ShowMode = WindowMode::None;
  UIWindowManager::Instance->WindowStateChange(this);
}

// With a start at 10 it gives 4 at time 14 while shown; once a hide has ended at 15 it stays at 5.
float UIWindow::ActiveDuration() const {
  return (Activite() ? Time::Now() : m_endActiveTime) - m_startActiveTime;
}

bool UIWindow::IsTestMode() const {
  return m_windowAnimation && m_windowAnimation->IsTestMode;
}

void UIWindow::TriggerBackKey() {
  if (!m_lockEvent && State != UIWindowState::Destory) {
    OnBackKey();
  }
}

void UIWindow::OnBackKey() {
  if (!m_lockEvent) {
    Log("Please overide OnBackKey() in " + Name + " and delete the code <color=red>base.OnBackKey()</color>");
  }
}

void UIWindow::PlayShowSound() {
  const EShowSoundType type = GetShowSoundType();
  if (type != EShowSoundType::None) {
    // Stopped so that the click that opened the window does not sound over it. A window without a
    // show sound leaves it playing.
    GameAudioManager::StopSound("sound_button_1", 0);
    GameAudioManager::PlaySound(type == EShowSoundType::NewItem ? "sound_show_reward" : "sound_window_show");
  }
}

void UIWindow::PlayHideSound() {
  GameAudioManager::PlaySound("sound_window_close");
}

Ref<Node> UIWindow::FindOrLog(std::string_view name) const {
  const Ref<Node> found = Find(name, transform);
  // Once the layout is gone every name is missing, so nothing is logged then.
  if (transform && !found) {
    LogError("cloud not found " + std::string(name));
  }
  return found;
}

Ref<Node> UIWindow::NodeAt(std::string_view path) const {
  return !transform || IsBlank(path) ? transform : transform->FindPath(path);
}

// The chain is a ring when a window is popped again before its hide has ended.
Ref<UIWindow> UIWindow::GetParent(Ref<UIWindow> current, Ref<UIWindow> target) {
  std::set<const UIWindow*> seen = {current.Get()};
  while (current->Name != target->Name && current->PopFrom && seen.insert(current->PopFrom.get()).second) {
    current = current->PopFrom;
  }
  return current;
}

bool UIWindow::IsPopFrom(const std::string& name) {
  const Ref<UIWindow> target = UIWindowManager::Instance->Get(name);
  return target && GetParent(this, target)->Name == name;
}

void UIWindow::RegisterMode(std::shared_ptr<IMode> mode) {
  // `typeid(*this)` gives the concrete window class, so all windows of one class share an entry,
  // and `StoredMode` finds it by the same key. `emplace` keeps an existing entry.
  UIWindowManager::Instance->m_uiModes.emplace(TypeName(typeid(*this)), std::move(mode));
}

std::shared_ptr<IMode> UIWindow::StoredMode() const {
  const auto& modes = UIWindowManager::Instance->m_uiModes;
  const auto found = modes.find(TypeName(typeid(*this)));
  return found == modes.end() ? nullptr : found->second;
}

void UIWindow::Log(std::string_view message) const {
  GameDebug::Log("UIWindow", Format("[{0}] {1}", Name, message));
}

void UIWindow::LogError(std::string_view message) const {
  GameDebug::LogError("UIWindow", Format("[{0}] {1}", Name, message));
}

}  // namespace lh
