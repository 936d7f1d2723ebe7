#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/levels_filter.h"
#include "platform/render/paper_filter.h"
#include "platform/render/shock_wave.h"
#include "platform/render/texture.h"

namespace lh {

/// A picture written down as the steps that draw it. It keeps its textures and knows nothing of the scene, so it can
/// be played at any later time.
struct DrawList {
  struct Vertex {
    /// In pixels from the bottom left corner.
    Vec2 position;
    Vec2 uv;
    /// Multiplied by alpha. Additive shapes have an alpha of 0: they add their light and hide nothing.
    Pixel color;
    /// 255 takes all hue away.
    uint8_t grey = 0;
  };

  /// What triangles have to do with masks. Each set of masks in use has one bit of the stencil buffer.
  struct Stencil {
    enum class Use { Ignore, Write, Inside, Outside };

    bool operator==(const Stencil&) const = default;

    Use use = Use::Ignore;
    uint8_t bit = 0;
    /// For `Write`: the least alpha that counts as part of the mask.
    float cutoff = 0;
  };

  /// One draw call.
  struct Triangles {
    std::shared_ptr<Texture> texture;
    Stencil stencil;
    int first_vertex = 0;
    int vertex_count = 0;
  };

  /// Fills the picture with a colour that is multiplied by alpha.
  struct Wipe {
    Pixel color;
  };

  struct ForgetMasks {};

  using Step =
      std::variant<Triangles, Wipe, ForgetMasks, ShockWave::Ring, PaperFilter::Settings, LevelsFilter::Settings>;

  int DrawCalls() const;
  int TriangleCount() const { return static_cast<int>(vertices.size() / 3); }

  IVec2 size{1};
  std::vector<Vertex> vertices;
  std::vector<Step> steps;
};

}  // namespace lh
