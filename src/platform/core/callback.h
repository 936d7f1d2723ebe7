#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/ref.h"

namespace lh {

template <class Signature = void()>
class Callback;

/// A function to call later, with an identity and, if it needs one, an owner.
///
///     Callback(this, &Shop::Refresh)        // bound; equal to any other made from the same object and method
///     Callback(this, [this] { Close(); })   // bound; equal to its own copies
///     Action done = [] { ... };             // unbound: capture handles, and check them
///
/// Once its owner is gone a callback reads as empty. Calling an empty one does nothing; if a result is expected, it is
/// the default value. A callback may replace or destroy the variable that holds it while it runs.
template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  Callback(const Callback& other) : m_target(detail::g_cloning ? nullptr : other.m_target) {}
  Callback(Callback&&) noexcept = default;
  Callback& operator=(const Callback&) = default;
  Callback& operator=(Callback&&) noexcept = default;

  template <class F>
  requires(!std::same_as<F, Callback> && std::is_invocable_r_v<R, F&, Args...>) Callback(F function)
      : Callback(Bond(), std::move(function)) {}

  template <class F>
  requires std::is_invocable_r_v<R, F&, Args...> Callback(Bond owner, F function)
      : m_target(std::make_shared<Holder<F>>(owner, std::move(function))) {}

  template <std::derived_from<Tracked> T, class Method>
  requires std::is_member_function_pointer_v<Method> Callback(T* owner, Method method)
      : Callback(Bond(owner), BoundMethod<T, Method>{owner, method}) {}

  template <class T, class Method>
  requires std::is_member_function_pointer_v<Method> Callback(const Ref<T>& owner, Method method)
      : Callback(owner.Get(), method) {}

  explicit operator bool() const { return m_target && m_target->bond.Holds(); }

  R operator()(Args... args) const {
    if (!*this) {
      return R();
    }
    const std::shared_ptr<Target> kept_alive = m_target;
    return kept_alive->Call(std::forward<Args>(args)...);
  }

  bool IsBoundTo(const Tracked* owner) const { return m_target && m_target->bond.IsTo(owner); }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (!a || !b) {
      return !a && !b;
    }
    return a.m_target == b.m_target || (a.m_target->bond == b.m_target->bond && a.m_target->IsSame(*b.m_target));
  }

 private:
  struct Target {
    explicit Target(Bond owner) : bond(owner) {}
    virtual ~Target() = default;
    virtual R Call(Args... args) = 0;
    virtual bool IsSame(const Target& other) const = 0;

    Bond bond;
  };

  template <class T, class Method>
  struct BoundMethod {
    using HasIdentity = void;

    R operator()(Args... args) const { return static_cast<R>((object->*method)(std::forward<Args>(args)...)); }
    bool operator==(const BoundMethod&) const = default;

    T* object;
    Method method;
  };

  template <class F>
  struct Holder final : Target {
    Holder(Bond owner, F callable) : Target(owner), function(std::move(callable)) {}

    R Call(Args... args) override { return static_cast<R>(function(std::forward<Args>(args)...)); }

    bool IsSame([[maybe_unused]] const Target& other) const override {
      if constexpr (std::is_pointer_v<F> || requires { typename F::HasIdentity; }) {
        const auto* holder = dynamic_cast<const Holder*>(&other);
        return holder && holder->function == function;
      } else {
        return false;
      }
    }

    F function;
  };

  std::shared_ptr<Target> m_target;
};

namespace detail {

template <class Method>
struct MethodSignature;

template <class T, class R, class... Args>
struct MethodSignature<R (T::*)(Args...)> {
  using Type = R(Args...);
};

template <class T, class R, class... Args>
struct MethodSignature<R (T::*)(Args...) const> {
  using Type = R(Args...);
};

}  // namespace detail

template <class Owner, class Method>
requires std::is_member_function_pointer_v<Method> Callback(Owner, Method)
->Callback<typename detail::MethodSignature<Method>::Type>;

template <class Owner, class Lambda>
Callback(Owner, Lambda) -> Callback<typename detail::MethodSignature<decltype(&Lambda::operator())>::Type>;

using Action = Callback<void()>;

}  // namespace lh
