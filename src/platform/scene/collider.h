#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lh {

/// A flat shape in its node's space that points in the world can be tested against: what `PointQuery` looks at. The
/// shape lies in the node's xy plane; z is ignored.
class Collider : public Component {
 public:
  virtual bool Contains(Vec2 local_point) const = 0;
  /// The smallest rectangle of its node's space that holds the shape.
  virtual Rect LocalBounds() const = 0;
};

}  // namespace lh
