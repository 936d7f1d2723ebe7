#pragma once

#include "platform/scene/component.h"

namespace lh {

/// Cuts the graphics on and below its node to the node's box, for the eye and for touches alike. It brings a `Box`
/// along.
class ClipRect final : public Component {
 private:
  void OnAttach() override;
};

}  // namespace lh
