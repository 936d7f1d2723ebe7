#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace lh {

class Tracked;

/// Thrown when an empty or stale `Ref`, or an empty `Callback`, is used.
class NullError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {

/// A slot of the handle table and the generation of its occupant. The default names nothing.
struct Handle {
  uint32_t slot = 0;
  uint32_t generation = 0;

  bool operator==(const Handle&) const = default;
};

struct Slot {
  Tracked* object = nullptr;
  uint32_t generation = 0;
};

extern Slot* g_slots;
extern bool g_cloning;

inline Tracked* Resolve(Handle handle) {
  const Slot& slot = g_slots[handle.slot];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

Handle HandleOfClone(Handle original);
[[noreturn]] void ThrowEmptyRef(const std::type_info& type);

}  // namespace detail

/// The base of everything that a `Ref` can point to and that a `Callback` can be bound to. A copy is a new object:
/// handles to the original keep pointing to the original.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked& original);
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked();

  /// Drops every callback, and ends every routine, bound to this object so far. Handles to it stay good.
  void DropBoundCallbacks() { ++m_callback_epoch; }

  /// Empties every handle to this object now, ahead of its destructor.
  void Retire();

 private:
  template <class T>
  friend class Ref;
  friend class Bond;
  friend class CloneScope;

  detail::Handle m_handle;
  uint32_t m_callback_epoch = 0;
};

/// A weak handle. Keep it as long as you like: it reads as empty once its target is destroyed, and using an empty one
/// throws `NullError`. A raw pointer or reference taken from it is good only until the next call out.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : m_handle(object ? static_cast<const Tracked*>(object)->m_handle : detail::Handle{}) {}
  Ref(const Ref& other) : m_handle(detail::g_cloning ? detail::HandleOfClone(other.m_handle) : other.m_handle) {}
  Ref& operator=(const Ref&) = default;

  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : m_handle(other.m_handle) {}

  template <class U>
  requires std::convertible_to<U*, T*> Ref(const std::shared_ptr<U>& object) : Ref(static_cast<T*>(object.get())) {}

  explicit operator bool() const { return detail::Resolve(m_handle) != nullptr; }

  /// The target, or null.
  T* Get() const { return static_cast<T*>(detail::Resolve(m_handle)); }

  T* operator->() const { return &**this; }

  T& operator*() const {
    T* object = Get();
    if (!object) {
      detail::ThrowEmptyRef(typeid(T));
    }
    return *object;
  }

  /// The same target as a `U`; empty if it is not one.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  /// Handles are equal when they lead to the same object, so all empty ones are equal.
  friend bool operator==(const Ref& a, const Ref& b) {
    return detail::Resolve(a.m_handle) == detail::Resolve(b.m_handle);
  }

 private:
  template <class U>
  friend class Ref;

  detail::Handle m_handle;
};

/// Ties a callback, routine or tween to an owner. It holds until the owner is destroyed or drops its callbacks.
/// A bond without an owner holds for ever.
class Bond {
 public:
  Bond() = default;
  Bond(const Tracked* owner);

  template <class T>
  Bond(const Ref<T>& owner) : Bond(owner.Get()) {}

  bool Holds() const;
  bool IsTo(const Tracked* owner) const { return owner && m_owned && m_owner == owner->m_handle; }
  bool operator==(const Bond&) const = default;

 private:
  detail::Handle m_owner;
  uint32_t m_epoch = 0;
  bool m_owned = false;
};

/// While one of these lives, copying the listed objects copies them as a group: a `Ref` from one of them to another
/// leads to the other's copy, and callbacks are left behind. Each listed object must be copied exactly once.
class CloneScope {
 public:
  explicit CloneScope(const std::vector<const Tracked*>& originals);
  CloneScope(const CloneScope&) = delete;
  ~CloneScope();
};

}  // namespace lh
