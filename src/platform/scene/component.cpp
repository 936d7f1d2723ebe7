/*
 * Takes a component through waking, running, stopping and destruction. `FollowNode` compares its
 * flags with the state of its node and calls the hooks that are due. Each flag is set before its
 * hook is called, so a hook that leads back here does not set off the same one twice.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/scene/scene.h"

namespace lh {

uint32_t ComponentCast::NewClass() {
  static uint32_t last = 0;
  // The first number is 1, since 0 marks a component without a class number.
  return ++last;
}

void Component::SetEnabled(bool enabled) {
  m_enabled = enabled;
  FollowNode();
}

void Component::Destroy() {
  Scene::DestroyLater(this);
}

void Component::DestroyNow() {
  const Ref<Component> self = this;
  NotifyDestroyed();
  // A hook may already have destroyed the component, so the handle is checked before any member is
  // touched.
  if (self && m_node) {
    m_node->Remove(*this);
  }
}

// Any hook may switch or destroy the node, so each step looks at the state afresh.
void Component::FollowNode() {
  const auto is_in_play = [this] { return !m_dying && m_node && m_node->IsActive(); };
  if (!m_awake && is_in_play()) {
    m_awake = true;
    CallHook(&Component::OnWake);
  }
  if (!m_enabled || !is_in_play()) {
    StopRunning();
  } else if (!m_running) {
    m_running = true;
    ++m_run_count;
    Scene::Enlist(*this);
    CallHook(&Component::OnEnable);
  }
}

void Component::StopRunning() {
  if (std::exchange(m_running, false)) {
    CallHook(&Component::OnDisable);
  }
}

void Component::NotifyDestroyed() {
  if (std::exchange(m_dying, true)) {
    return;
  }
  StopRunning();
  if (m_awake) {
    CallHook(&Component::OnDestroy);
  }
}

void Component::CallHook(void (Component::*hook)()) {
  try {
    (this->*hook)();
  } catch (const std::exception& error) {
    detail::LogEscaped(TypeName(typeid(*this)) + (m_node ? " on " + m_node->Path() : ""), error);
  }
}

}  // namespace lh
