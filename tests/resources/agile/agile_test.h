#pragma once

#include <memory>
#include <string>

#include "framework/framework_test.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/agile/agile_db.h"
#include "resources/agile/ui_agile_object.h"

namespace lh {

MATCHER_P(IsNearVector, expected, "") {
  *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ") against (" << expected.x << ", "
                   << expected.y << ", " << expected.z << ")";
  return glm::distance(Vec3(arg), Vec3(expected)) < 0.01f;
}

inline auto IsAt(float x, float y, float z = 0) {
  return IsNearVector(Vec3(x, y, z));
}

/// The fixture of tests that play animations on a sprite, in the booted application.
class AgileTest : public FrameworkTest {
 protected:
  AgileTest();

  /// Replaces the database by these animations, written as in an `.anim` file.
  static void Define(const std::string& source);
  static AgileData& Step(const std::string& agileName, size_t index = 0);

  /// A sprite with a player, at the root of the scene.
  static Ref<UIAgileObject> MakePlayer(const std::string& name);
  /// Starts over with a fresh `m_node` and `m_player`.
  void Renew();
  /// False if the animation never reports its end.
  bool PlayToEnd(const std::string& agileName);
  Color SpriteColor() const { return m_node->Get<SpriteRenderer>()->GetColor(); }

  Ref<Node> m_node;
  Ref<UIAgileObject> m_player;
};

}  // namespace lh
