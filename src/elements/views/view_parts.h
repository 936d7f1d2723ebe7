#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/callback.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

class ClipPlayer;
class GameArea;
class Tracked;
struct GridData;

/// What the dedicated cell views share: finding the parts of their template, playing its clips for a known length,
/// and reading the board they stand on. A view is only ever built on a running level, but tests and a level that is
/// being torn down may lack any of these, so each answers "nothing" rather than failing.
namespace view_parts {

/// A part of the template by name: a direct child first, then depth first.
Ref<Node> Part(Ref<Node> root, std::string_view name);

template <class T>
Ref<T> PartOf(Ref<Node> root, std::string_view name) {
  const Ref<Node> node = Part(root, name);
  return node ? node->Get<T>() : Ref<T>();
}

/// Parts named prefix + first, prefix + first + 1, ...
template <class T, std::size_t N>
std::array<Ref<T>, N> Numbered(Ref<Node> root, std::string_view prefix, int first) {
  std::array<Ref<T>, N> parts;
  for (std::size_t k = 0; k < N; ++k) {
    const std::string name = std::string(prefix) + std::to_string(first + static_cast<int>(k));
    if constexpr (std::is_same_v<T, Node>) {
      parts[k] = Part(root, name);
    } else {
      parts[k] = PartOf<T>(root, name);
    }
  }
  return parts;
}

/// The length of the player's clip; 0 for one it lacks.
float ClipLength(Ref<ClipPlayer> player, std::string_view name);
/// Plays the clip from its start; its length.
float PlayClip(Ref<ClipPlayer> player, std::string_view name);

/// Runs the action on the game clock after that long (at once for none), unless the owner is gone by then.
void After(Tracked* owner, float seconds, Action action);

/// The board of the running level, if any.
GameArea* Board();
/// The cell's layer of that kind, if the cell exists.
const GridData* LayerAt(Position cell, GameElements kind);
int LayerHpAt(Position cell, GameElements kind);

bool IsSkin1();

/// Puts the view of an obstacle anchored at (x, y) at the middle of its w by h cells, at depth 0.
void PlaceOverCells(Ref<Node> item, int x, int y, int w, int h);

}  // namespace view_parts
}  // namespace lh
