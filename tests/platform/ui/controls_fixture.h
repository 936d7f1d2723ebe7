/*
 * Gives the tests of controls a screen of 1920 by 1080, a camera and a canvas root, with helpers
 * that build nodes under it. The constructor of this base runs before the member initializers of
 * derived fixtures, so those may already use m_root.
 */
#pragma once

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/attributes.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/engine_test.h"
#include "support/taps.h"

namespace lh {

/// A canvas on which one unit is one pixel, with the origin in the middle of the screen.
class ControlsTest : public EngineTest {
 protected:
  ControlsTest() {
    Screen::SetSize({1920, 1080});
    m_camera = Node::Create("Camera")->Add<Camera>();
    m_root = Node::Create("Canvas");
    m_root->Add<Canvas>()->SetCamera(m_camera);
    RunFrames();
  }

  // Turns a point measured from the middle into screen coordinates: At(0, 0) is 960, 540.
  static Vec2 At(float x, float y) { return Vec2(x, y) + Vec2(Screen::Size()) / 2.0f; }

  static Ref<Node> AddBox(std::string name, Ref<Node> parent, Vec2 size, Vec2 position = Vec2(0)) {
    const Ref<Node> node = Node::Create(std::move(name), parent);
    node->Add<Box>()->SetSize(size);
    node->Get<Box>()->SetAnchoredPosition(position);
    return node;
  }

  /// A box that takes touches.
  static Ref<Node> AddPlate(std::string name, Ref<Node> parent, Vec2 size, Vec2 position = Vec2(0)) {
    const Ref<Node> node = AddBox(std::move(name), parent, size, position);
    node->Add<Image>();
    return node;
  }

  template <class T>
  static Ref<T> AddConfigured(Ref<Node> node, const Attributes& attributes) {
    const Ref<T> component = node->Add<T>();
    component->Configure(attributes);
    // An attribute that the component never read, such as a misspelt one, fails the test instead
    // of being ignored.
    EXPECT_THAT(attributes.Unread(), testing::IsEmpty());
    return component;
  }

  Ref<Camera> m_camera;
  Ref<Node> m_root;
};

}  // namespace lh
