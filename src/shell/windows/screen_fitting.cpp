/*
 * Fits cameras, canvases, boxes and pictures to the screen, from the sizes and aspects in
 * `ScreenAdaption`. Components prepare in `DoAwake` and do the fitting in `OnScreenChange`. For
 * camera and canvas, a screen narrower than the design keeps the design width and gains height;
 * others keep the height and gain width.
 */
#include "shell/windows/screen_fitting.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"

namespace lh {
namespace {

/// A cut-out this large is taken to be a false report.
constexpr float kImplausibleFringe = 150;

bool IsNarrowScreen() {
  const ScreenAdaption& screen = ScreenAdaption::Instance();
  return screen.Aspect < screen.DefaultAspect;
}

/// By how much something that fills all screens between the two aspects must grow to fill this one.
float GrowthBeyond(float narrowest, float widest) {
  // For bounds of 1.5 and 2, an aspect of 2.5 gives 1.25, 1.0 gives 1.5, and 1.8 gives 1.
  const float aspect = ScreenAdaption::Instance().Aspect;
  if (aspect > widest) {
    return aspect / widest;
  }
  return aspect < narrowest ? narrowest / aspect : 1;
}

}  // namespace

void AdaptationCamera::DoAwake() {
  m_camera = GetNode()->Get<Camera>();
}

void AdaptationCamera::OnScreenChange() {
  const ScreenAdaption& screen = ScreenAdaption::Instance();
  const float height = IsNarrowScreen() ? screen.GameWidth / screen.Aspect : screen.GameHeight;
  // The size is half the visible height: a `GameWidth` of 1280 at aspect 1.6 gives 800, so 400.
  m_camera->SetSize(height / 2);
}

void AdaptationCanvas::DoAwake() {
  const ScreenAdaption& screen = ScreenAdaption::Instance();
  m_canvas = GetNode()->Get<Canvas>();
  m_canvas->SetReferenceSize({screen.GameWidth, screen.GameHeight});
}

void AdaptationCanvas::OnScreenChange() {
  m_canvas->MatchWidthOrHeight(IsNarrowScreen() ? 0 : 1);
}

void AdaptationFringe::Configure(const Attributes& attributes) {
  attributes.Read("offset", offset);
}

void AdaptationFringe::DoAwake() {
  m_box = GetNode()->Get<Box>();
}

void AdaptationFringe::OnScreenChange() {
  const float fringe = ScreenAdaption::Instance().FringeSize;
  const Vec2 min = m_box->AnchorMin();
  const Vec2 max = m_box->AnchorMax();
  // Moved anchors no longer start at 0, so a box that has been inset is left alone at the next
  // change.
  if (fringe <= 0 || fringe >= kImplausibleFringe || min.x != 0 || max.x != 1) {
    return;
  }
  // Anchors are shares of the width: a fringe of 80 with no offset on 2000 pixels gives 0.04 and
  // 0.96.
  const float inset = (offset < fringe ? fringe - offset : fringe) / static_cast<float>(Screen::Width());
  m_box->SetAnchors({inset, min.y}, {1 - inset, max.y});
}

void AdaptationScale::Configure(const Attributes& attributes) {
  attributes.Read("maxAspect", maxAspect);
  attributes.Read("minAspect", minAspect);
}

void AdaptationScale::SetDefaultScale(Vec3 scale) {
  m_defaultScale = scale;
  OnScreenChange();
}

void AdaptationScale::DoAwake() {
  m_defaultScale = GetNode()->LocalScale();
}

void AdaptationScale::OnScreenChange() {
  // Starts from the stored scale, not the node's present one, so repeated screen changes do not
  // add up.
  GetNode()->SetLocalScale(m_defaultScale * GrowthBeyond(minAspect, maxAspect));
}

void AdaptationSpriteBG::DoAwake() {
  m_spriteRenderer = GetNode()->Get<SpriteRenderer>();
}

void AdaptationSpriteBG::OnScreenChange() {
  if (!m_spriteRenderer || !m_spriteRenderer->GetSprite()) {
    return;
  }
  const ScreenAdaption& screen = ScreenAdaption::Instance();
  const Vec2 size = m_spriteRenderer->GetSprite()->Size();
  const float aspect = size.x / size.y;
  // Covers the design area and lets the longer side spill over: 2000 by 1000 in a design of 1280
  // by 720 gets 0.72, which makes 1440 by 720.
  const float toDesignArea = aspect > screen.DefaultAspect ? screen.GameHeight / size.y : screen.GameWidth / size.x;
  // Between the two aspects that already fills the view; beyond them the picture grows, in that
  // example by 2.5 / 2 = 1.25 on a screen of aspect 2.5.
  const float toScreen = GrowthBeyond(std::min(aspect, screen.DefaultAspect), std::max(aspect, screen.DefaultAspect));
  GetNode()->SetLocalScale(Vec3(toDesignArea * toScreen * Sprite::kLogicalPixelsPerUnit));
}

}  // namespace lh
