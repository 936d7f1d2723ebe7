#pragma once

#include "platform/core/event.h"
#include "platform/ui/control.h"

namespace lh {

/// A switch that each click turns over.
///
/// Attributes: those of `Control`; `on`; `mark`, the node below it that shows while it is on ("Checkmark" if absent).
class Toggle final : public Control {
 public:
  bool IsOn() const { return m_on; }
  /// Raises `OnValueChanged` if that changes it.
  void SetOn(bool on);
  /// For a value that comes from what the toggle controls, so that nothing is written back.
  void SetOnWithoutNotify(bool on);
  Event<bool>& OnValueChanged() { return m_on_value_changed; }

  void SetMark(Ref<Node> mark);

  void Configure(const Attributes& attributes) override;

 private:
  void Activate() override { SetOn(!m_on); }
  void ShowMark();

  Event<bool> m_on_value_changed;
  Ref<Node> m_mark;
  bool m_on = false;
};

}  // namespace lh
