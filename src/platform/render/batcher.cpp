#include "platform/render/batcher.h"

namespace lh {
namespace {

constexpr float kBrightest = 4;
/// How far back a shape looks for a call to join, and how many shapes of a call it tests one by one; a call with more
/// is taken to cover all of its bounds. Both keep recording quick.
constexpr int kCallsLookedBack = 16;
constexpr size_t kAreasTested = 64;

Rect BoundsOf(std::span<const Corner> corners) {
  Vec2 low = corners[0].position;
  Vec2 high = low;
  for (const Corner& corner : corners) {
    low = glm::min(low, corner.position);
    high = glm::max(high, corner.position);
  }
  return Rect::FromCorners(low, high);
}

/// Shapes that merely touch count, since a pixel on their edge may take from both.
bool Touch(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

Rect Union(const Rect& a, const Rect& b) {
  return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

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

bool Batcher::Batch::Overlaps(const Rect& area) const {
  if (!Touch(bounds, area)) {
    return false;
  }
  if (areas.size() > kAreasTested) {
    return true;
  }
  return std::ranges::any_of(areas, [&area](const Rect& drawn) { return Touch(drawn, area); });
}

void Batcher::AddPolygon(const std::shared_ptr<Texture>& texture, std::span<const Corner> corners, Blend blend) {
  const Rect area = BoundsOf(corners);
  Batch& batch = BatchFor(texture, area);
  batch.bounds = batch.areas.empty() ? area : Union(batch.bounds, area);
  batch.areas.push_back(area);
  AddFan(batch, corners, blend, 0);
  // A vertex holds no more than full brightness, so what lies above is laid on as light.
  for (float spent = 1; spent < kBrightest && IsBrighterThan(spent, corners); ++spent) {
    AddFan(batch, corners, Blend::Additive, spent);
  }
}

void Batcher::AddFan(Batch& batch, std::span<const Corner> corners, Blend blend, float spent) {
  const auto to_vertex = [this, blend, spent](const Corner& corner) {
    const Color left{corner.color.r - spent, corner.color.g - spent, corner.color.b - spent, corner.color.a};
    return DrawList::Vertex{corner.position, corner.uv, Premultiplied(left, blend), ToByte(m_greyed)};
  };
  const DrawList::Vertex hub = to_vertex(corners[0]);
  DrawList::Vertex previous = to_vertex(corners[1]);
  for (const Corner& corner : corners.subspan(2)) {
    const DrawList::Vertex next = to_vertex(corner);
    batch.vertices.insert(batch.vertices.end(), {hub, previous, next});
    previous = next;
  }
}

void Batcher::Wipe(Color color) {
  m_list.steps.emplace_back(DrawList::Wipe{Premultiplied(color, Blend::Normal)});
  m_batches.emplace_back();
}

void Batcher::ForgetMasks() {
  m_list.steps.emplace_back(DrawList::ForgetMasks{});
  m_batches.emplace_back();
}

void Batcher::Bend(const ShockWave::Ring& ring) {
  m_list.steps.emplace_back(ring);
  m_batches.emplace_back();
}

void Batcher::Filter(const PaperFilter::Settings& settings) {
  m_list.steps.emplace_back(settings);
  m_batches.emplace_back();
}

void Batcher::Filter(const LevelsFilter::Settings& settings) {
  m_list.steps.emplace_back(settings);
  m_batches.emplace_back();
}

Batcher::Batch& Batcher::BatchFor(const std::shared_ptr<Texture>& texture, const Rect& area) {
  // Only calls that paint with the same masks may be passed: anything else changes what the stencil holds.
  const int oldest = std::max(0, static_cast<int>(m_list.steps.size()) - kCallsLookedBack);
  for (int index = static_cast<int>(m_list.steps.size()) - 1; index >= oldest; --index) {
    const auto* call = std::get_if<DrawList::Triangles>(&m_list.steps[index]);
    if (!call || call->stencil.use == DrawList::Stencil::Use::Write) {
      break;
    }
    if (call->texture == texture && call->stencil == m_stencil) {
      return m_batches[index];
    }
    if (m_batches[index].Overlaps(area)) {
      break;
    }
  }
  return StartBatch(texture);
}

Batcher::Batch& Batcher::StartBatch(const std::shared_ptr<Texture>& texture) {
  m_list.steps.emplace_back(DrawList::Triangles{texture, m_stencil, 0, 0});
  return m_batches.emplace_back();
}

DrawList Batcher::Finish() && {
  for (size_t index = 0; index < m_list.steps.size(); ++index) {
    if (auto* call = std::get_if<DrawList::Triangles>(&m_list.steps[index])) {
      const std::vector<DrawList::Vertex>& vertices = m_batches[index].vertices;
      call->first_vertex = static_cast<int>(m_list.vertices.size());
      call->vertex_count = static_cast<int>(vertices.size());
      m_list.vertices.insert(m_list.vertices.end(), vertices.begin(), vertices.end());
    }
  }
  m_batches.clear();
  return std::move(m_list);
}

}  // namespace lh
