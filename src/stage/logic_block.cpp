/*
 * Decides whether a tile may fall, be picked up or be recoloured, and resets a tile to its free
 * state. Each decision joins the tile's own state and flags with what the board holds at the given
 * cell. `area` must therefore be set before asking.
 */
#include "stage/logic_block.h"

#include "board/first_grid_element.h"
#include "board/game_area.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using GameElements::ChocolateMedium, GameElements::Curtain, GameElements::Flower, GameElements::Foam,
    GameElements::GlassBox, GameElements::HardTiles, GameElements::Stone;

// Cell elements under which a tile cannot be picked up, or cannot change colour.
constexpr GameElements kSelectBlockers[] = {Foam, HardTiles, Curtain, GameElements::Cage, ChocolateMedium};
constexpr GameElements kColorBlockers[] = {Foam, HardTiles, Curtain, Stone, GlassBox, Flower};

template <const auto& Kinds>
bool HasAny(const GameArea& board, int x, int y) {
  return FirstGridElement<Kinds>(board, x, y) != GameElements::None;
}

bool UnderGrass(const GameArea& board, int x, int y) {
  return board.GrowGrasses.InRange(x, y);
}

}  // namespace

// The kind is stored first because `RefreshPrefab` takes no argument, so an override finds the new
// kind in `element`.
void LogicBlock::SetElement(GameElements value, bool refresh) {
  element = value;
  if (refresh) {
    RefreshPrefab();
  }
}

bool LogicBlock::IsDroping() const {
  return m_state == BlockState::Moving || m_state == BlockState::MovingEnd || m_state == BlockState::Generate;
}

bool LogicBlock::IsDropDownAble(int x, int y) const {
  if (area->Curtains.InRange(x, y) || UnderGrass(*area, x, y) || area->HasGridElement(x, y, GameElements::Cage) ||
      !canMove) {
    return false;
  }
  // `MovingEnd` passes too, so a tile ending one fall can start another without returning to
  // `Normal`.
  return m_state == BlockState::Normal || m_state == BlockState::MovingEnd;
}

bool LogicBlock::SelectAble(int x, int y) const {
  if (HasAny<kSelectBlockers>(*area, x, y) || UnderGrass(*area, x, y)) {
    return false;
  }
  // Stricter than falling: a tile in `MovingEnd` is refused.
  return canMove && GameUitil::CanExchange(element) && m_state == BlockState::Normal;
}

// Neither `canMove`, grass nor a cage counts here, so a caged tile can still change colour.
bool LogicBlock::ColorAble(int x, int y) const {
  if (HasAny<kColorBlockers>(*area, x, y)) {
    return false;
  }
  const bool still = m_state == BlockState::Normal || m_state == BlockState::MovingEnd;
  return still && canColor;
}

void LogicBlock::MakeFree() {
  m_state = BlockState::Normal;
  hp = 1;
  color = TBlockColor::None;
  element = GameElements::None;
  hitBy = HitType::None;
  targetY = -1;
  dropingStartTime = 0;
  x_move = 0;
  y_move = 0;
  fixedColor = false;
  // A newly constructed tile has both flags false, while a freed one has both true.
  canMove = true;
  canColor = true;
  droppingFrom = Position::UnAvailablePos;
}

}  // namespace lh
