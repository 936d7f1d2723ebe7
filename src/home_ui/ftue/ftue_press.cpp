#include <algorithm>
#include <ranges>

#include "home_ui/ftue/ftue_manager.h"
#include "home_ui/ftue/ftue_press_receiver.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/point_query.h"
#include "platform/scene/node.h"

// While a page waits, a press that began this frame is looked up under the finger, front to back over every camera,
// and the nearest node that the overlay marked gets it.

namespace lh {
namespace {

/// The first enabled receiver on the node or above it.
Ref<Node> MarkedNodeAt(Ref<Node> node) {
  for (; node; node = node->Parent()) {
    const Ref<FtuePressReceiver> receiver = node->Get<FtuePressReceiver>();
    if (receiver && receiver->IsEnabled()) {
      return node;
    }
  }
  return {};
}

/// Drawn on top first, and among equals in the order the query gives.
std::vector<PointQuery::Hit> FrontToBack(std::vector<PointQuery::Hit> hits) {
  std::ranges::stable_sort(hits, std::ranges::greater(), &PointQuery::Hit::sortingOrder);
  return hits;
}

}  // namespace

Ref<Node> FtueManager::PressedReceiverNode(Vec2 screenPoint) const {
  const std::vector<Ref<Camera>> cameras = Camera::All();
  // The cameras draw in rising order, so the last one is in front.
  for (const Ref<Camera>& camera : std::views::reverse(cameras)) {
    if (!camera) {
      continue;
    }
    for (const PointQuery::Hit& hit : FrontToBack(PointQuery::AtScreen(*camera, screenPoint, camera->LayerMask()))) {
      if (const Ref<Node> marked = MarkedNodeAt(hit.node)) {
        return marked;
      }
    }
  }
  return {};
}

void FtueManager::Update() {
  if (!PendingStep() || m_state != FtueState::WaitingAction) {
    return;
  }
  const std::optional<Vec2> press = Input::PressPosition();
  if (!press) {
    return;
  }
  const Ref<Node> pressed = PressedReceiverNode(*press);
  IFtueAdapter* adapter = Adapter();
  if (pressed && m_state == FtueState::WaitingAction && adapter) {
    adapter->OnEventTrigger({pressed});
  }
}

}  // namespace lh
