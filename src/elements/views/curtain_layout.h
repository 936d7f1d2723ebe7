#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class Node;
struct Curtain;

/// How the object of a curtain's view stretches the three-by-three template over the curtain's rectangle and shows
/// what it still wants. The view calls `RefreshCurtain` each time its cell is drawn: the first time it lays itself
/// out, later it only shows the landings.
namespace curtain_view {

/// Local units of the view for one cell.
constexpr float kCell = 1.1f;

/// `at` is where the anchor cell's view stands on the board.
void RefreshCurtain(Ref<Node> view, Curtain& curtain, Vec3 at);
/// Stretches the template over the rectangle, and shows the badge.
void InitCurtain(Ref<Node> view, Curtain& curtain, Vec3 at);
/// The number still wanted, or the tick; each landing after the first layout bumps the badge.
void RefreshCollectTarget(Ref<Node> view, const Curtain& curtain);

}  // namespace curtain_view
}  // namespace lh
