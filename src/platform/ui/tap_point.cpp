#include <algorithm>
#include <vector>

#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/opacity_group.h"
#include "platform/ui/pointers.h"

namespace lh {
namespace {

/// Odd, so that the very middle is among the points tried.
constexpr int kSamplesAcross = 21;

Rect OnScreen(const Box& box, const Camera& camera) {
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  for (const DVec3& corner : box.WorldCorners()) {
    const Vec2 point(camera.WorldToScreen(corner));
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

/// What the clips above a node leave of an area, as far up as its canvas.
Rect Clipped(Rect area, Ref<Node> node, const Canvas& canvas) {
  for (; node && node->IsWithin(canvas.GetNode()); node = node->Parent()) {
    const Ref<ClipRect> clip = node->Get<ClipRect>();
    if (clip && clip->IsEnabled()) {
      area = area.Intersection(OnScreen(*node->Get<Box>(), *canvas.GetCamera()));
    }
  }
  return area;
}

std::vector<Vec2> SamplesFromTheMiddle(const Rect& area) {
  std::vector<Vec2> points;
  for (int i = 0; i < kSamplesAcross * kSamplesAcross; ++i) {
    const Vec2 share = (Vec2(i % kSamplesAcross, i / kSamplesAcross) + 0.5f) / static_cast<float>(kSamplesAcross);
    points.push_back(area.Min() + area.Size() * share);
  }
  std::ranges::stable_sort(points, {}, [&area](Vec2 point) { return glm::distance(point, area.Center()); });
  return points;
}

bool Reaches(Vec2 point, const Ref<Node>& node) {
  const Ref<Node> touched = Pointers::NodeAt(point);
  if (const Ref<Node> receiver = Pointers::ReceiverOf(node)) {
    return Pointers::ReceiverOf(touched) == receiver;
  }
  return touched && touched->IsWithin(node);
}

TapPoint SearchArea(const Rect& area, const Ref<Node>& node) {
  for (const Vec2 point : SamplesFromTheMiddle(area)) {
    if (Reaches(point, node)) {
      return {.position = point};
    }
  }
  const Ref<Node> cover = Pointers::NodeAt(area.Center());
  const bool is_cover = cover && !node->IsWithin(cover);
  return {.obstacle = is_cover ? "covered by " + cover->Path() : "not taking touches"};
}

}  // namespace

TapPoint Pointers::FindTapPoint(const Ref<Node>& node) {
  if (!node->IsActive() || OpacityGroup::EffectOn(*node).opacity <= 0) {
    return {.obstacle = "hidden"};
  }
  const Ref<Box> box = node->Get<Box>();
  const Ref<Canvas> canvas = Canvas::Of(*node);
  if (!box || !canvas || !canvas->GetCamera()) {
    return {.obstacle = "not part of the interface"};
  }
  const Rect whole = OnScreen(*box, *canvas->GetCamera());
  if (whole.IsEmpty()) {
    return {.obstacle = "hidden"};
  }
  const Rect on_screen = whole.Intersection(Rect::FromCorners(Vec2(0), Screen::Size()));
  if (on_screen.IsEmpty()) {
    return {.obstacle = "off the screen"};
  }
  const Rect visible = Clipped(on_screen, node, *canvas);
  return visible.IsEmpty() ? TapPoint{.obstacle = "clipped out of view"} : SearchArea(visible, node);
}

}  // namespace lh
