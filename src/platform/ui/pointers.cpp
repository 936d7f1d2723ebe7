/*
 * Routes each frame's input to the components of the interface. `Update` feeds touch events to one
 * `Touch` per finger, kept in `Touches` from press to end, and wheel events to the nearest drag
 * handler under the pointer. A touch reports to the press handlers of one receiving node until a
 * drag handler takes it over, after which those press handlers hear no more of it.
 */
#include "platform/ui/pointers.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace lh {
namespace {

/// The running handlers on a node and above it, nearest first.
template <class Handler>
std::vector<Ref<Handler>> HandlersFrom(Ref<Node> node) {
  std::vector<Ref<Handler>> handlers;
  for (; node; node = node->Parent()) {
    std::ranges::copy_if(node->GetAll<Handler>(), std::back_inserter(handlers),
                         [](const Ref<Handler>& handler) { return handler->IsRunning(); });
  }
  return handlers;
}

/// Calls a handler unless an earlier call has stopped or destroyed it.
template <class Handler, class Method, class... Args>
void Tell(const Ref<Handler>& handler, Method method, const Args&... args) {
  if (handler && handler->IsRunning()) {
    Guarded("Pointer handler", [&] { ((*handler).*method)(args...); });
  }
}

/// One finger, from its press to its end.
class Touch {
 public:
  explicit Touch(const InputEvent& press)
      : m_event{press.finger, press.position, press.position, Pointers::NodeAt(press.position)} {}

  void Begin() {
    bool caught = false;
    // Each drag handler is asked, even after one has caught the finger, so that nested ones can
    // all stop. A catch leaves `m_receiver` and `m_pressed` empty, so no tap follows either.
    for (const Ref<DragHandler>& handler : HandlersFrom<DragHandler>(m_event.target)) {
      caught |= handler->OnCatch();
    }
    const Ref<Node> receiver = Pointers::ReceiverOf(m_event.target);
    if (receiver && !caught) {
      m_receiver = receiver;
      m_pressed = receiver->GetAll<PressHandler>();
      TellPressed(&PressHandler::OnPress, m_event);
    }
  }

  void Move(Vec2 position) {
    m_event.position = position;
    // `m_travelled` stays set, so a drag is offered once per touch; if no handler moves in that
    // direction, the press simply goes on.
    if (!m_travelled && glm::distance(position, m_event.press_position) > Input::DragThreshold()) {
      m_travelled = true;
      OfferDrag();
    }
    Tell(m_dragged, &DragHandler::OnDrag, m_event);
    TellPressed(&PressHandler::OnSlide, IsOnReceiver());
  }

  void End(bool lifted) {
    // Settled before the calls below, as they may hide or destroy nodes and so change what lies
    // under the finger.
    const bool tapped = lifted && IsOnReceiver();
    Tell(m_dragged, &DragHandler::OnDragEnd);
    TellPressed(&PressHandler::OnRelease, m_event);
    if (tapped) {
      TellPressed(&PressHandler::OnTap, m_event);
    }
  }

  /// A handler that stops running loses the touch for good.
  void ForgetStoppedHandlers() {
    std::erase_if(m_pressed, [](const Ref<PressHandler>& handler) { return !handler || !handler->IsRunning(); });
  }

 private:
  template <class Method, class Argument>
  void TellPressed(Method method, const Argument& argument) {
    for (const Ref<PressHandler>& handler : m_pressed) {
      Tell(handler, method, argument);
    }
  }

  bool IsOnReceiver() const {
    // Receivers are compared rather than graphics, so a finger that slides from a button's label
    // to its background is still on the button.
    return m_receiver && Pointers::ReceiverOf(Pointers::NodeAt(m_event.position)) == m_receiver;
  }

  void OfferDrag() {
    for (const Ref<DragHandler>& handler : HandlersFrom<DragHandler>(m_event.target)) {
      // Only finger 0 can start a drag; other fingers keep their press.
      if (m_event.finger == 0 && handler->MovesAlong(m_event.position - m_event.press_position)) {
        // The press ends before the drag begins, and without a receiver the touch can no longer
        // end in a tap.
        TellPressed(&PressHandler::OnRelease, m_event);
        m_pressed.clear();
        m_receiver = nullptr;
        m_dragged = handler;
        return Tell(m_dragged, &DragHandler::OnDragBegin, m_event);
      }
    }
  }

  PointerEvent m_event;
  Ref<Node> m_receiver;
  std::vector<Ref<PressHandler>> m_pressed;
  Ref<DragHandler> m_dragged;
  bool m_travelled = false;
};

std::map<int, Touch>& Touches() {
  static std::map<int, Touch> touches;
  return touches;
}

void HandleTouch(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::Press) {
    // `Begin` runs on the stored touch, not on the temporary, so that the receiver and handlers it
    // finds are there for later events.
    Touches().insert_or_assign(event.finger, Touch(event)).first->second.Begin();
  } else if (event.kind == InputEvent::Kind::Move) {
    // `at` throws if the finger has no touch, so a press must have come before.
    Touches().at(event.finger).Move(event.position);
  } else {
    // An end of another kind than `Release` still brings `OnRelease`, but no tap.
    Touches().at(event.finger).End(event.kind == InputEvent::Kind::Release);
    Touches().erase(event.finger);
  }
}

void HandleWheel(const InputEvent& event) {
  const std::vector<Ref<DragHandler>> handlers = HandlersFrom<DragHandler>(Pointers::NodeAt(event.position));
  if (!handlers.empty()) {
    Tell(handlers.front(), &DragHandler::OnWheel, event.wheel);
  }
}

}  // namespace

Ref<Node> Pointers::NodeAt(Vec2 screen_point) {
  const Ref<Graphic> graphic = Canvas::GraphicAt(screen_point);
  return graphic ? graphic->GetNode() : nullptr;
}

Ref<Node> Pointers::ReceiverOf(const Ref<Node>& touched) {
  const std::vector<Ref<PressHandler>> handlers = HandlersFrom<PressHandler>(touched);
  return handlers.empty() ? nullptr : handlers.front()->GetNode();
}

void Pointers::Update() {
  for (auto& [finger, touch] : Touches()) {
    touch.ForgetStoppedHandlers();
  }
  for (const InputEvent& event : Input::Events()) {
    if (event.IsTouch()) {
      HandleTouch(event);
    } else if (event.kind == InputEvent::Kind::Wheel) {
      HandleWheel(event);
    }
  }
}

}  // namespace lh
