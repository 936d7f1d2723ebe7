#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lh {

class SpriteRenderer;

/// Shows a run of sprites named `prefix` 1, 2, ... on its node's sprite, at a steady rate, from a random frame. A run
/// that does not loop ends on `defaultSprite`.
///
/// Attributes: `prefix`, `frameCount`, `frameRate`, `loop`, `randFrameStart`, `defaultSprite`.
class FramedSprite final : public Component {
 public:
  /// Starts the run again from its first frame.
  void ResetToBeginningPos();

  void Configure(const Attributes& attributes) override;
  void Start() override;
  void Update() override;

  std::string prefix;
  int frameCount = 1;
  float frameRate = 10;
  bool bLoop = true;
  /// Set by the run: false once a run that does not loop has ended.
  bool isPlaying = false;
  int curFrame = 0;
  /// Added to the frame number, so that copies of one object need not move together.
  int randFrameStart = 0;
  std::string defaultSprite;

 private:
  Ref<SpriteRenderer> m_sprite;
  float m_lastFrameTime = 0;
};

}  // namespace lh
