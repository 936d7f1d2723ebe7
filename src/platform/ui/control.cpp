/*
 * Turns presses and the interactable switch into a look. The pointer handlers keep the held and
 * inside flags and call `ShowState`, which sinks the control fully while it is pressed;
 * `LateUpdate` lets it rise again over the next frames. Both end in `ApplyLook`, which writes
 * tint, grey and scale.
 */
#include "platform/ui/control.h"

#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/graphic.h"
#include "platform/ui/opacity_group.h"

namespace lh {
namespace {

constexpr Color kPressedTint{0.8f, 0.78f, 0.76f, 1};
constexpr Color kDisabledTint{0.85f, 0.85f, 0.85f, 1};
constexpr float kPressedScale = 0.94f;
/// It sinks at once, so that the briefest tap shows, and takes this long to come back.
constexpr float kRiseSeconds = 0.12f;

}  // namespace

void Control::SetInteractable(bool interactable) {
  if (interactable != m_interactable) {
    m_interactable = interactable;
    ShowState();
  }
}

void Control::Configure(const Attributes& attributes) {
  attributes.Read("interactable", m_interactable);
  attributes.Read("feedback", m_feedback,
                  {{"none", Feedback::None}, {"tint", Feedback::Tint}, {"press", Feedback::Press}});
}

void Control::ShowState() {
  if (IsPressed()) {
    m_depth = 1;
  }
  ApplyLook();
}

void Control::OnEnable() {
  ShowState();
}

void Control::OnDisable() {
  m_held = false;
  m_depth = 0;
  ShowState();
}

void Control::OnPress(const PointerEvent& /*event*/) {
  // Under a group that is not interactable the press is not held, so the control never sinks.
  m_held = OpacityGroup::EffectOn(*GetNode()).interactable;
  m_inside = true;
  ShowState();
}

void Control::OnSlide(bool inside) {
  m_inside = inside;
  ShowState();
}

void Control::OnRelease(const PointerEvent& /*event*/) {
  m_held = false;
  ShowState();
}

void Control::OnTap(const PointerEvent& /*event*/) {
  // Asked anew, since the control or a group above it may have been switched off since the press.
  if (m_interactable && OpacityGroup::EffectOn(*GetNode()).interactable) {
    Activate();
  }
}

void Control::LateUpdate() {
  if (m_depth > 0 && !IsPressed()) {
    // A frame of 0.03 s takes off 0.25, so a full rise lasts four such frames.
    m_depth = std::max(0.0f, m_depth - Time::UnscaledDelta() / kRiseSeconds);
    ApplyLook();
  }
}

void Control::ApplyLook() {
  // Undoes this control's own greying first, so that `IsGreyed` below is true only for graphics
  // that are grey for another reason; those are left out of the list and stay grey.
  for (const Ref<Graphic>& graphic : std::exchange(m_greyed, {})) {
    if (graphic) {
      graphic->SetGreyed(false);
    }
  }
  if (m_feedback == Feedback::None) {
    return;
  }
  const bool dull = !m_interactable && !HasOwnDisabledLook();
  for (const Ref<Graphic>& graphic : GetNode()->GetAllBelow<Graphic>(Inactive::Include)) {
    // Graphics of a control nested in this one take their look from that one.
    if (graphic->GetNode()->GetAbove<Control>().Get() != this) {
      continue;
    }
    graphic->SetTint(dull ? kDisabledTint : Lerp(kWhite, kPressedTint, m_depth));
    if (dull && !graphic->IsGreyed()) {
      graphic->SetGreyed(true);
      m_greyed.push_back(graphic);
    }
  }
  if (const Ref<Box> box = GetNode()->Get<Box>()) {
    box->SetDrawnScale(m_feedback == Feedback::Press ? Lerp(1.0f, kPressedScale, m_depth) : 1);
  }
}

}  // namespace lh
