#pragma once

#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class Node;

/// Where a tap would reach a node, or why none would.
struct TapPoint {
  std::optional<Vec2> position{};
  /// Without a position: "hidden", "off the screen", "covered by Path/Of/Node" and the like.
  std::string obstacle{};
};

/// How closely a node's area is searched for a point that a tap reaches: `Thorough` finds a sliver left uncovered,
/// `Quick` tries a few points, which is enough for one who aims at whatever control is there.
enum class TapSearch { Thorough, Quick };

/// Carries presses, drags and the wheel to the interface. Whatever is drawn on top takes the touch. Handlers may throw,
/// and may hide or destroy any node.
class Pointers {
 public:
  /// The node of the topmost graphic that takes touches at this point of the screen.
  static Ref<Node> NodeAt(Vec2 screen_point);
  static bool IsOverControl(Vec2 screen_point) { return static_cast<bool>(NodeAt(screen_point)); }

  /// The node whose handlers get a press on this one: itself or the nearest above it that has any.
  static Ref<Node> ReceiverOf(const Ref<Node>& touched);

  /// A point as near to the node's middle as can be, at which a tap goes to it or to the control it is a part of.
  static TapPoint FindTapPoint(const Ref<Node>& node, TapSearch search = TapSearch::Thorough);

  /// Hands out this frame's input; for the engine.
  static void Update();
};

}  // namespace lh
