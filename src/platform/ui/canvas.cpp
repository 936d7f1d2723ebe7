/*
 * Draws interface graphics in tree order, finds the graphic under a touch, and fits a canvas to
 * its camera. Drawing and touch search share one walk over the nodes, which carries group effects
 * and clips down to each graphic. Touches go through the canvases in reverse drawing order, using
 * lists kept in function statics. Camera, reference size and match are taken from the outermost
 * canvas, so a nested one follows its settings. Fit applies them when a setter changes them, when
 * the canvas is enabled, when the screen is resized and on FitAll.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/draw_order.h"
#include "platform/scene/attributes.h"
#include "platform/scene/scene.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/opacity_group.h"

namespace lh {
namespace {

constexpr double kDistanceFromCamera = 100;

/// The boxes that clip a node, outermost first.
using Clips = std::vector<const Box*>;

/// Whether the canvas that draws a node's parent goes on to draw the node.
bool BelongsToOuterCanvas(const Node& node) {
  // A disabled nested canvas cuts off everything below it. One that overrides the sorting is left
  // out too, because it is drawn at its own place in the order.
  const Ref<Canvas> nested = node.Get<Canvas>();
  return node.IsActive() && (!nested || (nested->IsEnabled() && !nested->OverridesSorting()));
}

// Visits a node's own graphics before its children, which gives back to front order. `effect`
// already includes this node. `clips` holds plain pointers that are good only during the visit, so
// a visitor must not keep them.
template <class F>
void Walk(const Node& node, const OpacityGroup::Effect& effect, Clips& clips, const F& visit) {
  const Ref<ClipRect> clip = node.Get<ClipRect>();
  const Ref<Box> clip_box = clip && clip->IsEnabled() ? node.Get<Box>() : nullptr;
  if (clip_box) {
    // Pushed before the node's own graphics are visited, so the clip applies to those as well. It
    // is popped after the children, which leaves siblings unclipped.
    clips.push_back(clip_box.Get());
  }
  for (const Ref<Graphic>& graphic : node.GetAll<Graphic>()) {
    if (graphic->IsRunning()) {
      visit(*graphic, effect, clips);
    }
  }
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (const Node& child = *node.Child(i); BelongsToOuterCanvas(child)) {
      Walk(child, effect.With(child), clips, visit);
    }
  }
  if (clip_box) {
    clips.pop_back();
  }
}

/// Calls `visit` with each graphic of a canvas from back to front, and with the groups and clips that bear on it.
template <class F>
void ForEachGraphic(const Canvas& canvas, const F& visit) {
  Clips clips;
  // The clip list starts empty, so clips above the canvas have no effect, while the opacity groups
  // are asked for their effect on the canvas's node.
  Walk(*canvas.GetNode(), OpacityGroup::EffectOn(*canvas.GetNode()), clips, visit);
}

Ref<Graphic> TopmostHit(const Canvas& canvas, DVec3 point) {
  const auto contains = [point](const Box* box) { return box->Contains(point); };
  Ref<Graphic> topmost;
  ForEachGraphic(canvas, [&](Graphic& graphic, const OpacityGroup::Effect& effect, const Clips& clips) {
    const bool takes_touches = graphic.IsHitTarget() && effect.blocks_hits;
    if (takes_touches && graphic.GetBox()->Contains(point) && std::ranges::all_of(clips, contains) &&
        graphic.HitTest(Vec2(graphic.GetNode()->ToLocal(point)))) {
      // Later graphics lie in front, so each hit replaces the one before and the walk runs to its
      // end.
      topmost = &graphic;
    }
  });
  return topmost;
}

/// The few boxes that are drawn at another size than they have, such as a pressed button's.
using ScaledBoxes = std::vector<Ref<Box>>;

DMat4 DrawnTransform(const Node& node, const ScaledBoxes& scaled) {
  DMat4 transform = node.LocalToWorld();
  for (const Ref<Box>& box : scaled) {
    if (node.IsWithin(box->GetNode())) {
      const double scale = box->DrawnScale();
      DMat4 about_middle(scale);
      // Column 3 holds middle * (1 - scale), which keeps the middle still. With scale 0.9 and a
      // middle at x = 10 the shift is 1: 10 stays 10, and 20 goes to 19. The final 1 also replaces
      // the scale that the constructor put in that corner.
      about_middle[3] = {box->GetNode()->ToWorld({box->LocalRect().Center(), 0}) * (1 - scale), 1};
      transform = about_middle * transform;
    }
  }
  return transform;
}

void DrawClipped(Painter& painter, const Graphic& graphic, float opacity, const Clips& clips,
                 const ScaledBoxes& scaled) {
  // Each clip is pushed under the transform of its own node, including any drawn scale, so the
  // painter's transform has to be set again for the graphic afterwards.
  for (const Box* clip : clips) {
    painter.SetTransform(DrawnTransform(*clip->GetNode(), scaled));
    painter.PushClip(clip->LocalRect());
  }
  painter.SetTransform(DrawnTransform(*graphic.GetNode(), scaled));
  painter.SetGreyed(graphic.IsGreyed());
  graphic.Draw(painter, graphic.Tint() * graphic.Glow() * kWhite.WithAlpha(opacity));
  // One pop for each push, so the next graphic starts without these clips.
  for (size_t i = 0; i < clips.size(); ++i) {
    painter.PopClip();
  }
}

/// The canvases of the frame's drawing order, worked out once for each order. A canvas that starts running makes the
/// order stale, since it is not in it: that happens when a tap opens a window between two frames.
const std::vector<Ref<Canvas>>& CanvasesInDrawingOrder() {
  static std::vector<Ref<Canvas>> canvases;
  static std::vector<Ref<Canvas>> running;
  static uint64_t order_number = 0;
  std::vector<Ref<Canvas>> running_now = Scene::Each<Canvas>();
  // The lists are compared as a whole, so a canvas that stops also has the order worked out again.
  if (running_now != running) {
    FrameDrawingOrder::Forget();
    running = std::move(running_now);
  }
  const std::vector<SortedDrawable>& order = FrameDrawingOrder::Get();
  if (order_number != FrameDrawingOrder::Number()) {
    order_number = FrameDrawingOrder::Number();
    canvases.clear();
    for (const SortedDrawable& entry : order) {
      // The order holds other drawables too; the cast leaves just the canvases.
      if (Canvas* canvas = ComponentCast::To<Canvas>(entry.drawable.Get())) {
        canvases.emplace_back(canvas);
      }
    }
  }
  return canvases;
}

}  // namespace

Ref<Graphic> Canvas::GraphicAt(Vec2 screen_point) {
  const std::vector<Ref<Canvas>>& canvases = CanvasesInDrawingOrder();
  const std::vector<Ref<Camera>> cameras = Camera::All();
  // Cameras are tried from last to first, and for each the canvases from front to back. The point
  // is converted for each camera, since the same pixel lies elsewhere in the world through
  // another.
  for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
    const DVec3 point = (*camera)->ScreenToWorld(screen_point);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
      // One that stopped since it was sorted is no longer drawn.
      const bool shown = *canvas && (*canvas)->IsRunning() && (*canvas)->IsSeenBy(**camera);
      if (const Ref<Graphic> hit = shown ? TopmostHit(**canvas, point) : nullptr) {
        return hit;
      }
    }
  }
  return {};
}

Ref<Canvas> Canvas::Of(const Node& node) {
  Ref<Canvas> canvas = node.GetAbove<Canvas>();
  // The outermost canvas sorts by itself, so the loop ends there at the latest. The result is null
  // only if there is no canvas above.
  while (canvas && !canvas->SortsByItself()) {
    canvas = canvas->Outer();
  }
  return canvas;
}

void Canvas::FitAll() {
  for (const Ref<Canvas>& canvas : Scene::Each<Canvas>()) {
    canvas->Fit();
  }
}

Ref<Camera> Canvas::GetCamera() const {
  const Canvas& outermost = Outermost();
  if (outermost.m_camera) {
    return outermost.m_camera;
  }
  const std::vector<Ref<Camera>> cameras = Camera::All();
  const auto last = std::find_if(cameras.rbegin(), cameras.rend(), [&outermost](const Ref<Camera>& camera) {
    // The base version is called by name to ask about the camera without the tests for sorting and
    // enabling that Canvas::IsSeenBy adds.
    return outermost.Drawable::IsSeenBy(*camera);
  });
  return last == cameras.rend() ? nullptr : *last;
}

void Canvas::SetCamera(Ref<Camera> camera) {
  m_camera = camera;
  Fit();
}

void Canvas::SetReferenceSize(Vec2 size) {
  // At least 1 on each axis, because ScaleFactor divides by it.
  m_reference_size = glm::max(size, Vec2(1));
  Fit();
}

void Canvas::MatchWidthOrHeight(float match) {
  m_match = Clamp01(match);
  Fit();
}

void Canvas::Expand() {
  m_match.reset();
  Fit();
}

// On a 2400 by 1080 screen with a reference of 1920 by 1080 the ratios are 1.25 and 1. Expanding
// takes the smaller, 1, for a canvas of 2400 by 1080; a match of 0 takes 1.25, for 1920 by 864. A
// match between them blends by powers: 0.5 gives about 1.12.
float Canvas::ScaleFactor() const {
  const Canvas& outermost = Outermost();
  const Vec2 ratio = Vec2(Screen::Size()) / outermost.m_reference_size;
  if (const std::optional<float> match = outermost.m_match) {
    return std::pow(ratio.x, 1 - *match) * std::pow(ratio.y, *match);
  }
  return std::min(ratio.x, ratio.y);
}

std::vector<Ref<Graphic>> Canvas::Graphics() const {
  std::vector<Ref<Graphic>> graphics;
  ForEachGraphic(*this, [&graphics](Graphic& graphic, const auto&...) { graphics.emplace_back(&graphic); });
  return graphics;
}

bool Canvas::IsSeenBy(const Camera& camera) const {
  // A nested canvas without its own sorting answers false, since the walk of the canvas around it
  // already draws its graphics.
  if (!SortsByItself() || !IsShown()) {
    return false;
  }
  const Canvas& outermost = Outermost();
  return outermost.m_camera ? outermost.m_camera.Get() == &camera : outermost.Drawable::IsSeenBy(camera);
}

void Canvas::Draw(Painter& painter) {
  // Gathered once for each draw, so that DrawnTransform has few boxes to test for each graphic.
  ScaledBoxes scaled = Scene::Each<Box>();
  std::erase_if(scaled, [](const Ref<Box>& box) { return box->DrawnScale() == 1; });
  ForEachGraphic(*this, [&](const Graphic& graphic, const OpacityGroup::Effect& effect, const Clips& clips) {
    if (effect.opacity > 0) {
      DrawClipped(painter, graphic, effect.opacity, clips, scaled);
    }
  });
}

void Canvas::Configure(const Attributes& attributes) {
  Drawable::Configure(attributes);
  m_overrides_sorting = attributes.Has("order");
  SetReferenceSize(attributes.Get("reference", m_reference_size));
  if (float match = 0; attributes.Read("match", match)) {
    MatchWidthOrHeight(match);
  }
  if (const std::optional<std::string> name = attributes.Text("camera")) {
    // A node near the canvas wins over one of the same name elsewhere in the scene.
    const Ref<Node> nearby = GetNode()->FindNearest(*name);
    const Ref<Node> node = nearby ? nearby : Scene::Find(*name);
    if (!node || !node->Get<Camera>()) {
      attributes.Reject("camera", "the name of a node with a camera");
    }
    m_camera = node->Get<Camera>();
  }
}

void Canvas::OnAttach() {
  GetNode()->GetOrAdd<Box>();
}

void Canvas::OnWake() {
  Screen::OnResize().Add(this, &Canvas::Fit);
}

// The search starts at the parent, so a canvas does not find itself.
Ref<Canvas> Canvas::Outer() const {
  const Ref<Node> parent = GetNode()->Parent();
  return parent ? parent->GetAbove<Canvas>() : nullptr;
}

const Canvas& Canvas::Outermost() const {
  const Ref<Canvas> outer = Outer();
  return outer ? outer->Outermost() : *this;
}

bool Canvas::IsShown() const {
  const Ref<Canvas> outer = Outer();
  return IsEnabled() && (!outer || outer->IsShown());
}

void Canvas::Fit() {
  // Only an outermost canvas with a camera of its own is fitted. A nested one is laid out by its
  // box, and one in the world keeps its pose.
  if (!m_camera || Outer()) {
    return;
  }
  Node& node = *GetNode();
  const Vec2 size = Vec2(Screen::Size()) / ScaleFactor();
  const Ref<Box> box = node.GetOrAdd<Box>();
  box->SetSize(size);

  const Node& eye = *m_camera->GetNode();
  const Vec3 outer_scale = node.Parent() ? node.Parent()->WorldScale() : Vec3(1);
  // World units for each canvas unit, taken from the height: a view 10 high over a canvas 1080
  // high gives about 0.0093. Dividing by the parent's scale cancels what the node inherits.
  const Vec3 scale = Vec3(m_camera->ViewSize().y / size.y) / outer_scale;
  const Vec3 angles(0, 0, eye.WorldAngles().z);
  const DVec3 middle = eye.WorldPosition() + DVec3(0, 0, kDistanceFromCamera);
  // Any change of pose has every matrix below worked out anew, so a canvas that is in place is left alone.
  const bool in_place = scale == node.LocalScale() && angles == node.WorldAngles() &&
                        middle == node.ToWorld({box->LocalRect().Center(), 0});
  // A parent scaled to zero makes the division infinite, and such a scale must not reach the node.
  if (in_place || glm::any(glm::isinf(scale))) {
    return;
  }
  node.SetLocalScale(scale);
  node.SetWorldAngles(angles);
  // Comes after scale and angles, because ToWorld depends on both. Moving by the remaining gap
  // centres the box whatever its pivot.
  node.SetWorldPosition(node.WorldPosition() + middle - node.ToWorld({box->LocalRect().Center(), 0}));
}

}  // namespace lh
