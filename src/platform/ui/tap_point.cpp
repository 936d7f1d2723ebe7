#include <algorithm>
#include <array>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/point_query.h"
#include "platform/scene/collider.h"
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
constexpr int kQuickSamplesAcross = 5;

int SamplesAcross(TapSearch search) {
  return search == TapSearch::Quick ? kQuickSamplesAcross : kSamplesAcross;
}

Rect OnScreen(const std::array<DVec3, 4>& world_corners, const Camera& camera) {
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  for (const DVec3& corner : world_corners) {
    const Vec2 point(camera.WorldToScreen(corner));
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

Rect OnScreen(const Box& box, const Camera& camera) {
  return OnScreen(box.WorldCorners(), camera);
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

std::vector<Vec2> SamplesFromTheMiddle(const Rect& area, TapSearch search) {
  const int across = SamplesAcross(search);
  std::vector<Vec2> points;
  for (int i = 0; i < across * across; ++i) {
    const Vec2 share = (Vec2(i % across, i / across) + 0.5f) / static_cast<float>(across);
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

TapPoint SearchArea(const Rect& area, const Ref<Node>& node, TapSearch search) {
  for (const Vec2 point : SamplesFromTheMiddle(area, search)) {
    if (Reaches(point, node)) {
      return {.position = point};
    }
  }
  const Ref<Node> cover = Pointers::NodeAt(area.Center());
  const bool is_cover = cover && !node->IsWithin(cover);
  return {.obstacle = is_cover ? "covered by " + cover->Path() : "not taking touches"};
}

// A node of the world, such as a piece of furniture in the home's room, takes a tap through its colliders: at a point
// where no interface element takes the touch first and the world's point query finds one of them on top of its layer.

Rect ScreenOnly() {
  return Rect::FromCorners(Vec2(0), Screen::Size());
}

/// The camera that draws the point: of those that show the layer, the last to draw in whose picture it lies.
Ref<Camera> CameraShowing(int layer, DVec3 world_point) {
  const std::vector<Ref<Camera>> cameras = Camera::All();
  for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
    if ((*camera)->ShowsLayer(layer) && ScreenOnly().Contains(Vec2((*camera)->WorldToScreen(world_point)))) {
      return *camera;
    }
  }
  return {};
}

std::array<DVec3, 4> WorldCorners(const Collider& collider) {
  const Rect local = collider.LocalBounds();
  const Node& node = *collider.GetNode();
  return {node.ToWorld(DVec3(local.Min(), 0)), node.ToWorld(DVec3(local.x + local.width, local.y, 0)),
          node.ToWorld(DVec3(local.Max(), 0)), node.ToWorld(DVec3(local.x, local.y + local.height, 0))};
}

/// The collider that a tap at this point would hit, if no interface element is in the way.
Ref<Node> WorldNodeAt(Vec2 point, const Camera& camera, int layer) {
  const std::vector<PointQuery::Hit> hits = PointQuery::AtScreen(camera, point, 1u << layer);
  const int top = PointQuery::Topmost(hits);
  return top < 0 ? Ref<Node>() : hits[top].node;
}

/// The interface, or another collider drawn over this one, at its middle.
std::string WorldCover(const Rect& area, const Camera& camera, const Collider& collider) {
  if (const Ref<Node> control = Pointers::NodeAt(area.Center())) {
    return "covered by " + control->Path();
  }
  const Ref<Node> top = WorldNodeAt(area.Center(), camera, collider.GetNode()->Layer());
  return top && top != collider.GetNode() ? "covered by " + top->Path() : "not taking touches";
}

TapPoint SearchCollider(const Collider& collider, const Ref<Node>& target, TapSearch search) {
  const int layer = collider.GetNode()->Layer();
  const std::array<DVec3, 4> corners = WorldCorners(collider);
  const Ref<Camera> camera = CameraShowing(layer, (corners[0] + corners[2]) / 2.0);
  const Rect area = camera ? OnScreen(corners, *camera).Intersection(ScreenOnly()) : Rect();
  if (area.IsEmpty()) {
    return {.obstacle = "off the screen"};
  }
  for (const Vec2 point : SamplesFromTheMiddle(area, search)) {
    const Ref<Node> hit = WorldNodeAt(point, *camera, layer);
    if (hit && hit->IsWithin(target) && !Pointers::IsOverControl(point)) {
      return {.position = point};
    }
  }
  return {.obstacle = WorldCover(area, *camera, collider)};
}

/// Tries each running collider of the node and below it; the reason of the first stands for all.
TapPoint FindWorldTapPoint(const Ref<Node>& node, TapSearch search) {
  std::optional<TapPoint> refused;
  for (const Ref<Collider>& collider : node->GetAllBelow<Collider>()) {
    if (!collider->IsRunning()) {
      continue;
    }
    TapPoint point = SearchCollider(*collider, node, search);
    if (point.position) {
      return point;
    }
    if (!refused) {
      refused = std::move(point);
    }
  }
  return refused.value_or(TapPoint{.obstacle = "not part of the interface, and without a collider"});
}

}  // namespace

TapPoint Pointers::FindTapPoint(const Ref<Node>& node, TapSearch search) {
  if (!node->IsActive() || OpacityGroup::EffectOn(*node).opacity <= 0) {
    return {.obstacle = "hidden"};
  }
  const Ref<Box> box = node->Get<Box>();
  const Ref<Canvas> canvas = Canvas::Of(*node);
  if (!box || !canvas || !canvas->GetCamera()) {
    return FindWorldTapPoint(node, search);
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
  return visible.IsEmpty() ? TapPoint{.obstacle = "clipped out of view"} : SearchArea(visible, node, search);
}

}  // namespace lh
