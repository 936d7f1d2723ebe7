#include "home_ui/ftue/ftue_press_receiver.h"

#include "platform/scene/box_collider.h"
#include "platform/scene/layer_names.h"
#include "platform/scene/node.h"
#include "platform/ui/box.h"

namespace lh {
namespace {

/// A pointed-at interface node takes presses over twice its size.
constexpr float kInterfaceReach = 2;

bool IsInterfaceNode(const Node& node) {
  return node.Layer() == LayerNames::IndexOf("UI");
}

Ref<BoxCollider> AddCollider(Node& node) {
  const Ref<Box> box = node.Get<Box>();
  if (!IsInterfaceNode(node) || !box) {
    return node.Add<BoxCollider>();
  }
  // Centred on the rectangle, wherever the node's pivot lies in it.
  const Vec2 size = box->Size();
  const Vec2 centre = (Vec2(0.5f) - box->Pivot()) * size;
  return node.Add<BoxCollider>(size * kInterfaceReach, centre);
}

}  // namespace

Ref<FtuePressReceiver> FtuePressReceiver::Add(const Ref<Node>& node) {
  const Ref<FtuePressReceiver> receiver = node->GetOrAdd<FtuePressReceiver>();
  if (!node->Get<BoxCollider>()) {
    receiver->m_addedCollider = AddCollider(*node);
  }
  return receiver;
}

void FtuePressReceiver::Release(const Ref<FtuePressReceiver>& receiver) {
  if (!receiver) {
    return;
  }
  if (const Ref<BoxCollider> collider = receiver->m_addedCollider) {
    collider->DestroyNow();
  }
  receiver->DestroyNow();
}

}  // namespace lh
