/*
 * Turns a press or drag into a value by placing the finger along the slider's box, then shows it
 * on the handle and fill. Touches go through SetValue, which notifies listeners; Configure sets
 * the value silently.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/parts.h"

namespace lh {

void Slider::SetValue(float value) {
  const float kept = Clamp01(value);
  if (kept == m_value) {
    return;
  }
  // Stored and shown before the event, so listeners already read the new value. A drag beyond the
  // track's end clamps to the same value and raises nothing.
  SetValueWithoutNotify(kept);
  m_on_value_changed.RaiseGuarded(kept);
}

void Slider::SetValueWithoutNotify(float value) {
  m_value = Clamp01(value);
  ShowValue();
}

float Slider::ValueAt(Vec2 screen_point) const {
  const Ref<Box> box = GetNode()->Get<Box>();
  const Ref<Canvas> canvas = Canvas::Of(*GetNode());
  if (!box || !canvas || !canvas->GetCamera()) {
    // Returning the present value makes the SetValue that follows do nothing.
    return m_value;
  }
  const Rect track = box->LocalRect();
  if (track.width <= 0) {
    return m_value;
  }
  const DVec3 world_point = canvas->GetCamera()->ScreenToWorld(screen_point);
  const float x = static_cast<float>(GetNode()->ToLocal(world_point).x);
  // For a track from -100 with a width of 200, x = 50 gives 150 / 200 = 0.75.
  return Clamp01((x - track.x) / track.width);
}

void Slider::Configure(const Attributes& attributes) {
  attributes.Read("interactable", m_interactable);
  m_handle = FindPart(*GetNode(), attributes, "handle", "Handle");
  m_fill = FindPart(*GetNode(), attributes, "fill", "Fill");
  // Comes after the parts are found, because it moves them.
  SetValueWithoutNotify(attributes.Get("value", m_value));
}

bool Slider::MovesAlong(Vec2 screen_direction) const {
  return std::abs(screen_direction.x) >= std::abs(screen_direction.y);
}

bool Slider::OnCatch() {
  // The finger's press is this frame's: the value jumps under it before any drag begins.
  if (const std::optional<Vec2> press = Input::PressPosition(); press && m_interactable) {
    SetValue(ValueAt(*press));
  }
  return false;
}

void Slider::Follow(const PointerEvent& event) {
  if (m_interactable) {
    SetValue(ValueAt(event.position));
  }
}

void Slider::ShowValue() {
  if (const Ref<Box> handle = m_handle ? m_handle->Get<Box>() : Ref<Box>()) {
    // Equal anchors pin the handle to that share of its parent's width, so it follows a resize by
    // itself.
    handle->SetAnchors({m_value, 0.5f}, {m_value, 0.5f});
  }
  if (const Ref<Image> fill = m_fill ? m_fill->Get<Image>() : Ref<Image>()) {
    fill->SetFillAmount(m_value);
  }
}

}  // namespace lh
