#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lh {

/// Fades the graphics on and below its node together, and can shut them off from touches. Nested groups multiply, and
/// a disabled one counts for nothing.
///
/// Attributes: `opacity`, `interactable`, `blocksHits`.
class OpacityGroup final : public Component {
 public:
  /// What the groups on a node and above it come to.
  struct Effect {
    /// The same with the node's own group, if it has one.
    Effect With(const Node& node) const;

    float opacity = 1;
    bool interactable = true;
    bool blocks_hits = true;
  };

  static Effect EffectOn(const Node& node);

  float Opacity() const { return m_own.opacity; }
  void SetOpacity(float opacity) { m_own.opacity = Clamp01(opacity); }

  /// If not, the controls below still take touches but do not answer them.
  bool IsInteractable() const { return m_own.interactable; }
  void SetInteractable(bool interactable) { m_own.interactable = interactable; }

  /// If not, touches pass through to what lies behind.
  bool BlocksHits() const { return m_own.blocks_hits; }
  void SetBlocksHits(bool blocks) { m_own.blocks_hits = blocks; }

  void Configure(const Attributes& attributes) override;

 private:
  Effect m_own;
};

}  // namespace lh
