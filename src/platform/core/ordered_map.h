#pragma once

#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lh {
namespace detail {

/// Lets text keys be looked up by `string_view`.
template <class K>
struct KeyHash : std::hash<K> {
  using View = const K&;
};

template <>
struct KeyHash<std::string> : std::hash<std::string_view> {
  using is_transparent = void;
  using View = std::string_view;
};

/// Walks a list of pointers by index, so that it never leaves the list however that changes.
template <class Entry, class List>
class OrderIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using difference_type = std::ptrdiff_t;
  using value_type = std::remove_const_t<Entry>;

  OrderIterator() = default;
  OrderIterator(const List& list, size_t index) : m_list(&list), m_index(index) {}

  Entry& operator*() const { return *(*m_list)[m_index]; }
  Entry* operator->() const { return &**this; }
  OrderIterator& operator++() {
    ++m_index;
    return *this;
  }
  OrderIterator operator++(int) { return {*m_list, m_index++}; }
  bool operator==(const OrderIterator& other) const { return Place() == other.Place(); }

 private:
  size_t Place() const { return m_list ? std::min(m_index, m_list->size()) : 0; }

  const List* m_list = nullptr;
  size_t m_index = 0;
};

}  // namespace detail

/// A hash map that is walked in the order in which its keys were added. A reference to a value lasts until that key is
/// removed. Removing takes linear time, and makes a walk in progress skip an entry: walk `Keys()` to remove on the way.
template <class K, class V>
class OrderedMap {
  using KeyView = typename detail::KeyHash<K>::View;
  using Order = std::vector<std::pair<const K, V>*>;

 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using iterator = detail::OrderIterator<value_type, Order>;
  using const_iterator = detail::OrderIterator<const value_type, Order>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) { AddAll(entries); }
  OrderedMap(const OrderedMap& other) { AddAll(other); }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap other) noexcept {
    m_entries.swap(other.m_entries);
    m_order.swap(other.m_order);
    return *this;
  }

  /// Adds a default value for a new key.
  V& operator[](const K& key) { return Emplace(key).first->second; }

  /// Returns false, and changes nothing, when the key is there already.
  bool TryAdd(const K& key, V value) { return Emplace(key, std::move(value)).second; }

  /// Null when the key is absent.
  V* Find(KeyView key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
  const V* Find(KeyView key) const {
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
  }

  /// Throws `std::out_of_range` when the key is absent.
  V& At(const K& key) { return m_entries.at(key); }
  const V& At(const K& key) const { return m_entries.at(key); }

  V GetOr(KeyView key, V fallback = V()) const {
    const V* value = Find(key);
    return value ? *value : fallback;
  }

  bool Contains(KeyView key) const { return Find(key) != nullptr; }

  /// Returns whether the key was there.
  bool Remove(KeyView key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
      return false;
    }
    std::erase(m_order, &*found);
    // The value dies only once the map is whole again, as its destructor may come back here.
    m_entries.extract(found);
    return true;
  }

  std::vector<K> Keys() const { return Snapshot<K>(&value_type::first); }
  std::vector<V> Values() const { return Snapshot<V>(&value_type::second); }

  void clear() { *this = OrderedMap(); }
  size_t size() const { return m_order.size(); }
  bool empty() const { return m_order.empty(); }
  iterator begin() { return {m_order, 0}; }
  iterator end() { return {m_order, size()}; }
  const_iterator begin() const { return {m_order, 0}; }
  const_iterator end() const { return {m_order, size()}; }

  /// The order does not count.
  bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }

 private:
  template <class... Args>
  auto Emplace(const K& key, Args&&... args) {
    const auto result = m_entries.try_emplace(key, std::forward<Args>(args)...);
    if (result.second) {
      m_order.push_back(&*result.first);
    }
    return result;
  }

  template <class Entries>
  void AddAll(const Entries& entries) {
    for (const auto& [key, value] : entries) {
      Emplace(key, value);
    }
  }

  template <class T, class Member>
  std::vector<T> Snapshot(Member member) const {
    std::vector<T> result;
    result.reserve(size());
    for (const value_type* entry : m_order) {
      result.push_back(entry->*member);
    }
    return result;
  }

  std::unordered_map<K, V, detail::KeyHash<K>, std::equal_to<>> m_entries;
  Order m_order;
};

}  // namespace lh
