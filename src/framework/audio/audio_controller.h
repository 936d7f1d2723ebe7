#pragma once

#include "platform/scene/component.h"

namespace lh {

/// The game's mix, as the template "AudioController" sets it: how loud effects and music are. The music ends with it.
///
/// Attributes: `effectsVolume` and `musicVolume`, from 0 to 1.
class AudioController final : public Component {
 public:
  void Configure(const Attributes& attributes) override;

 private:
  void OnWake() override;
  void OnDestroy() override;

  float m_effectsVolume = 1;
  float m_musicVolume = 1;
};

}  // namespace lh
