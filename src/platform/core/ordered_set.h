#pragma once

#include <unordered_set>

#include "platform/core/ordered_map.h"

namespace lh {

/// A hash set that is walked in the order in which its items were added. To change it on the way, walk a copy of
/// `Items()`.
template <class T>
class OrderedSet {
 public:
  using value_type = T;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<T> items) {
    for (const T& item : items) {
      Add(item);
    }
  }

  /// Returns whether the item is new.
  bool Add(const T& item) {
    const bool is_new = m_members.insert(item).second;
    if (is_new) {
      m_items.push_back(item);
    }
    return is_new;
  }

  /// Returns whether the item was there.
  bool Remove(T item) { return m_members.erase(item) > 0 && std::erase(m_items, item) > 0; }

  bool Contains(typename detail::KeyHash<T>::View item) const { return m_members.contains(item); }
  const std::vector<T>& Items() const { return m_items; }

  void clear() { *this = OrderedSet(); }
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  std::unordered_set<T, detail::KeyHash<T>, std::equal_to<>> m_members;
  std::vector<T> m_items;
};

}  // namespace lh
