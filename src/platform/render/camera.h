#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lh {

class Texture;

/// Shows a part of the world on the whole screen, without perspective. It looks along +z from its node, follows the
/// node's position and its turn about z, and ignores its scale. Running cameras draw one over the other by rising
/// `Order`. Screen points are pixels from the bottom left corner, y up.
///
/// Attributes: `size`, `order`, `layers` (the layer numbers it shows; all if absent), `background` (a colour).
class Camera final : public Component {
 public:
  static constexpr uint32_t kAllLayers = ~0u;

  /// The running cameras, in the order in which they draw.
  static std::vector<Ref<Camera>> All();

  /// Half the height that it shows, in world units.
  float Size() const { return m_size; }
  void SetSize(float size);
  /// The width and height that it shows on the screen, in world units.
  Vec2 ViewSize() const;

  int Order() const { return m_order; }
  void SetOrder(int order) { m_order = order; }

  /// Bit n stands for the nodes on layer n.
  uint32_t LayerMask() const { return m_layer_mask; }
  void SetLayerMask(uint32_t mask) { m_layer_mask = mask; }
  bool ShowsLayer(int layer) const { return (m_layer_mask >> layer & 1) != 0; }

  /// The colour it wipes the picture with before it draws. With none, what earlier cameras drew shows through.
  const std::optional<Color>& Background() const { return m_background; }
  void SetBackground(std::optional<Color> color) { m_background = color; }

  /// The z of a screen point is its distance in front of the camera.
  Vec3 WorldToScreen(DVec3 world_point) const;
  DVec3 ScreenToWorld(Vec3 screen_point) const;
  /// The world point at z = 0 under a pointer.
  DVec3 ScreenToWorld(Vec2 screen_point) const;

  /// From the world to pixels of a picture of this size, from its bottom left corner.
  DMat4 WorldToPixels(IVec2 picture_size) const;

  /// What this camera alone sees now, as a texture of any size; transparent where there is nothing and it has no
  /// background. The camera need not be running. The scene is only noted down here and is drawn when the texture is
  /// first used, so this is cheap in a run that draws nothing.
  std::shared_ptr<Texture> Capture(IVec2 size) const;

  void Configure(const Attributes& attributes) override;

 private:
  float m_size = 540;
  int m_order = 0;
  uint32_t m_layer_mask = kAllLayers;
  std::optional<Color> m_background;
};

}  // namespace lh
