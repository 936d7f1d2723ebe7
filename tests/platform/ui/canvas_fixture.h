#pragma once

#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "support/engine_test.h"
#include "support/picture.h"

namespace lh {

/// A canvas over a screen of 200 by 100 pixels, on which a unit is a pixel.
class CanvasFixture : public EngineTest {
 protected:
  CanvasFixture() {
    m_canvas->SetReferenceSize({200, 100});
    m_canvas->SetCamera(m_camera);
  }

  /// A component on a new node, set up as a template would. The node is on the canvas unless a parent is given.
  template <class T>
  Ref<T> Add(const Attributes& attributes, Ref<Component> parent = {}) const {
    const Ref<Node> node = Node::Create("Item", parent ? parent->GetNode() : m_canvas->GetNode());
    node->Add<Box>()->Configure(attributes);
    const Ref<T> component = node->GetOrAdd<T>();
    if constexpr (!std::same_as<T, Box>) {
      component->Configure(attributes);
    }
    return component;
  }

  const Ref<Camera> m_camera = AddPixelCamera({200, 100});
  const Ref<Canvas> m_canvas = Node::Create("Canvas")->Add<Canvas>();
};

}  // namespace lh
