/*
 * Two small image helpers: one narrows an image's touch area to a collider, the other resolves
 * image names once and then repaints those images in every late update.
 */
#include "framework/ui/image_components.h"

#include "platform/core/text.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/scene/polygon_collider.h"

namespace lh {

void ImageForCollider::OnWake() {
  Image::OnWake();
  imageCollider = GetNode()->Get<PolygonCollider>();
}

// Without a collider on the node nothing hits, so the image takes no touches at all.
bool ImageForCollider::HitTest(Vec2 local_point) const {
  return imageCollider && imageCollider->Contains(local_point);
}

void RawImageColor::Configure(const Attributes& attributes) {
  attributes.Read("color", color);
  // Names are split at spaces, so a node whose name contains one cannot be listed.
  for (const std::string& name : Split(attributes.Text("images").value_or(""), ' ', EmptyPieces::Drop)) {
    const Ref<Node> node = GetNode()->FindNearest(name);
    if (!node || !node->Get<Image>()) {
      attributes.Reject("images", "names of images");
    }
    image_list.push_back(node->Get<Image>());
  }
}

void RawImageColor::LateUpdate() {
  for (const Ref<Image>& image : image_list) {
    if (image) {
      image->SetColor(color);
    }
  }
}

}  // namespace lh
