#include "platform/render/batcher.h"

namespace lh {
namespace {

constexpr float kBrightest = 4;

bool IsBrighterThan(float level, std::span<const Corner> corners) {
  return std::ranges::any_of(corners, [level](const Corner& corner) {
    return corner.color.r > level || corner.color.g > level || corner.color.b > level;
  });
}

uint8_t ToByte(float value) {
  // Written so that a value that is not a number gives 0.
  return value > 0 ? static_cast<uint8_t>(std::min(value, 1.0f) * 255 + 0.5f) : 0;
}

Pixel Premultiplied(Color color, Blend blend) {
  const float alpha = Clamp01(color.a);
  return {ToByte(Clamp01(color.r) * alpha), ToByte(Clamp01(color.g) * alpha), ToByte(Clamp01(color.b) * alpha),
          ToByte(blend == Blend::Additive ? 0 : alpha)};
}

}  // namespace

void Batcher::AddPolygon(const std::shared_ptr<Texture>& texture, std::span<const Corner> corners, Blend blend) {
  AddFan(texture, corners, blend, 0);
  // A vertex holds no more than full brightness, so what lies above is laid on as light.
  for (float spent = 1; spent < kBrightest && IsBrighterThan(spent, corners); ++spent) {
    AddFan(texture, corners, Blend::Additive, spent);
  }
}

void Batcher::AddFan(const std::shared_ptr<Texture>& texture, std::span<const Corner> corners, Blend blend,
                     float spent) {
  const auto to_vertex = [this, blend, spent](const Corner& corner) {
    const Color left{corner.color.r - spent, corner.color.g - spent, corner.color.b - spent, corner.color.a};
    return DrawList::Vertex{corner.position, corner.uv, Premultiplied(left, blend), ToByte(m_greyed)};
  };
  DrawList::Triangles& batch = BatchFor(texture);
  const DrawList::Vertex hub = to_vertex(corners[0]);
  DrawList::Vertex previous = to_vertex(corners[1]);
  for (const Corner& corner : corners.subspan(2)) {
    const DrawList::Vertex next = to_vertex(corner);
    m_list.vertices.insert(m_list.vertices.end(), {hub, previous, next});
    batch.vertex_count += 3;
    previous = next;
  }
}

void Batcher::Wipe(Color color) {
  m_list.steps.emplace_back(DrawList::Wipe{Premultiplied(color, Blend::Normal)});
}

DrawList::Triangles& Batcher::BatchFor(const std::shared_ptr<Texture>& texture) {
  auto* last = m_list.steps.empty() ? nullptr : std::get_if<DrawList::Triangles>(&m_list.steps.back());
  if (last && last->texture == texture && last->stencil == m_stencil) {
    return *last;
  }
  const DrawList::Triangles batch{texture, m_stencil, static_cast<int>(m_list.vertices.size()), 0};
  return std::get<DrawList::Triangles>(m_list.steps.emplace_back(batch));
}

}  // namespace lh
