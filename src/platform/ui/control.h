#pragma once

#include <vector>

#include "platform/ui/pointer_handler.h"

namespace lh {

class Graphic;

/// What buttons, toggles and fields share: a control can be switched off, and shows that and being pressed. Those
/// looks are applied as the node is drawn, so its scale and colours stay free for tweens and clips.
///
/// Attributes: `interactable`; `feedback` (press: it shrinks and darkens; tint: it only darkens; none).
class Control : public PressHandler {
 public:
  enum class Feedback { None, Tint, Press };

  /// A control that is not interactable looks dull, and swallows presses without acting on them.
  bool IsInteractable() const { return m_interactable; }
  void SetInteractable(bool interactable);

  /// Held down with the finger still on it.
  bool IsPressed() const { return m_held && m_inside && m_interactable; }

  void SetFeedback(Feedback feedback) { m_feedback = feedback; }

  void Configure(const Attributes& attributes) override;

 protected:
  /// The player clicked it while it was interactable.
  virtual void Activate() = 0;
  /// It was pressed, let go, or switched on or off.
  virtual void ShowState();
  virtual bool HasOwnDisabledLook() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPress(const PointerEvent& event) final;
  void OnSlide(bool inside) final;
  void OnRelease(const PointerEvent& event) final;
  void OnTap(const PointerEvent& event) final;
  void LateUpdate() final;
  void ApplyLook();

  Feedback m_feedback = Feedback::Press;
  bool m_interactable = true;
  bool m_held = false;
  bool m_inside = false;
  /// How far it has sunk, from 0 to 1.
  float m_depth = 0;
  /// The graphics that are grey only because it is switched off.
  std::vector<Ref<Graphic>> m_greyed;
};

}  // namespace lh
