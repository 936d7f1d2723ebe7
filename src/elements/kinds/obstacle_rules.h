#pragma once

// What the rules of the obstacle kinds share about their board: the layers that they write themselves into, the checks
// of level editing, how they redraw and animate their cells, and how a kind that shows its own collection sends its
// pieces to their goal.

#include <optional>
#include <string>
#include <vector>

#include "level/collect_look.h"
#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "stage/board_enums.h"
#include "stage/position.h"
#include "stage/records/footprint.h"

namespace lh {

class GameArea;
class GameLogic;
class Node;
struct GridData;

namespace obstacles {

/// The level controller that plays this board, or null on a board that plays without one.
GameLogic* ControllerOf(const GameArea& area);

/// The kind's layer of the cell; null off the board, in a hole, or for a kind that this stage gives no layer.
GridData* LayerAt(GameArea& area, Position cell, GameElements kind);

enum class Overwrite { Always, UnlessHeld };

/// Writes the kind with its hit points into its layer of the anchor cell (colour `None`). With `UnlessHeld` a layer
/// that holds the kind already, as a level file may have it, is left as it is.
void WriteKind(GameArea& area, Position anchor, GameElements kind, int hp, Overwrite overwrite);
/// Empties the kind's layer of the anchor cell.
void ClearKind(GameArea& area, Position anchor, GameElements kind);
/// Draws the cell again from its layers.
void RedrawCell(const GameArea& area, Position cell);
/// The object of the view that draws the kind's layer at the cell; empty without views.
Ref<Node> ViewObject(const GameArea& area, Position cell, GameElements kind);

/// Plays the named animation of the database on the object, then `then`; at once when either is missing.
void PlayThen(const std::string& animation, Ref<Node> object, Action then, const std::string& sound = {});

/// Plays the named particle effect on the board's effect layer at a world position, scaled as the board's effects are.
void PlayBoardEffect(const GameArea& area, const std::string& name, DVec3 world, const std::string& sound = {});
/// The same at a position of the board's effect layer.
void PlayBoardEffectAt(const GameArea& area, const std::string& name, Vec3 local, const std::string& sound = {});
/// The world centre of the block of cells with `anchor` at its top left.
DVec3 BlockCentre(const GameArea& area, Position anchor, int columns, int rows);
/// Where the named part of the view of the kind's layer at the cell stands; the view itself where it lacks the part or
/// none is named, and the cell's centre without a view.
Vec3 PartPosition(const GameArea& area, Position cell, GameElements kind, const std::string& part);
/// Flies the sprite by the named flight, from a point of the board to the centre of a cell, and calls `onLanded` when
/// it is down.
void FlyPicture(const GameArea& area, const std::string& flight, const std::string& sprite, Vec3 from, Position to,
                Action onLanded = {});

/// Plays the board effect at the centre of the two by two cells from the anchor.
void PlayEffectOverSquare(const GameArea& area, const std::string& effect, Position anchor,
                          const std::string& sound = {});
/// Plays the sound in the first art set only; the other set's obstacles are quiet there.
void PlayFirstSetSound(const std::string& sound);

/// A cell of the board that is no hole.
bool IsBoardCell(const GameArea& area, Position cell);
/// Level editing: whether every cell is a board cell over which `taken` finds no obstacle of the kind yet.
template <class List>
bool CellsFree(const GameArea& area, const std::vector<Position>& cells, const List& taken) {
  for (const Position cell : cells) {
    if (!IsBoardCell(area, cell) || taken.InRange(cell.x, cell.y)) {
      return false;
    }
  }
  return true;
}
/// The same for the two by two cells from the top left.
template <class List>
bool FitsSquare(const GameArea& area, Position topLeft, const List& taken) {
  return CellsFree(area, BlockOfCells(topLeft, 2, 2), taken);
}

/// Counts a unit that leaves the board at the cell, and flies it as the collect flights do; whether a target wanted
/// it.
bool CountUnit(Position cell, GameElements element, TBlockColor color);
/// Counts a unit of a kind that shows its own collect, and moves the stage's goal on when the stage's target took
/// it. A curtain that wants the unit takes it first, and then the stage's goal stays as it was.
bool CountShownUnit(GameArea& area, Position cell, GameElements element);
/// Level editing of an obstacle over two by two cells: puts it at (x, y) with those hit points, unless a cell is
/// missing or lies in an obstacle of `taken`.
template <class Record, class List>
bool PlaceSquare(const GameArea& area, Record& record, Position at, int hitPoints, const List& taken) {
  if (!FitsSquare(area, at, taken)) {
    return false;
  }
  record.point = at;
  record.hp = hitPoints;
  return true;
}

/// One hit off an obstacle that keeps its hit points in its anchor's layer. With the last the layer shows none left,
/// while the obstacle stays until the hit ends; the cell redraws. False, and nothing changes, when none were left.
bool LoseHitPoint(GameArea& area, Position anchor, GameElements kind, int& hp);

/// A piece of an obstacle that shows its own collection has left the board: it is counted for the curtain that
/// wants it, or for the level's target, and flies there from the cell. False when nothing wanted it.
bool CollectPiece(const GameArea& area, Position from, GameElements kind, float delay = -1);
/// The same with the kind's own look of the flight.
bool CollectPiece(const GameArea& area, Position from, GameElements kind, const CollectLook& look, float delay = -1);

/// A copy of the kind's own view plays the named flight from where the kind stood, and goes when it ends: how an
/// obstacle that nothing collects leaves the board.
void PlayHide(GameElements kind, const std::string& agileName, Vec3 from, std::string sound = {});

}  // namespace obstacles
}  // namespace lh
