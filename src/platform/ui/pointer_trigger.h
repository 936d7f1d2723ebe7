#pragma once

#include "platform/core/event.h"
#include "platform/ui/pointer_handler.h"

namespace lh {

enum class PointerEventType { Press, Release, Click };

/// Reports presses on a node's graphics, and on those below it, without looking or acting like a button.
class PointerTrigger final : public PressHandler {
 public:
  Event<const PointerEvent&>& On(PointerEventType type) { return m_events[static_cast<size_t>(type)]; }

 private:
  void OnPress(const PointerEvent& event) override { On(PointerEventType::Press).RaiseGuarded(event); }
  void OnRelease(const PointerEvent& event) override { On(PointerEventType::Release).RaiseGuarded(event); }
  void OnTap(const PointerEvent& event) override { On(PointerEventType::Click).RaiseGuarded(event); }

  Event<const PointerEvent&> m_events[3];
};

}  // namespace lh
