/*
 * Owns the windows and decides which pop-up is current. `Obtain` makes and registers a window, and
 * `Update` steps the registered ones and drops those that are destroyed. Pop-ups take over from
 * one another in `ReplaceCurrentPop` and come back in `RestoreCoveredPop`; both work on
 * `m_currentPop`, and `PlaceMask` then follows whatever that holds. A window's mode is set before
 * the show or hide that is to use it. `InitLayer` must come before `Resolution`.
 */
#include "framework/ui/ui_window_manager.h"

#include <ranges>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "platform/core/format.h"
#include "platform/input/input.h"
#include "platform/scene/loop.h"
#include "platform/ui/box.h"
#include "resources/game_object_pool.h"

namespace lh {
namespace {

/// Lets go of a window no sooner than the next frame: a destroyed one may be in the middle of a call of its own.
void Release(std::shared_ptr<UIWindow> window) {
  if (window && window->State == UIWindowState::Destory) {
    // The posted lambda holds a copy of the pointer, which keeps the window alive until the loop
    // has dealt with it.
    Loop::Post([window] {});
  }
}

Ref<Node> InstantiateLayout(const std::string& name) {
  const Ref<Node> layout =
      GameObjectPool::Instance().CreatePrefab(name, nullptr, GameObjectPool::CacheLevel::NoRefrence);
  if (!layout) {
    throw std::runtime_error("Window:" + name + "不存在!请检查资源文件!");
  }
  return layout;
}

std::string CurrentStateName() {
  const Ref<State> state = App::Instance ? App::Instance->CurentState() : nullptr;
  return state ? state->ClassName() : "";
}

}  // namespace

UIWindowManager::UIWindowManager() {
  if (Instance) {
    throw std::logic_error("重复的单件UIWindowManager");
  }
  Instance = this;
}

UIWindowManager::~UIWindowManager() {
  // Pop-ups that opened one another in turn can form a ring through `PopFrom`, so the links are
  // cut before the list goes.
  for (const auto& window : m_windows) {
    window->PopFrom = nullptr;
  }
}

void UIWindowManager::InitLayer(Ref<Node> root) {
  layerNormal = AppExtensions::FindComponent<Box>(root, "Normal");
  layerPopUp = AppExtensions::FindComponent<Box>(root, "PopUp");
}

void UIWindowManager::SetUIMask(Ref<UIWindow> window) {
  Release(std::exchange(mask, window ? window->shared_from_this() : nullptr));
}

Vec2 UIWindowManager::Resolution() const {
  return layerNormal->Size();
}

std::vector<Ref<UIWindow>> UIWindowManager::GetUIWindows() const {
  return {m_windows.begin(), m_windows.end()};
}

Ref<UIWindow> UIWindowManager::Get(std::string_view name) const {
  const auto found = std::ranges::find(m_windows, name, &UIWindow::Name);
  return found == m_windows.end() ? nullptr : found->get();
}

Ref<UIWindow> UIWindowManager::Obtain(const std::string& name, Ref<Node> layout, Factory factory) {
  // A window that exists wins, and `layout` is then ignored.
  if (const Ref<UIWindow> existing = Get(name)) {
    return existing;
  }
  const Ref<Node> root = layout ? layout : InstantiateLayout(name);
  const std::shared_ptr<UIWindow> window = factory();
  window->Bind(root, name, m_camera);
  // Registered last: if the layout is missing or `Bind` throws, no half-made window stays in the
  // list.
  m_windows.push_back(window);
  return window;
}

void UIWindowManager::Update() {
  UpdateWindows();
  UpdateBackKey();
}

void UIWindowManager::UpdateWindows() {
  // Goes by index and reads the size anew, since a window's update may make further windows and so
  // move the vector's storage. After an erase the index stays: with A, B, C and B destroyed at 1,
  // C slides to 1 and is next.
  for (size_t index = 0; index < m_windows.size();) {
    // A copy, not a reference, so that the window outlives its own update and the erase.
    const std::shared_ptr<UIWindow> window = m_windows[index];
    if (window->State == UIWindowState::Hide && window->transform && !window->IsTestMode()) {
      window->transform->SetActive(false);
    }
    window->Update();
    if (window->State == UIWindowState::Destory) {
      std::erase(m_windows, window);
    } else {
      ++index;
    }
  }
}

void UIWindowManager::UpdateBackKey() {
  // Acts on the previous update's reading: a press seen in update 5 triggers in update 6. The
  // reading is replaced either way, so a press that is refused, or finds the pop-up in another
  // state than `Show`, is lost and not kept.
  const bool was_pressed = std::exchange(m_pressBackKey, Input::WentDown(Key::Back));
  if (was_pressed && OnShowWindowBackKey() && m_currentPop && m_currentPop->State == UIWindowState::Show) {
    m_currentPop->TriggerBackKey();
  }
}

// A window that is shown already, or showing, takes the callback all the same: it runs now or when the show ends.
void UIWindowManager::Show(Ref<UIWindow> window, Action callback) {
  if (!window->Activite()) {
    window->SetShowMode(WindowMode::Normal);
  }
  window->Show(callback);
}

void UIWindowManager::ShowWithoutAnim(Ref<UIWindow> window) {
  if (!window->Activite()) {
    window->SetShowMode(WindowMode::Normal);
    window->Show(false);
  }
}

void UIWindowManager::Hide(Ref<UIWindow> window, Action callback) {
  if (window->Activite()) {
    window->SetHideMode(WindowMode::Normal);
    window->Hide(callback);
  } else {
    window->WhenHidden(callback);
  }
}

void UIWindowManager::HideWithoutAnim(Ref<UIWindow> window) {
  if (window->Activite()) {
    window->SetHideMode(WindowMode::Normal);
    window->Hide(false);
  }
}

Ref<UIWindow> UIWindowManager::Pop(Ref<UIWindow> window, Action callback) {
  // A window that is already active only takes the callback; the current pop-up and the mask stay
  // as they are. Null is handed back with nothing done.
  if (window && !window->Activite()) {
    ReplaceCurrentPop(*window, WindowMode::Pop, callback);
    if (window->ShowMask()) {
      PlaceMask(true);
    }
    OnPopWindow.Raise();
    window->PlayShowSound();
  } else if (window) {
    window->Show(callback);
  }
  return window;
}

void UIWindowManager::PopSilently(Ref<UIWindow> window, Action callback, bool showMask) {
  if (!window->Activite()) {
    ReplaceCurrentPop(*window, WindowMode::Pop, callback);
    if (showMask) {
      PlaceMask(true);
    }
    OnPopWindow.Raise();
  } else {
    window->Show(callback);
  }
}

Ref<UIWindow> UIWindowManager::PopSub(Ref<UIWindow> window, Action callback) {
  if (!window->Activite()) {
    if (m_currentPop) {
      // Stacked before `ReplaceCurrentPop` overwrites the current one. With A current, popping B
      // and then C leaves the stack as A, B, and closing C brings B back.
      m_stackPopWindows.push_back(m_currentPop);
    }
    ReplaceCurrentPop(*window, WindowMode::PopSub, callback);
    PlaceMask(true);
    OnPopWindow.Raise();
    window->PlayShowSound();
  } else {
    window->Show(callback);
  }
  return window;
}

void UIWindowManager::ReplaceCurrentPop(UIWindow& window, WindowMode mode, Action callback) {
  // Holds the old pop-up through the whole exchange, whatever its hide sets off.
  const std::shared_ptr<UIWindow> previous = m_currentPop;
  if (previous) {
    previous->SetHideMode(mode);
    previous->Hide(true);
  }
  // The window becomes current before it is shown, because it may close itself during the show,
  // and `ClosePop` works on the current one.
  Release(std::exchange(m_currentPop, window.shared_from_this()));
  window.PopFrom = window.State == UIWindowState::Destory ? nullptr : previous;
  window.SetShowMode(mode);
  window.Show(callback);
}

void UIWindowManager::ClosePop(Action callback) {
  const std::shared_ptr<UIWindow> closing = m_currentPop;
  if (!closing) {
    if (callback) {
      callback();
    }
    return;
  }
  // The state's name is taken now, as the state may have changed by the time the hide ends.
  const Action announce = Callback(this, [this, state = CurrentStateName()] { OnClosePopWindow.Raise(state); });
  const bool has_callback = static_cast<bool>(callback);
  closing->SetHideMode(m_stackPopWindows.empty() ? WindowMode::Pop : WindowMode::PopSub);
  // The hide carries one action. Without a callback that is the announcement, which then waits for
  // the hide; with one, the announcement is made at the end of this call.
  closing->Hide(has_callback ? callback : announce);
  closing->PlayHideSound();
  RestoreCoveredPop();
  // Comes after the restore, so that the mask moves under the pop-up that came back, or is hidden
  // if there is none.
  PlaceMask(false);
  if (has_callback) {
    announce();
  }
}

void UIWindowManager::Close(Ref<UIWindow> window, Action then) {
  if (window == m_currentPop.get() && window->Activite()) {
    ClosePop(std::move(then));
    return;
  }
  // A covered pop-up just leaves the stack, and the current one is untouched. With A, B covered by
  // C, closing A leaves B, which returns when C closes.
  const auto covered = std::ranges::find(m_stackPopWindows, window.Get(), &std::shared_ptr<UIWindow>::get);
  if (covered != m_stackPopWindows.end()) {
    const std::shared_ptr<UIWindow> taken = *covered;
    m_stackPopWindows.erase(covered);
    Release(taken);
  }
  window->WhenHidden(std::move(then));
}

bool UIWindowManager::IsOpen(Ref<UIWindow> window) const {
  const auto is_window = [&window](const std::shared_ptr<UIWindow>& open) { return open.get() == window.Get(); };
  return window &&
         ((is_window(m_currentPop) && window->Activite()) || std::ranges::any_of(m_stackPopWindows, is_window));
}

void UIWindowManager::RestoreCoveredPop() {
  Release(std::exchange(m_currentPop, nullptr));
  if (m_stackPopWindows.empty()) {
    return;
  }
  m_currentPop = m_stackPopWindows.back();
  m_stackPopWindows.pop_back();
  // Judged after the pop: from a stack of A, B, window B returns as `PopSub` because A still
  // waits, and A later returns as `Pop`.
  m_currentPop->SetShowMode(m_stackPopWindows.empty() ? WindowMode::Pop : WindowMode::PopSub);
  m_currentPop->Show(true);
}

// A pop-up may have closed itself while it was being shown, so even `isShow` cannot count on one.
void UIWindowManager::PlaceMask(bool isShow) {
  if (!mask || !mask->transform) {
    return;
  }
  // Nor can anyone close a destroyed pop-up: a mask left under it would block the screen for good.
  if (!m_currentPop || m_currentPop->State == UIWindowState::Destory) {
    Hide(mask);
    return;
  }
  // With the pop-up at index 5, the mask is given 4. This counts on both having the same parent.
  mask->transform->SetSiblingIndex(m_currentPop->transform->SiblingIndex() - 1);
  if (isShow) {
    Show(mask);
  }
}

void UIWindowManager::ClearWindowStack() {
  // The stack is empty before the first release. The current pop-up stays, but closing it now
  // brings nothing back.
  std::ranges::for_each(std::exchange(m_stackPopWindows, {}), Release);
}

std::string UIWindowManager::GetCurrentPopPath() const {
  std::vector<std::string> names;
  // The current pop-up is not part of the path: with A, B covered by C the result is "B_A".
  for (const auto& window : m_stackPopWindows | std::views::reverse) {
    names.push_back(window->Name);
  }
  return Join(names, "_");
}

}  // namespace lh
