#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/serialization.h"
#include "stage/position.h"

// Obstacles are held by identity, since effects outlive their removal from the board. A copy of a container still has
// records of its own: a board plays on copies, and leaves the loaded stage as it was. No record is ever null.

namespace lh {

class GameArea;

/// Level editing: draws a cell again after an obstacle was placed on it (elements/kinds).
void RedrawEditedCell(GameArea& area, Position cell);

/// Level editing: what placing an obstacle does to one of its kind already anchored at the same cell.
enum class OnSameAnchor { Keep, Replace, Refuse };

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

/// What every list of obstacles answers about its cells, and how it hands the board's calls on to the obstacle that
/// covers a cell. `Self` names its list with `Items()`, and each item its cells with `Cells()`.
///
/// An obstacle takes part in what it defines, with the board first: `InitBlock(GameArea&)` writes it into its cell
/// layers as a play is set up; `EatBlockStart(GameArea&, details...)` and `EatBlockEnd(GameArea&)` are the start and
/// the end of a hit's eat time; after the end, one whose `IsUsedUp()` answers true leaves the list (before its end,
/// when the kind declares `kLeavesBeforeItsEnd`). An obstacle that finds the board in play itself takes the same calls
/// without it. A kind whose list needs more hides these with its own.
template <class Self, class Item>
class ObstacleList {
 public:
  ObstacleList() = default;
  // A copy belongs to no board until it is set up.
  ObstacleList(const ObstacleList& /*other*/) {}
  ObstacleList& operator=(const ObstacleList& /*other*/) {
    m_area = nullptr;
    m_place = nullptr;
    m_destroy = nullptr;
    return *this;
  }

  /// Whether one of the obstacles covers the cell.
  bool InRange(int x, int y) const { return GetBlock(x, y) != nullptr; }

  /// The first obstacle in the list that covers the cell, or null.
  std::shared_ptr<Item> GetBlock(int x, int y) const {
    for (const auto& item : Derived().Items()) {
      for (const Position cell : item->Cells()) {
        if (cell == Position(x, y)) {
          return item;
        }
      }
    }
    return nullptr;
  }

  /// Binds the list to the board that plays it, and lets each obstacle write itself into the cells, in list order.
  void InitData(GameArea& area) {
    m_area = &area;
    m_place = &PlaceOnBoard;
    m_destroy = &DestroyOnBoard;
    for (const auto& item : Snapshot()) {
      if constexpr (requires { item->InitBlock(area); }) {
        item->InitBlock(area);
      } else if constexpr (requires { item->InitBlock(); }) {
        item->InitBlock();
      }
    }
  }

  template <class... Details>
  void EatBlockStart(int x, int y, const Details&... details) {
    const std::shared_ptr<Item> item = GetBlock(x, y);
    if constexpr (requires { item->EatBlockStart(*m_area, details...); }) {
      if (item && m_area) {
        item->EatBlockStart(*m_area, details...);
      }
    } else if constexpr (requires { item->EatBlockStart(details...); }) {
      if (item) {
        item->EatBlockStart(details...);
      }
    }
  }

  void EatBlockEnd(int x, int y) {
    const std::shared_ptr<Item> item = GetBlock(x, y);
    if (!item || !m_area) {
      return;
    }
    // A kind that changes the cells it leaves (ice, foam) must be out of the list before it does.
    if constexpr (requires { Item::kLeavesBeforeItsEnd; }) {
      if (item->IsUsedUp()) {
        Remove(item);
      }
    }
    if constexpr (requires { item->EatBlockEnd(*m_area); }) {
      item->EatBlockEnd(*m_area);
    } else if constexpr (requires { item->EatBlockEnd(); }) {
      item->EatBlockEnd();
    }
    if constexpr (requires { item->IsUsedUp(); }) {
      if (item->IsUsedUp()) {
        Remove(item);
      }
    }
  }

  /// The board that plays the list; null for a stage's own.
  GameArea* Board() const { return m_area; }

  // Level editing, on a stage's own list as on a board's. On a board the obstacle is written into its cells and
  // drawn; a stage's list only holds the records.

  /// Appends a copy of the obstacle. A kind that says so in `kOnSameAnchor` first takes out one anchored at the
  /// same cell, or keeps it and refuses the copy.
  void AddBlock(const Item& item) {
    if constexpr (requires { Item::kOnSameAnchor; }) {
      const std::shared_ptr<Item> held = AnchoredAt(AnchorOf(item));
      if (held && Item::kOnSameAnchor == OnSameAnchor::Refuse) {
        return;
      }
      if (held && Item::kOnSameAnchor == OnSameAnchor::Replace) {
        Remove(held);
      }
    }
    Item& added = List().Add(item);
    if (m_place) {
      m_place(*m_area, added);
    }
  }

  /// Destroys the first obstacle over the cell (at it, for a kind edited by its anchor) and takes it out.
  void DestroyBlock(int x, int y) {
    const std::shared_ptr<Item> item = EditedAt(Position(x, y));
    if (!item) {
      return;
    }
    Remove(item);
    if (m_destroy) {
      m_destroy(*m_area, *item);
    }
  }

  void ClearBlocks() { List().clear(); }

 protected:
  /// Takes the obstacle out of the list, if it is still there.
  void Remove(const std::shared_ptr<Item>& item) { std::erase(List(), item); }
  /// The list as it is now, to walk while obstacles leave it.
  std::vector<std::shared_ptr<Item>> Snapshot() const { return {Derived().Items().begin(), Derived().Items().end()}; }

 private:
  using BoardEdit = void (*)(GameArea& area, Item& item);

  // What editing does on a board. Only a list set up on a board takes them in, so a stage's list, as the level
  // compiler holds it, needs nothing of the rules.
  static void PlaceOnBoard(GameArea& area, Item& item) {
    if constexpr (requires { item.InitBlock(area); }) {
      item.InitBlock(area);
    } else if constexpr (requires { item.InitBlock(); }) {
      item.InitBlock();
    }
    RedrawEditedCell(area, AnchorOf(item));
  }
  static void DestroyOnBoard(GameArea& area, Item& item) {
    if constexpr (requires { item.DestroyBlock(area); }) {
      item.DestroyBlock(area);
    } else if constexpr (requires { item.DestoryBlock(area); }) {
      item.DestoryBlock(area);
    } else if constexpr (requires { item.DestroyBlock(); }) {
      item.DestroyBlock();
    }
  }

  static Position AnchorOf(const Item& item) {
    if constexpr (requires { item.pointStart; }) {
      return item.pointStart;
    } else {
      return item.point;
    }
  }
  std::shared_ptr<Item> AnchoredAt(Position cell) const {
    for (const auto& item : Derived().Items()) {
      if (AnchorOf(*item) == cell) {
        return item;
      }
    }
    return nullptr;
  }
  std::shared_ptr<Item> EditedAt(Position cell) const {
    if constexpr (requires { Item::kEditedAtAnchor; }) {
      return AnchoredAt(cell);
    } else {
      return Derived().GetBlock(cell.x, cell.y);
    }
  }

  const Self& Derived() const { return static_cast<const Self&>(*this); }
  // The derived list is as writable as this one: its `Items` only hands out the const view.
  RecordList<Item>& List() { return const_cast<RecordList<Item>&>(Derived().Items()); }

  GameArea* m_area = nullptr;
  BoardEdit m_place = nullptr;
  BoardEdit m_destroy = nullptr;
};

}  // namespace lh
