#pragma once

#include <string>
#include <vector>

#include "framework/framework_test.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "resources/agile_manager/agile_manager.h"

namespace lh {

/// The fixture of the animation manager's tests: the booted framework, and a list in which callbacks leave their mark.
class FlightTest : public FrameworkTest {
 protected:
  // Animations of the kit.
  static constexpr const char* kBump = "common_bump";        ///< 0.3 s on the spot.
  static constexpr const char* kFly = "common_fly";          ///< 0.5 s to a given point.
  static constexpr const char* kCollect = "common_collect";  ///< 0.22 s on the spot, then 0.55 s of two tweens.

  static constexpr DVec3 kBoardCell{99600, 99750, 0};

  void SetUp() override { Boot(); }

  /// A callback of any signature that notes the text.
  auto Note(std::string text) {
    return [this, text](const auto&...) { m_notes.push_back(text); };
  }

  /// A start callback that keeps the animated object.
  static BaseMode::ObjectAction Keep(Ref<Node>& variable) {
    return [&variable](Ref<Node> object) { variable = object; };
  }

  static Vec2 OnScreen(const char* camera, DVec3 point) {
    return Vec2(Scene::Find(camera)->Get<Camera>()->WorldToScreen(point));
  }

  std::vector<std::string> m_notes;
};

}  // namespace lh
