/*
 * Notes down a node tree's local poses and active flags, and puts them back by child index alone,
 * so names play no part.
 */
#include "resources/pose_tree.h"

namespace lh {
namespace {

void RestoreChildren(const PoseTree& pose, Ref<Node> node) {
  // A null node or the shorter of the two child lists ends the walk: three noted children on a
  // node with two place the first two.
  for (int i = 0; i < std::ssize(pose.children) && node && i < node->ChildCount(); ++i) {
    const PoseTree& childPose = pose.children[static_cast<size_t>(i)];
    const Ref<Node> child = node->Child(i);
    childPose.PlaceRoot(*child);
    child->SetActive(childPose.active);
    RestoreChildren(childPose, child);
  }
}

}  // namespace

PoseTree PoseTree::Of(const Node& node) {
  PoseTree pose{node.LocalPosition(), node.LocalScale(), node.LocalAngles(), node.IsActiveSelf(), {}};
  for (const Ref<Node>& child : node.Children()) {
    pose.children.push_back(Of(*child));
  }
  return pose;
}

void PoseTree::PlaceRoot(Node& node) const {
  node.SetLocalPosition(position);
  node.SetLocalScale(scale);
  node.SetLocalAngles(angles);
}

void PoseTree::Restore(Ref<Node> node) const {
  // With children noted, the root's own pose and flag are left alone.
  if (children.empty()) {
    PlaceRoot(*node);
    node->SetActive(active);
  } else {
    RestoreChildren(*this, node);
  }
}

}  // namespace lh
