#pragma once

// What the rules of the obstacle kinds share: where they write themselves on the board, how they redraw and animate
// their cells, and how a kind that shows its own collection sends its pieces to their goal.

#include <string>

#include "platform/core/callback.h"
#include "platform/core/ref.h"
#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

class GameArea;
class GameLogic;
class Node;

namespace obstacles {

/// The level controller that plays this board, or null on a board that plays without one.
GameLogic* ControllerOf(const GameArea& area);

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

/// A piece of an obstacle that shows its own collection has left the board: it is counted for the curtain that
/// wants it, or for the level's target, and flies there from the cell. False when nothing wanted it.
bool CollectPiece(const GameArea& area, Position from, GameElements kind, float delay = -1);

}  // namespace obstacles
}  // namespace lh
