#pragma once

#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "support/engine_test.h"
#include "support/picture.h"

namespace lh {

/// A screen of 200 by 100 pixels on which a world unit is a pixel.
class RenderTest : public EngineTest {
 protected:
  /// A node on which a sprite of a hundred logical pixels covers `area`.
  static Ref<Node> AddNode(const Rect& area, Ref<Node> parent = {}) {
    const Ref<Node> node = Node::Create("Shape", parent);
    node->SetLocalPosition({area.Center(), 0});
    node->SetLocalScale({area.Size(), 1});
    return node;
  }

  Ref<SpriteRenderer> AddShape(Color color, const Rect& area, int order = 0, Ref<Node> parent = {}) const {
    const Ref<SpriteRenderer> shape = AddNode(area, parent)->Add<SpriteRenderer>(m_white);
    shape->SetColor(color);
    shape->SetSortingOrder(order);
    return shape;
  }

  static Ref<Node> AddGroup(int order, Ref<Node> parent = {}) {
    const Ref<Node> node = Node::Create("Group", parent);
    node->Add<SortingGroup>()->SetSortingOrder(order);
    return node;
  }

  static Pixel Middle() { return Picture::OfScreen().At(100, 50); }

  static constexpr Rect kEverywhere{0, 0, 200, 100};

  const Ref<Camera> m_camera = AddPixelCamera({200, 100});
  const std::shared_ptr<Sprite> m_white = SolidSprite(kWhite);
};

}  // namespace lh
