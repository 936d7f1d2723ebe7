/*
 * Reads the ring's centre, radius, thickness and strength by name, straight into the public
 * `ring`.
 */
#include "platform/render/shock_wave.h"

#include "platform/scene/attributes.h"

namespace lh {

void ShockWave::Configure(const Attributes& attributes) {
  attributes.Read("center", ring.center);
  attributes.Read("radius", ring.radius);
  attributes.Read("thickness", ring.thickness);
  attributes.Read("strength", ring.strength);
}

}  // namespace lh
