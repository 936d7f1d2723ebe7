#pragma once

#include <array>
#include <memory>

#include "elements/layer_item.h"

namespace lh {

class ClipPlayer;
class Particles;
class SpriteRenderer;
struct Palette;

/// The palette: a paint pot for each of five colours, filled (once, with a splash) when a piece of its colour is
/// matched beside it.
class LayerItemPalette final : public LayerItem {
 public:
  static constexpr int kPots = 5;

  explicit LayerItemPalette(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Palette; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  void PlayHitEffect(int index);

 private:
  std::shared_ptr<Palette> palette;
  Ref<SpriteRenderer> bg;
  std::array<Ref<SpriteRenderer>, kPots> fillColor;
  Ref<ClipPlayer> bgAnim;
  std::array<Ref<ClipPlayer>, kPots> colorAnims;
  std::array<Ref<Particles>, kPots> colorParticles;
};

}  // namespace lh
