#pragma once

#include <memory>
#include <vector>

#include "framework/serialization.h"
#include "stage/position.h"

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

/// What every list of obstacles answers about its cells. `Self` names its list with `Items()`, and each item its cells
/// with `Cells()`. A kind's own rules hide the hooks below with its own.
template <class Self, class Item>
class ObstacleList {
 public:
  /// Whether one of the obstacles covers the cell.
  bool InRange(int x, int y) const { return GetBlock(x, y) != nullptr; }

  /// The obstacle that covers the cell, or null.
  std::shared_ptr<Item> GetBlock(int x, int y) const {
    for (const auto& item : static_cast<const Self*>(this)->Items()) {
      for (const Position cell : item->Cells()) {
        if (cell == Position(x, y)) {
          return item;
        }
      }
    }
    return nullptr;
  }

  /// Each obstacle writes itself into the layers of its cells, in list order.
  void InitData() {
    for (const auto& item : static_cast<const Self*>(this)->Items()) {
      if constexpr (requires { item->InitBlock(); }) {
        item->InitBlock();
      }
    }
  }
  /// The hit goes to the obstacle that covers the cell.
  template <class... Details>
  void EatBlockStart(int x, int y, const Details&... details) {
    const std::shared_ptr<Item> item = GetBlock(x, y);
    if constexpr (requires { item->EatBlockStart(details...); }) {
      if (item) {
        item->EatBlockStart(details...);
      }
    }
  }
  // TODO(elements): each kind's own end of a hit.
  void EatBlockEnd(int /*x*/, int /*y*/) {}
};

}  // namespace lh
