#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/log.h"

namespace lh {

/// A list of listeners, called in the order they were added. Raising walks a snapshot: listeners added or removed on
/// the way count from the next time, except that one whose owner is gone is never called. A listener may destroy the
/// event itself.
template <class... Args>
class Event {
 public:
  using Listener = Callback<void(Args...)>;

  void Add(Listener listener) {
    std::erase_if(m_listeners, [](const Listener& other) { return !other; });
    m_listeners.push_back(std::move(listener));
  }

  template <class Owner, class F>
  void Add(const Owner& owner, F function) {
    Add(Listener(owner, std::move(function)));
  }

  /// Removes the latest listener equal to this one.
  void Remove(const Listener& listener) {
    const auto found = std::find(m_listeners.rbegin(), m_listeners.rend(), listener);
    if (found != m_listeners.rend()) {
      m_listeners.erase(std::next(found).base());
    }
  }

  template <class Owner, class Method>
  void Remove(const Owner& owner, Method method) {
    Remove(Listener(owner, method));
  }

  void Clear() { m_listeners.clear(); }

  bool Contains(const Listener& listener) const {
    return listener && std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
  }

  bool IsEmpty() const {
    return std::none_of(m_listeners.begin(), m_listeners.end(), [](const Listener& l) { return static_cast<bool>(l); });
  }

  /// An exception from a listener ends the walk and reaches the caller.
  void Raise(Args... args) const {
    for (const Listener& listener : std::vector<Listener>(m_listeners)) {
      listener(args...);
    }
  }

  /// For the engine's calls into the game: an exception is logged, and the other listeners still run.
  void RaiseGuarded(Args... args) const {
    for (const Listener& listener : std::vector<Listener>(m_listeners)) {
      Guarded("Event listener", [&] { listener(args...); });
    }
  }

 private:
  std::vector<Listener> m_listeners;
};

}  // namespace lh
