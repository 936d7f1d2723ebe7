#pragma once

#include <string>

#include "platform/core/enum_names.h"
#include "platform/core/ref.h"
#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

class GameArea;

/// Where a tile is in its life on the board. The board's frame loop moves tiles between these.
LH_ENUM(BlockState, Normal, Moving, MovingEnd, Eating, Generate, Destorying, Destory, Swaping);

/// The logical half of a tile: its kind, colour, hit points, state and fall bookkeeping. The view operations do
/// nothing here; `GameBlock` draws. Nothing creates a bare `LogicBlock`, but a board without views (the automatic
/// tester's) uses tiles whose view operations are never reached.
class LogicBlock : public Tracked {
 public:
  LogicBlock() = default;

  BlockState curState() const { return m_state; }
  void curState(BlockState state) { m_state = state; }
  GameElements Element() const { return element; }

  /// With `refresh`, the view is rebuilt for the new kind.
  void SetElement(GameElements value, bool refresh);

  bool IsEating() const { return m_state == BlockState::Eating; }
  bool IsSwaping() const { return m_state == BlockState::Swaping; }
  bool IsDroping() const;
  bool MoveAble() const { return canMove; }

  // The cell is the tile's own; the tile does not know where it stands.
  bool IsDropDownAble(int x, int y) const;
  bool SelectAble(int x, int y) const;
  bool ColorAble(int x, int y) const;

  virtual void PlayAnimation(const std::string& /*animName*/) {}
  virtual void RefreshBlockSprite() {}
  virtual void RefreshOrder(int /*plus*/) {}
  virtual void SetEatEffect() {}
  virtual void SetSortOrder(int /*order*/) {}
  virtual void SetIcon(const std::string& /*icon*/) {}
  virtual void EmitAttachedParticle() {}
  virtual void SetVisible(bool /*val*/) {}
  virtual void SetTransPosition(float /*x*/, float /*y*/, float /*z*/) {}
  virtual void SetTransScale(float /*x*/, float /*y*/, float /*z*/) {}
  virtual void SetTransRotation(float /*x*/, float /*y*/, float /*z*/) {}
  virtual void StopAnim() {}
  /// Back to the state of a free tile; `area`, `eatDuration` and `hasBeenCollected` stay.
  virtual void MakeFree();
  virtual void MakeActive() {}
  virtual void Eat() { m_state = BlockState::Eating; }
  virtual void SetMoveAble(bool value) { canMove = value; }
  virtual void SetColorAble(bool value) { canColor = value; }
  virtual void RefreshPrefab() {}

  /// The board that uses the tile; a tile can be moved to another board.
  GameArea* area = nullptr;
  BlockState m_state = BlockState::Normal;
  bool canMove = false;
  bool canColor = false;
  TBlockColor color = TBlockColor::None;
  GameElements element = GameElements::None;
  HitType hitBy = HitType::None;
  /// The row from which a falling tile is drawn; -1: always.
  int targetY = 0;
  int hp = 1;
  /// How long its eat lasts; for a tile in `Generate`, also how long it waits before falling.
  float eatDuration = 0;
  Position droppingFrom;
  float dropingStartTime = 0;
  /// The view's offset from its cell during a fall, in drawing units.
  int x_move = 0;
  int y_move = 0;
  bool hasBeenCollected = false;
  /// The level gave the colour; it is never redrawn.
  bool fixedColor = false;
};

}  // namespace lh
