#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "platform/core/json_record.h"
#include "platform/core/ordered_map.h"

// Records that give a list, a dictionary or a grid a fixed JSON shape. Level files, the animation database and saved
// data all hold them, so the shapes must not change.

namespace lh {
namespace detail {

/// Pairs keys and values up to the shorter list. A repeated key throws, and leaves the pairs before it in the map.
template <class TKey, class TValue>
void FillFromPairs(OrderedMap<TKey, TValue>& map, std::vector<TKey> keys, std::vector<TValue> values) {
  map.clear();
  for (size_t index = 0; index < std::min(keys.size(), values.size()); ++index) {
    if (!map.TryAdd(keys[index], std::move(values[index]))) {
      throw JsonError("a dictionary holds the same key twice");
    }
  }
}

}  // namespace detail

/// A list, as {"values": [...]}.
template <class T>
struct JsonTemplate {
  std::vector<T> values;
  LH_JSON_FIELDS(values);
};

/// A dictionary that is stored as {"keys": [...], "values": [...]}, in its own order.
template <class TKey, class TValue = void>
class Serialization {
 public:
  void DescribeJson(JsonFields& fields) { fields.Add("keys", m_keys).Add("values", m_values); }

  void OnBeforeSerialize() {
    m_keys = target.Keys();
    m_values = target.Values();
  }

  void OnAfterDeserialize() { detail::FillFromPairs(target, std::move(m_keys), std::move(m_values)); }

  OrderedMap<TKey, TValue> target;

 private:
  std::vector<TKey> m_keys;
  std::vector<TValue> m_values;
};

/// With one type it is a list, as {"target": [...]}.
template <class T>
class Serialization<T, void> {
 public:
  std::vector<T> target;
  LH_JSON_FIELDS(target);
};

/// Stored like the two-type `Serialization`, but is itself the dictionary.
template <class TKey, class TValue>
class SerializableDictionary : public OrderedMap<TKey, TValue> {
 public:
  using OrderedMap<TKey, TValue>::OrderedMap;

  void DescribeJson(JsonFields& fields) { fields.Add("keys", m_keys).Add("values", m_values); }

  void OnBeforeSerialize() {
    m_keys = this->Keys();
    m_values = this->Values();
  }

  void OnAfterDeserialize() { detail::FillFromPairs(*this, std::move(m_keys), std::move(m_values)); }

 private:
  std::vector<TKey> m_keys;
  std::vector<TValue> m_values;
};

/// A grid of a fixed size: `grid(row, col)`. A cell outside it throws `std::out_of_range`.
template <class T>
class Array2D {
 public:
  Array2D(int rows, int cols)
      : m_rows(std::max(rows, 0)), m_cols(std::max(cols, 0)), m_cells(static_cast<size_t>(m_rows) * m_cols) {}

  int Rows() const { return m_rows; }
  int Cols() const { return m_cols; }
  bool Contains(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }

  decltype(auto) operator()(int row, int col) { return m_cells[IndexOf(row, col)]; }
  decltype(auto) operator()(int row, int col) const { return m_cells[IndexOf(row, col)]; }

 private:
  size_t IndexOf(int row, int col) const {
    if (!Contains(row, col)) {
      throw std::out_of_range("a cell outside the grid");
    }
    return static_cast<size_t>(row) * m_cols + col;
  }

  int m_rows;
  int m_cols;
  std::vector<T> m_cells;
};

/// A grid, as {"row": 2, "col": 3, "values": [...]} with one row after another. Reading fills the grid that the
/// constructor made and never resizes it: a stored grid may be smaller, but a larger one throws `JsonError`.
template <class T>
class SerializationArray {
 public:
  SerializationArray(int row, int col) : target(row, col), m_row(row), m_col(col) {}

  void DescribeJson(JsonFields& fields) { fields.Add("row", m_row).Add("col", m_col).Add("values", m_values); }

  void OnBeforeSerialize() {
    m_values.clear();
    ForEachCell([this](int row, int col) { m_values.push_back(target(row, col)); });
  }

  void OnAfterDeserialize() {
    if (m_row < 1 || m_col < 1) {
      return;
    }
    if (!target.Contains(m_row - 1, m_col - 1) || m_values.size() < static_cast<size_t>(m_row) * m_col) {
      throw JsonError("a grid is too large, or has too few values");
    }
    ForEachCell([this](int row, int col) { target(row, col) = std::move(m_values[row * m_col + col]); });
    m_values.clear();
  }

  Array2D<T> target;

 private:
  template <class Visit>
  void ForEachCell(Visit visit) const {
    for (int row = 0; row < m_row && m_col > 0; ++row) {
      for (int col = 0; col < m_col; ++col) {
        visit(row, col);
      }
    }
  }

  int m_row;
  int m_col;
  std::vector<T> m_values;
};

/// One row of a `ListIntArray`, as {"target": [...]}.
struct IntArray {
  std::vector<int> target;
  LH_JSON_FIELDS(target);
};

using ListInt = Serialization<int>;
using ListIntArray = Serialization<IntArray>;

}  // namespace lh
