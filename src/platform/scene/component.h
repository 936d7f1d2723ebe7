#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"

namespace lh {

class Attributes;
class Node;

/// What a node keeps when it gets a new parent: its local values, or its place in the world.
enum class Keep { Local, World };

/// A piece of behaviour or appearance on a node; made with `Node::Add`, held by `Ref`. It is *running* while it is
/// enabled and its node is active. An exception from any of the hooks is logged and goes no further.
///
/// `Node::Clone` copies a component with its copy constructor. `Ref` members that point into the cloned tree then
/// point into the copy, and callbacks and events start empty: so bind listeners in `OnWake`, which the copy gets too.
/// A component that cannot be copied is cloned as a default-made one.
class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& original) : Tracked(original), m_class(original.m_class), m_enabled(original.m_enabled) {}
  Component& operator=(const Component&) = delete;

  const Ref<Node>& GetNode() const { return m_node; }

  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool IsRunning() const { return m_running; }

  /// Removes the component from its node at the end of the frame, or at once.
  void Destroy();
  void DestroyNow();

  /// Takes its settings from a template. By then all nodes and components of the template exist, and none is awake.
  virtual void Configure(const Attributes& /*attributes*/) {}

 protected:
  /// When `Node::Add` has put it on its node, active or not. A clone does not get this.
  virtual void OnAttach() {}
  /// Once, inside the call that first makes its node active, even if the component is disabled.
  virtual void OnWake() {}
  /// Inside the call that makes it start or stop running.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Once, before its first `Update`.
  virtual void Start() {}
  /// Only if it has woken. Handles to it and to its node are still good.
  virtual void OnDestroy() {}
  /// After its node got another parent, or was made as the top of a clone; awake or not.
  virtual void OnParentChanged(Keep /*keep*/) {}

 private:
  friend class Node;
  friend class Scene;
  friend class ComponentCast;

  using Copier = std::unique_ptr<Component> (*)(const Component&);

  /// Every frame while running; `LateUpdate` comes after routines and tweens. The defaults sign off from the call.
  virtual void Update() { m_wants_update = false; }
  virtual void LateUpdate() { m_wants_late_update = false; }

  void FollowNode();
  void StopRunning();
  void NotifyDestroyed();
  void CallHook(void (Component::*hook)());

  Ref<Node> m_node;
  Copier m_copier = nullptr;
  /// The number of its class, given by `ComponentCast`; 0 for one made without `Node::Add`.
  uint32_t m_class = 0;
  uint32_t m_run_count = 0;
  bool m_enabled = true;
  bool m_awake = false;
  bool m_started = false;
  bool m_running = false;
  bool m_dying = false;
  bool m_wants_update = true;
  bool m_wants_late_update = true;
};

/// Casts components quickly. Every look-up of a component by class would otherwise be a `dynamic_cast`, which compares
/// the names of types as it climbs the class tree; a scene of many nodes looks up thousands a frame. So each class of
/// component gets a number, and the answer for each pair of classes is worked out once and kept.
class ComponentCast {
 public:
  /// The component as a `T`, or null if it is none.
  template <class T>
  static T* To(Component* component) {
    if constexpr (std::same_as<T, Component>) {
      return component;
    } else {
      if (!component || !IsA<T>(*component)) {
        return nullptr;
      }
      if constexpr (requires { static_cast<T*>(component); }) {
        return static_cast<T*>(component);
      } else {
        return dynamic_cast<T*>(component);
      }
    }
  }

  /// The number of a class of component, the same for the whole run.
  template <class T>
  static uint32_t ClassOf() {
    static const uint32_t number = NewClass();
    return number;
  }

 private:
  enum class Answer : uint8_t { Unknown, No, Yes };

  template <class T>
  static bool IsA(Component& component) {
    if (component.m_class == 0) {
      return dynamic_cast<T*>(&component) != nullptr;
    }
    static std::vector<Answer> answers;
    if (component.m_class >= answers.size()) {
      answers.resize(component.m_class + 1, Answer::Unknown);
    }
    Answer& answer = answers[component.m_class];
    if (answer == Answer::Unknown) {
      answer = dynamic_cast<T*>(&component) ? Answer::Yes : Answer::No;
    }
    return answer == Answer::Yes;
  }

  static uint32_t NewClass();
};

}  // namespace lh
