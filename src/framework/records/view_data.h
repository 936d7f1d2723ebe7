#pragma once

#include <string>

#include "platform/core/json_record.h"
#include "platform/core/math.h"

namespace lh {

/// What one object of the home looks like, and where it stands.
struct ViewData {
  /// A template or a sprite.
  std::string resName;
  Vec3 pos{0};
  Vec3 scale{0};
  Vec3 rotation{0};
  /// It keeps its own depth instead of taking the room's.
  bool useCustomDepth = false;
  std::string IdleAnimName;
  /// The clip with which it appears once it is built.
  std::string growAnimName;

  LH_JSON_FIELDS(resName, pos, scale, rotation, useCustomDepth, IdleAnimName, growAnimName);
};

}  // namespace lh
