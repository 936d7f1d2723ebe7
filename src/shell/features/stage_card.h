#pragma once

#include <memory>

#include "platform/core/ref.h"

namespace lh {

class Node;
class UIWindow;

/// An event's card beside the level-start window's panel (`UIStage`): a board made from a template of the event's
/// bundle, that shows how the event stands. The window makes one of each entry's as it is made itself, and drives it:
/// it makes the board the first time the window shows in start mode while the card wants one, refreshes it at every
/// showing in start mode after that, hides it in retry mode, and destroys it with its bundle as the home is left.
/// Callbacks that outlive a call bind to the card, which goes with its board.
class StageCard : public Tracked {
 public:
  /// Whether its board is wanted now, and made if it is not there yet.
  virtual bool IsWanted() const = 0;
  /// Its board has been made in its group: it finds its parts, in the window or on the board, and hooks its tap.
  virtual void Bind(UIWindow& window, const Ref<Node>& board) = 0;
  /// The window shows in start mode: the board shows or hides, with what it tells.
  virtual void Refresh() = 0;
  /// The window's show in start mode is over.
  virtual void OnShowOver() {}
  /// Every frame while its board is shown.
  virtual void Update() {}
};

/// What makes a card of a kind, for its entry in the live events' table.
template <class Card>
std::unique_ptr<StageCard> MakeStageCard() {
  return std::make_unique<Card>();
}

}  // namespace lh
