#pragma once

#include "platform/scene/component.h"

namespace lh {

/// Adjusts the tones of what its camera sees, as a levels tool does: the input range is stretched to the output range,
/// with a gamma between. It sits on a camera's node, like `ShockWave`, and works after any `PaperFilter` there. At its
/// defaults it changes nothing; disabled, it costs nothing.
///
/// Attributes: `inputBlack`, `inputWhite`, `gamma`, `outputBlack`, `outputWhite` (brightness from 0 to 1).
class LevelsFilter final : public Component {
 public:
  struct Settings {
    float inputBlack = 0;
    float inputWhite = 1;
    /// Above 1 brightens the middle tones.
    float gamma = 1;
    float outputBlack = 0;
    float outputWhite = 1;
  };

  void Configure(const Attributes& attributes) override;

  Settings settings;
};

}  // namespace lh
