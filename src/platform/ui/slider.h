#pragma once

#include "platform/core/event.h"
#include "platform/ui/pointer_handler.h"

namespace lh {

class Box;

/// A value from 0 to 1 chosen along a horizontal track. A press on the track moves the value under the finger at once,
/// and a drag carries it along; the handle sits at the value and the fill reaches it. The whole box of the slider takes
/// touches where something is drawn.
///
/// Attributes: `value`; `interactable`; `handle`, the node below it that marks the value ("Handle" if absent); `fill`,
/// an image below it whose amount follows the value ("Fill" if absent).
class Slider final : public DragHandler {
 public:
  float Value() const { return m_value; }
  /// Kept within 0 and 1. Raises `OnValueChanged` if that changes it.
  void SetValue(float value);
  /// For a value that comes from what the slider controls, so that nothing is written back.
  void SetValueWithoutNotify(float value);
  Event<float>& OnValueChanged() { return m_on_value_changed; }

  bool IsInteractable() const { return m_interactable; }
  void SetInteractable(bool interactable) { m_interactable = interactable; }

  /// The value that a finger at this screen point means.
  float ValueAt(Vec2 screen_point) const;

  void Configure(const Attributes& attributes) override;

 private:
  bool MovesAlong(Vec2 screen_direction) const override;
  bool OnCatch() override;
  void OnDragBegin(const PointerEvent& event) override { Follow(event); }
  void OnDrag(const PointerEvent& event) override { Follow(event); }
  void OnDragEnd() override {}
  void OnWheel(Vec2 /*notches*/) override {}

  void Follow(const PointerEvent& event);
  void ShowValue();

  Event<float> m_on_value_changed;
  Ref<Node> m_handle;
  Ref<Node> m_fill;
  float m_value = 0;
  bool m_interactable = true;
};

}  // namespace lh
