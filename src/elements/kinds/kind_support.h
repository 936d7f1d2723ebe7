#pragma once

// The kinds that find the played board themselves reach the shared rules through these: their layers, views and
// effects go through obstacle_rules.h (which holds what the kinds given their board share: cells, layers, editing
// checks, views, effects, collects), and the pieces they take and the flights that lock them through piece_changes.h.
// What is here alone: their animations, the counting of their units, and their markers' flights. Each kind's own file
// holds only its rule.

#include <memory>
#include <string>

#include "platform/core/callback.h"
#include "platform/core/ref.h"
#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

class GameArea;
class LayerItem;
struct GridData;

namespace kinds {

/// The obstacle of the list whose anchor is the cell, or null.
template <class Records>
auto AnchoredAt(const Records& records, Position cell) -> std::decay_t<decltype(records.front())> {
  for (const auto& record : records) {
    if (record->point == cell) {
      return record;
    }
  }
  return nullptr;
}

/// The board of the level being played, or null when no level runs.
GameArea* PlayedBoard();

/// Writes the kind into the cell's layer, unless the layer holds it already.
void WriteLayer(Position cell, GameElements kind, int hp);
/// Gives the layer of the kind new hit points.
void SetLayerHp(Position cell, GameElements kind, int hp);
/// Empties the kind's layer of the cell.
void ClearLayer(Position cell, GameElements kind);

/// Redraws the views of the cell's layers.
void Redraw(Position cell);

/// The view of the kind at the cell; empty where nothing is drawn.
Ref<LayerItem> ViewAt(Position cell, GameElements kind);

/// Plays the named animation on the kind's view at the cell, and `onFinish` when it ends. Without a view the
/// animation has no length, and `onFinish` follows in the next frame: the rules never wait on a view that is not there.
void Animate(Position cell, GameElements kind, const std::string& name, Action onFinish = {});

/// Counts a unit that leaves the board at the cell; whether a target wanted it.
bool Collect(Position cell, GameElements element, TBlockColor color);

/// Counts a unit of a kind that shows its own collect, and moves the stage's goal on when the stage's target took
/// it. A curtain that wants the unit takes it first, and then the stage's goal stays as it was.
bool CollectBySelf(Position cell, GameElements element);

/// Flies a picture of `image` from one cell to the other by the named flight, and calls `onLanded` when it is down.
void FlyMarker(const std::string& flight, const std::string& image, Position from, Position to, Action onLanded);

/// A particle effect on the board's effect layer, at a cell's centre or at a world position.
void PlayBoardEffect(const std::string& name, Position cell, const std::string& sound = {});

}  // namespace kinds
}  // namespace lh
