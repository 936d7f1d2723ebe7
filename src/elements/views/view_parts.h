#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/callback.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

class ClipPlayer;
class SpriteRenderer;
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

/// The template's part of that name; without one, a copy of `model` of that name under `parent`, placed there.
/// Empty when neither can be had.
Ref<Node> PartOrCopy(Ref<Node> root, Ref<Node> model, Ref<Node> parent, const std::string& name, Vec3 at);

/// Shows the named sprite on the renderer, if there is one.
void ShowSprite(const Ref<SpriteRenderer>& renderer, const std::string& sprite);

/// The length of the player's clip; 0 for one it lacks.
float ClipLength(Ref<ClipPlayer> player, std::string_view name);
/// Plays the clip from its start; its length.
float PlayClip(Ref<ClipPlayer> player, std::string_view name);

/// Plays the clip from its start and calls back when it has run its length, or in the next frame for a clip it
/// lacks; its length.
float PlayClipThen(Tracked* owner, Ref<ClipPlayer> player, std::string_view name, Action onFinish);

/// Runs the action on the game clock after that long (at once for none), unless the owner is gone by then.
void After(Tracked* owner, float seconds, Action action);

/// The board of the running level, if any.
GameArea* Board();

/// The rule record of a board list whose footprint holds the cell; null without a board. (The list's header and the
/// board's are needed where it is used.)
template <class List>
auto RuleAt(List GameArea::*list, Position cell) {
  const auto* board = Board();
  return board ? (board->*list).GetBlock(cell.x, cell.y) : nullptr;
}
/// The record held under the cell's grid id in a board dictionary; null without one.
template <class Dict>
auto RecordAt(Dict GameArea::*dict, Position cell) {
  const auto* board = Board();
  const auto* found = board ? (board->*dict).target.Find(cell.ToInt()) : nullptr;
  return found ? *found : std::remove_cvref_t<decltype(*found)>();
}
/// The cell's layer of that kind, if the cell exists.
const GridData* LayerAt(Position cell, GameElements kind);
int LayerHpAt(Position cell, GameElements kind);

bool IsSkin1();

/// Puts the view of an obstacle anchored at (x, y) at the middle of its w by h cells, at depth 0.
void PlaceOverCells(Ref<Node> item, int x, int y, int w, int h);

}  // namespace view_parts
}  // namespace lh
