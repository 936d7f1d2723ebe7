#pragma once

#include "platform/scene/component.h"

namespace lh {

class Text;

/// Sets the frame rate that the game is paced to, and shows the measured one in the scene's "TextFPS" while the
/// developer panel asks for it.
///
/// Attributes: `FPS`.
class FrameUpdate final : public Component {
 public:
  static inline bool ShowFPS = false;

  void Configure(const Attributes& attributes) override;

  int FPS = 60;

 private:
  void OnWake() override;
  void Update() override;
  void BeginPeriod(double start);

  int m_FpsAccumulator = 0;
  double m_FpsNextPeriod = 0;
  Ref<Text> m_Text;
};

}  // namespace lh
