#pragma once

#include <string_view>

#include "platform/core/ref.h"

namespace lh {

class LevelsFilter;
class Node;
class PaperFilter;

/// The room of the home in the world: the template "Room", under the scene's root "Scene", with its depth layers and
/// holders, seen through "SceneCamera". That camera carries the two filters of the finished room's celebration,
/// switched off until then.
class RoomScene {
 public:
  static constexpr const char* kTemplate = "Room";

  /// Makes the room if it is not there, and gives the camera its filters. Safe to call often.
  static void Ensure();
  /// Takes the room away, with whatever stands in it.
  static void Destroy();

  static Ref<Node> Root();
  /// A node of the room, by name; empty if the room or the node is missing.
  static Ref<Node> Find(std::string_view name);

  static Ref<Node> Camera();
  static Ref<PaperFilter> Paper();
  static Ref<LevelsFilter> Levels();
};

}  // namespace lh
