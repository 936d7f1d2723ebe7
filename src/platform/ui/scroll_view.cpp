/*
 * Scrolls a content box by a single offset, which is measured from where the boxes stand and not
 * stored, so a layout change shows up in it at once. A drag moves the content as the finger does,
 * while LateUpdate measures its speed; without a drag, LateUpdate advances a glide, or else coasts
 * on that speed. These moves all end in MoveTo, which does not clamp: ScrollTo and OnDrag bound
 * the offset first, and Coast draws an overshoot back.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/parts.h"

namespace lh {
namespace {

// Rates are per second, and speeds in the interface's units per second.
constexpr float kFriction = 2.5f;
constexpr float kFrictionPastEnd = 30;
constexpr float kSpringRate = 12;
constexpr float kSpeedTrackingRate = 25;
constexpr float kSlowestCoast = 5;
/// Above this a touch only stops the content.
constexpr float kFastestToPress = 200;
constexpr float kRestingOvershoot = 0.25f;
/// The share of the finger's way that the content follows just past an end.
constexpr float kGive = 0.5f;
constexpr float kWheelStep = 140;
constexpr float kWheelSeconds = 0.15f;

/// Follows a pull less and less, and never as far as `limit`.
float Stretched(float pull, float limit) {
  // With a limit of 1000, a pull of 200 gives 200 * 0.5 * 1000 / (1000 + 100), about 91.
  return pull * kGive * limit / (limit + std::abs(pull) * kGive);
}

/// The pull that gives this stretch.
float Unstretched(float stretch, float limit) {
  // The floor of 1 keeps the divisor above zero when the content lies a whole view length or more
  // past its end.
  return stretch * limit / (kGive * std::max(limit - std::abs(stretch), 1.0f));
}

}  // namespace

float ScrollView::Offset() const {
  const Ref<Box> view = Viewport();
  if (!view) {
    return 0;
  }
  const Rect window = view->LocalRect();
  const Rect content = m_content->Get<Box>()->LocalRect();
  const Vec2 origin(m_content->LocalPosition());
  if (m_direction == Direction::Horizontal) {
    return window.x - (origin.x + content.x);
  }
  return origin.y + content.Max().y - window.Max().y;
}

float ScrollView::MaxOffset() const {
  return Viewport() ? std::max(0.0f, m_content->Get<Box>()->Size()[Axis()] - ViewLength()) : 0;
}

void ScrollView::ScrollTo(float offset, float seconds, Ease ease) {
  // The layout must be settled first, since both the clamp and the glide's start are read from the
  // boxes.
  Layout::ArrangeNow(GetNode());
  const float target = std::clamp(offset, 0.0f, MaxOffset());
  m_speed = 0;
  m_drag.reset();
  m_glide.reset();
  if (seconds > 0) {
    m_glide = Glide{Offset(), target, seconds, ease};
  } else {
    MoveTo(target);
  }
}

float ScrollView::NormalizedPosition() const {
  const float share = MaxOffset() > 0 ? Offset() / MaxOffset() : 0;
  return m_direction == Direction::Horizontal ? share : 1 - share;
}

void ScrollView::SetNormalizedPosition(float position) {
  // ScrollTo arranges too, but only after its argument has been worked out from MaxOffset().
  Layout::ArrangeNow(GetNode());
  ScrollTo(MaxOffset() * (m_direction == Direction::Horizontal ? position : 1 - position));
}

void ScrollView::Configure(const Attributes& attributes) {
  attributes.Read("direction", m_direction, {{"horizontal", Direction::Horizontal}, {"vertical", Direction::Vertical}});
  m_content = FindPart(*GetNode(), attributes, "content", "Content");
}

Ref<Box> ScrollView::Viewport() const {
  const bool complete = m_content && m_content->Get<Box>() && m_content->Parent();
  // A non-null result also tells callers that the content has a box, which they then use
  // unchecked.
  return complete ? m_content->Parent()->Get<Box>() : nullptr;
}

void ScrollView::OnWake() {
  if (!GetNode()->Get<Graphic>()) {
    GetNode()->Add<Image>()->SetColor(kClear);
  }
}

void ScrollView::Start() {
  // An offset set through MoveTo before the start is kept.
  if (!m_placed) {
    ScrollTo(0);
  }
}

void ScrollView::OnDisable() {
  m_drag.reset();
  m_speed = 0;
}

void ScrollView::LateUpdate() {
  const float seconds = Time::UnscaledDelta();
  // TrackSpeed divides by this time, so a frame without any is skipped.
  if (seconds <= 0) {
    return;
  }
  if (m_drag) {
    TrackSpeed(seconds);
  } else if (m_glide) {
    AdvanceGlide(seconds);
  } else {
    Coast(seconds);
  }
}

bool ScrollView::MovesAlong(Vec2 screen_direction) const {
  return std::abs(screen_direction[Axis()]) >= std::abs(screen_direction[1 - Axis()]);
}

bool ScrollView::OnCatch() {
  // A glide does not count as racing, because ScrollTo zeroes the speed; it runs on until a drag
  // begins.
  const bool was_racing = std::abs(m_speed) > kFastestToPress;
  m_speed = 0;
  return was_racing;
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
  const float offset = Offset();
  const float stretch = Overshoot(offset);
  m_glide.reset();
  // Content that is already stretched starts from the pull behind that stretch, so that OnDrag
  // puts it back where it was instead of stretching it twice.
  m_drag = Drag{FingerOffset(event.press_position), offset - stretch + Unstretched(stretch, ViewLength()), offset};
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (m_drag) {
    const float wanted = m_drag->offset_start + FingerOffset(event.position) - m_drag->finger_start;
    const float pull = Overshoot(wanted);
    // With a MaxOffset() of 500 and a view of 1000, a wanted offset of 700 is a pull of 200 and
    // lands at about 591.
    MoveTo(wanted - pull + Stretched(pull, ViewLength()));
  }
}

void ScrollView::OnWheel(Vec2 notches) {
  const float steps = (m_direction == Direction::Horizontal ? notches.x : 0) - notches.y;
  if (!m_drag && steps != 0) {
    // Notches add up from the glide's target: a second one during the first's glide from 0 aims at
    // 280, not at 140 past the present offset.
    ScrollTo((m_glide ? m_glide->to : Offset()) + steps * kWheelStep, kWheelSeconds);
  }
}

float ScrollView::ViewLength() const {
  const Ref<Box> view = Viewport();
  return std::max(view ? view->Size()[Axis()] : 0, 1.0f);
}

float ScrollView::FingerOffset(Vec2 screen_point) const {
  const DVec3 world_point = Canvas::Of(*GetNode())->GetCamera()->ScreenToWorld(screen_point);
  // Measured in the view's own space, which stays put while the content moves under the finger.
  return Sign() * Vec2(GetNode()->ToLocal(world_point))[Axis()];
}

float ScrollView::Overshoot(float offset) const {
  return offset - std::clamp(offset, 0.0f, MaxOffset());
}

void ScrollView::MoveTo(float offset) {
  if (!Viewport()) {
    return;
  }
  const Ref<Box> content = m_content->Get<Box>();
  Vec2 position = content->AnchoredPosition();
  // Shifting by the difference works whatever the content's anchors are.
  position[Axis()] += Sign() * (offset - Offset());
  content->SetAnchoredPosition(position);
  m_placed = true;
}

void ScrollView::TrackSpeed(float seconds) {
  const float speed = (Offset() - m_drag->offset_last_frame) / seconds;
  // The exponential makes the smoothing independent of the frame rate. At 60 frames a second the
  // old speed keeps about 66%, and a finger that rests before lifting lets it fade, so nothing is
  // flung.
  m_speed = Lerp(speed, m_speed, std::exp(-kSpeedTrackingRate * seconds));
  m_drag->offset_last_frame = Offset();
}

void ScrollView::AdvanceGlide(float seconds) {
  m_glide->elapsed += seconds;
  const float progress = Clamp01(m_glide->elapsed / m_glide->seconds);
  MoveTo(Lerp(m_glide->from, m_glide->to, Eased(m_glide->ease, progress)));
  if (progress >= 1) {
    m_glide.reset();
  }
}

void ScrollView::Coast(float seconds) {
  const float overshoot = Overshoot(Offset());
  if (overshoot == 0 && m_speed == 0) {
    return;
  }
  m_speed *= std::exp(-(overshoot == 0 ? kFriction : kFrictionPastEnd) * seconds);
  if (std::abs(m_speed) < kSlowestCoast) {
    m_speed = 0;
  }
  // A tiny overshoot is removed whole, since decay alone would never quite reach the end.
  // Otherwise 100 past the end becomes about 82 after a sixtieth of a second, before the remaining
  // speed is added.
  const float kept = std::abs(overshoot) < kRestingOvershoot ? 0 : std::exp(-kSpringRate * seconds);
  MoveTo(Offset() - overshoot * (1 - kept) + m_speed * seconds);
}

}  // namespace lh
