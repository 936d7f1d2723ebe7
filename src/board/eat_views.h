#pragma once

// The visuals that hits and their chain effects start. Each does nothing on a board that is not drawn: without a level
// controller, or where its target has no view.

#include <string>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

class GameBlock;
class LayerItem;
class Node;

namespace eating {

inline constexpr Vec3 kUnscaled{1, 1, 1};
/// As the delay of a collect, lets the target display stagger the flights itself.
inline constexpr float kStaggeredFlights = -1;

/// Whether the edition plays the first skin's own sounds.
bool IsSkin1();
/// Plays the sound only in the first skin's edition.
void PlaySkin1Sound(const std::string& sound);
/// A named effect as a child of the node.
void PlayEffectOn(Ref<Node> target, const std::string& name, Vec3 localPosition, Vec3 scale, float delay = 0,
                  Vec3 rotation = {}, const std::string& sound = {});
/// The turn, in degrees, of an object that flies from one point towards the other.
float AngleBetween(Vec3 from, Vec3 to);
/// A named animation of the database on the node; `onComplete` once it has finished.
void PlayTween(const std::string& name, Ref<Node> target, Action onComplete = {});
/// The named sprite below the node is drawn only inside masks.
void ShowInsideMasksOnly(Ref<Node> root, const std::string& sprite);
/// Whether the element counted towards an unfinished target; -1 as delay staggers the flights.
bool CountsCollect(int x, int y, GameElements element, TBlockColor color, float delay, Callback<void()> onStart = {});
void PlayEatEffect(GameBlock& tile, int x, int y);
void PlayEatEffect(GameElements element, int x, int y, int hp, TBlockColor color);
/// Redraws the cell's layer views, but for those of the kinds left alone.
void RedrawLayers(int x, int y, const std::vector<GameElements>& leaveAlone = {});
/// The cell's view of the layer; empty on a board that is not drawn.
Ref<LayerItem> LayerView(Position cell, GameElements layer);
/// Destroys a copy that `TakeFromStatePool` gave.
void DisposeFromStatePool(Ref<Node> copy);
/// Draws the node and what lies below it at that sorting order.
void SetSortOrder(Ref<Node> node, int order);
/// A copy of a template from the pool of the current state, kept for the life of the state.
Ref<Node> TakeFromStatePool(const std::string& name);

}  // namespace eating
}  // namespace lh
