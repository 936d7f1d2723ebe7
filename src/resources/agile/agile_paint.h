#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class Graphic;
class Node;
class OpacityGroup;
class SpriteRenderer;

/// The sprites, graphics and opacity group that an animation fades and tints, with the opacity each had when it was
/// collected. Those that have been destroyed since are passed over.
class AgilePaint {
 public:
  enum class Purpose { None, Opacity, Color };

  /// Takes the active sprites and graphics at and below the node. For opacity it looks for a group on the node, which
  /// then stands in for the graphics; otherwise the group found earlier stays.
  void Collect(const Node& node, Purpose purpose);

  bool HasPictures() const { return !m_renders.empty() || !m_graphics.empty(); }
  bool HasGroup() const;

  void RestoreOpacities() const;

  /// The group and the sprites; and the graphics, unless the group stands in for them.
  void SetOpacity(float opacity) const;
  void SetGraphicsOpacity(float opacity) const;
  void SetColor(Color color, bool asGlow) const;

 private:
  template <class T>
  struct Picture {
    Ref<T> component;
    float originalAlpha = 1;
  };

  template <class T>
  static std::vector<Picture<T>> PicturesBelow(const Node& node);

  std::vector<Picture<SpriteRenderer>> m_renders;
  std::vector<Picture<Graphic>> m_graphics;
  Ref<OpacityGroup> m_canvasGroup;
  float m_canvansOriginalAlpha = 0;
};

}  // namespace lh
