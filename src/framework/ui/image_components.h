#pragma once

#include <vector>

#include "platform/ui/image.h"

namespace lh {

class PolygonCollider;

/// An image that takes touches only within the `PolygonCollider` on its node; others pass to what lies below.
class ImageForCollider final : public Image {
 public:
  bool HitTest(Vec2 local_point) const override;

 private:
  void OnWake() override;

  Ref<PolygonCollider> imageCollider;
};

/// Holds a group of images to one colour, whatever else sets theirs during the frame.
///
/// Attributes: `color`; `images`, the names of their nodes.
class RawImageColor final : public Component {
 public:
  void Configure(const Attributes& attributes) override;

  std::vector<Ref<Image>> image_list;
  Color color;

 private:
  void LateUpdate() override;
};

}  // namespace lh
