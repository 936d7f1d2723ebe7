#pragma once

#include <vector>

#include "board/game_area.h"
#include "platform/core/callback.h"
#include "platform/core/ref.h"
#include "stage/board_enums.h"
#include "stage/game_block.h"
#include "stage/position.h"

namespace lh {

/// One pending hit of a cell: what it eats (a tile, or an element of the cell's layers), how it is hit, when its
/// eat starts and ends, and what runs after it. Items are pooled and lent by the board:
///
///     area.EatBlock(x, y)->HitBy(HitType::Bomb)->Dely(0.2f)->Start();
///
/// `EatBlock` picks what the hit meets, the setters describe the hit and `Start` queues it on one of the cell's two
/// eat stacks, or gives it straight back to the pool when the hit is refused. The item must not be touched after
/// `Start`: it may be free again, or lent to the next hit. The board's frame runs its start and end phases later.
class GameArea::GridEatingItem {
 public:
  using Completion = Callback<void(GridEatingItem*)>;

  /// Ready for a hit on an element of the cell; the length of the eat follows from the element's hit points.
  GridEatingItem* SetEatingItem(Position pos, GameElements element);
  /// Ready for a hit on a tile.
  GridEatingItem* SetEatingItem(Position pos, GameBlock* block);
  /// As freshly prepared, for no cell.
  void Reset();

  // The description of the hit, each setter returning the item.
  GridEatingItem* HitBy(HitType hitType);
  GridEatingItem* Dely(float seconds);
  GridEatingItem* GenCarpet(bool value);
  GridEatingItem* ClearGrid(bool value);
  GridEatingItem* HitDir(TDirection dir);
  GridEatingItem* HitByColor(TBlockColor color);
  GridEatingItem* OnCompleteStart(Completion callback);
  GridEatingItem* OnCompleteEnd(Completion callback);

  HitType GetHitBy() const { return m_hitType; }
  TBlockColor GetHitByColor() const { return m_hitByColor; }
  GameElements GetElement() const { return m_element; }
  TDirection GetHitFromDir() const { return m_hitFromDir; }
  float EatStartTime() const { return m_startTime; }
  float EatDelay() const { return m_dely; }
  float AnimDruation() const { return m_animDuration; }
  /// The board time at which the eat ends (not a length).
  float EatDuration() const { return m_endTime; }
  /// Makes the end due at the next visit of the cell.
  void EatCompleteNow() { m_endTime = 0; }

  /// Times the hit and queues it, unless what it hits refuses it.
  void Start();
  void CompleteStart();
  void CompleteEnd();
  /// What follows when a start phase leaves the layer with `hp`.
  void GridEatStartTrigger(int hp);
  /// What follows when an end phase leaves the layer with `hp`.
  void GridEatEndTrigger(int hp);

  // What an eaten obstacle sets off, run by the board's frame at fixed moments of the eat.
  void ProcessBomb();
  void ProcessColorBottle();
  void ProcessUnderCreamCan();
  void ProcessSpBox();

  /// None for an item that eats nothing (which may still lay carpet).
  GameElements m_element = GameElements::None;
  /// Empty for an item that eats a cell layer.
  Ref<GameBlock> m_block;
  /// The cell; the anchor of an obstacle that covers several cells.
  Position position;
  HitType m_hitType = HitType::None;
  TDirection m_hitFromDir = TDirection::EDir_Up;
  TBlockColor m_hitByColor = TBlockColor::None;
  /// While it is queued, further hits on the same element of the cell are swallowed.
  bool m_processOnce = false;
  bool canSlantDrop = true;
  /// When the end phase is due; 0: at the next visit.
  float m_endTime = 0;
  float m_startTime = 0;
  /// When the start phase is due; -1 once it has run.
  float m_animStartTime = 0;
  float m_animDuration = 0;
  /// From `Start` to the start phase.
  float m_dely = 0;
  /// The hit lays carpet on the cell.
  bool needGenCarpet = false;
  /// A clearing hit: it passes several obstacles' colour and cover rules, ends right after its start phase and hits
  /// the cell once more when it ends.
  bool clearGrid = false;
  Completion m_onCompleteStart;
  Completion m_onCompleteEnd;

  /// The board that lent the item.
  GameArea* m_area = nullptr;

 private:
  void ResetFields(Position pos);
  /// The hit points that choose the length of a layer element's eat.
  int EatHp() const;
  /// The board that lent the item.
  GameArea& Area() const;

  /// The tile of the cell flies in a colour change, and takes no hit.
  bool IsInColorFlight() const;
  /// The rule of the layer element that the item hits.
  bool AcceptedByLayer() const;
  void PushOnLayerStack();
  /// Lays carpet where the hit asks for it; `anyCell`: on any cell of the board, else only on an empty one.
  void StartOnNothing(bool anyCell);
  void StartOnTile();
  /// The hit passes under the tile; the replacement is started in its place.
  void PassUnderTile();
  /// Lays the carpet that the item asks for when it eats nothing, and redraws it once the eat would be over.
  void LayCarpet();
};

/// The two eat stacks of a cell, one for hits on its tile and one for hits on its layers (multi-cell obstacles at
/// their anchor). Only the top of a stack is looked at, so the hit queued last is handled first.
class GameArea::GridEating {
 public:
  /// Last in, first out.
  class Stack {
   public:
    void Push(GridEatingItem* item) { m_items.push_back(item); }
    /// The top item, taken off; null when empty.
    GridEatingItem* Pop();
    /// The top item; null when empty.
    GridEatingItem* Peek() const { return m_items.empty() ? nullptr : m_items.back(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    /// Takes every item off, the top one first.
    std::vector<GridEatingItem*> TakeAll();

   private:
    std::vector<GridEatingItem*> m_items;
  };

  Stack blockEatings;
  Stack gridEatings;
};

inline GameArea::GridEatingItem* GameArea::GridEating::Stack::Pop() {
  if (m_items.empty()) {
    return nullptr;
  }
  GridEatingItem* top = m_items.back();
  m_items.pop_back();
  return top;
}

inline std::vector<GameArea::GridEatingItem*> GameArea::GridEating::Stack::TakeAll() {
  std::vector<GridEatingItem*> taken(m_items.rbegin(), m_items.rend());
  m_items.clear();
  return taken;
}

}  // namespace lh
