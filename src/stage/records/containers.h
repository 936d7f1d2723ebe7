#pragma once

#include <memory>
#include <vector>

#include "framework/serialization.h"

// Obstacles are held by identity, since effects outlive their removal from the board. A copy of a container still has
// records of its own: a board plays on copies, and leaves the loaded stage as it was. No record is ever null.

namespace lh {

/// A list of obstacles, stored as an array.
template <class T>
class RecordList : public std::vector<std::shared_ptr<T>> {
 public:
  RecordList() = default;
  RecordList(const RecordList& other) : std::vector<std::shared_ptr<T>>() {
    for (const auto& record : other) {
      Add(*record);
    }
  }
  RecordList(RecordList&&) noexcept = default;
  RecordList& operator=(RecordList other) noexcept {
    this->swap(other);
    return *this;
  }

  T& Add(T record = {}) { return *this->emplace_back(std::make_shared<T>(std::move(record))); }
};

template <class T>
struct JsonCodec<RecordList<T>> : detail::ListWriter<RecordList<T>> {
  static void Read(const Json& json, RecordList<T>& list) {
    list.clear();
    for (size_t index = 0; index < detail::ArraySize(json); ++index) {
      detail::ReadElement(json, index, detail::JsonTarget(list.Add()));
    }
  }
};

/// Obstacles by the grid id of their cell, in `target`.
template <class T>
class RecordsByCell : public Serialization<int, std::shared_ptr<T>> {
  using Base = Serialization<int, std::shared_ptr<T>>;

 public:
  RecordsByCell() = default;
  RecordsByCell(const RecordsByCell& other) : Base() {
    for (const auto& [gridId, record] : other.target) {
      Set(gridId, *record);
    }
  }
  RecordsByCell(RecordsByCell&&) noexcept = default;
  RecordsByCell& operator=(RecordsByCell other) noexcept {
    this->target = std::move(other.target);
    return *this;
  }

  T& Set(int gridId, T record = {}) { return *(this->target[gridId] = std::make_shared<T>(std::move(record))); }

  void OnAfterDeserialize() {
    Base::OnAfterDeserialize();
    for (auto& [gridId, record] : this->target) {
      if (!record) {
        record = std::make_shared<T>();
      }
    }
  }
};

}  // namespace lh
