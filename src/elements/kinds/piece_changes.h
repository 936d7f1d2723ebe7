#pragma once

// What the obstacles that change or drop pieces on the board share (a fridge cages them, a fruit box turns them into
// fruit, a basket paints them, a chocolate breaks onto them): which pieces they may take, how the level's stream picks
// among them, and how the taken cells wait for their flights.

#include <string>
#include <vector>

#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

class GameArea;
class GameBlock;

namespace obstacles {

/// The piece of the cell, or null.
GameBlock* TileAt(const GameArea& area, Position cell);
/// Whether the cell holds a plain piece that may be picked up there, and no flight is bound for it.
bool IsFreePlainPiece(const GameArea& area, Position cell);
/// The free plain pieces of one row of the used rectangle, left to right.
std::vector<Position> FreePlainPiecesInRow(const GameArea& area, int y);
/// Takes a candidate drawn from the level's stream out of the list; the list must not be empty.
Position TakeRandom(GameArea& area, std::vector<Position>& candidates);

/// A flight is on its way to the cell: the cell takes no hit and no turn until every flight of the board is down.
void LockForFlight(GameArea& area, Position cell);
/// The same for the piece of the cell, which neither moves nor changes colour until the flight lands.
void LockForFlight(GameArea& area, Position cell, GameBlock& tile);
/// One flight has landed; the waiting cells are freed together with the last.
void LandFlight(GameArea& area);
/// A piece that is changed into something else pays the festival coin and the snow that it carried.
void PayCarriedMarks(GameArea& area, Position cell, GameBlock& tile);

}  // namespace obstacles
}  // namespace lh
