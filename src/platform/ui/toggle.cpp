/*
 * Keeps an on/off state, the active state of a mark node and a change event in step. A click goes
 * through `SetOn`, which raises the event; configuring goes around it.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/parts.h"

namespace lh {

void Toggle::SetOn(bool on) {
  if (on == m_on) {
    return;
  }
  m_on = on;
  // State and mark are up to date before listeners run, so one that calls `SetOn` with the same
  // value returns at once.
  ShowMark();
  m_on_value_changed.RaiseGuarded(on);
}

void Toggle::SetOnWithoutNotify(bool on) {
  m_on = on;
  ShowMark();
}

void Toggle::SetMark(Ref<Node> mark) {
  m_mark = mark;
  ShowMark();
}

void Toggle::Configure(const Attributes& attributes) {
  Control::Configure(attributes);
  // Written straight to the field, so loading raises no event; `SetMark` then brings the mark into
  // line.
  attributes.Read("on", m_on);
  SetMark(FindPart(*GetNode(), attributes, "mark", "Checkmark"));
}

void Toggle::ShowMark() {
  if (m_mark) {
    m_mark->SetActive(m_on);
  }
}

}  // namespace lh
