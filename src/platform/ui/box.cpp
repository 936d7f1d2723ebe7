/*
 * Keeps a node's rectangle in step with its parent's by anchors, pivot, anchored position and
 * extra size. The parent's rectangle is held in m_parent_rect, and the anchor geometry is worked
 * out from that copy. When a box changes size or pivot, MoveChildren has each child box compare
 * its copy with the new rectangle and, if they differ, place itself again and pass the change
 * down. Setters that alter the anchor point must read the anchored position first, since it is
 * measured from that point.
 */
#include "platform/ui/box.h"

#include "platform/scene/alignment.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"

namespace lh {
namespace {

/// The lower anchor and the upper one, as "x y x y".
Vec4 ReadAnchors(const Attributes& attributes) {
  static const std::pair<std::string_view, Vec4> kStretches[] = {
      {"stretch", {0, 0, 1, 1}},       {"stretch-x", {0, 0.5f, 1, 0.5f}}, {"stretch-y", {0.5f, 0, 0.5f, 1}},
      {"stretch-top", {0, 1, 1, 1}},   {"stretch-bottom", {0, 0, 1, 0}},  {"stretch-left", {0, 0, 0, 1}},
      {"stretch-right", {1, 0, 1, 1}},
  };
  // The default depends on `size`: with one the box is centred at that size, without one it
  // stretches.
  const std::string word = attributes.Text("anchor").value_or(attributes.Has("size") ? "center" : "stretch");
  if (const std::optional<Vec2> point = AlignmentNamed(word)) {
    return {*point, *point};
  }
  for (const auto& [name, anchors] : kStretches) {
    if (name == word) {
      return anchors;
    }
  }
  return attributes.Get("anchor", Vec4(0));
}

/// An anchor on a side of the parent holds the box by that same side; any other, by its middle.
Vec2 PivotFor(Vec2 anchor_min, Vec2 anchor_max) {
  const Vec2 middle = (anchor_min + anchor_max) * 0.5f;
  // The choice is made for each axis. Anchors (0, 1) and (1, 1) have their middle at (0.5, 1): y
  // is whole and is taken, x is not and becomes 0.5, so a band along the top hangs from its top
  // edge.
  return glm::mix(Vec2(0.5f), middle, glm::equal(middle, glm::round(middle)));
}

}  // namespace

void Box::SetAnchors(Vec2 min, Vec2 max) {
  const Vec2 position = AnchoredPosition();
  m_anchor_min = min;
  m_anchor_max = max;
  SetAnchoredPosition(position);
  MoveChildren();
}

void Box::SetPivot(Vec2 pivot) {
  const Vec2 position = AnchoredPosition();
  m_pivot = pivot;
  SetAnchoredPosition(position);
  MoveChildren();
}

// On an axis where the node still stands at m_placed_at the stored value is returned; where
// something else has moved it, the position is measured afresh from the anchor point.
Vec2 Box::AnchoredPosition() const {
  const Vec2 place(GetNode()->LocalPosition());
  return glm::mix(place - AnchorPoint(), m_anchored_position, glm::equal(place, m_placed_at));
}

// Children are not told, because their parent rectangle is relative to this node and does not
// change when it moves.
void Box::SetAnchoredPosition(Vec2 position) {
  m_anchored_position = position;
  m_placed_at = AnchorPoint() + position;
  const Vec3 place = GetNode()->LocalPosition();
  if (Vec2(place) != m_placed_at) {
    GetNode()->SetLocalPosition({m_placed_at, place.z});
  }
}

void Box::SetExtraSize(Vec2 size) {
  m_extra_size = size;
  MoveChildren();
}

void Box::SetOffsets(Vec2 min, Vec2 max) {
  // Undoes OffsetMin and OffsetMax. Offsets 10 and -30 with a pivot of 0.5 give an extra size of
  // -40 and a position of -10.
  SetAnchoredPosition(min + (max - min) * m_pivot);
  SetExtraSize(max - min);
}

void Box::FillParent() {
  SetAnchors(Vec2(0), Vec2(1));
  SetOffsets(Vec2(0), Vec2(0));
}

Rect Box::LocalRect() const {
  const Vec2 size = Size();
  const Vec2 corner = -size * m_pivot;
  return {corner.x, corner.y, size.x, size.y};
}

std::array<DVec3, 4> Box::WorldCorners() const {
  const Vec2 min = LocalRect().Min();
  const Vec2 max = LocalRect().Max();
  const Node& node = *GetNode();
  return {node.ToWorld({min, 0}), node.ToWorld({min.x, max.y, 0}), node.ToWorld({max, 0}),
          node.ToWorld({max.x, min.y, 0})};
}

bool Box::Contains(DVec3 world_point) const {
  const Vec3 scale = GetNode()->WorldScale();
  return scale.x != 0 && scale.y != 0 && LocalRect().Contains(Vec2(GetNode()->ToLocal(world_point)));
}

void Box::Configure(const Attributes& attributes) {
  const Vec2 position = attributes.Get("at", AnchoredPosition());
  const Vec4 anchors = ReadAnchors(attributes);
  // The fields are set directly, so that the children are moved once, by SetExtraSize at the end.
  m_anchor_min = {anchors.x, anchors.y};
  m_anchor_max = {anchors.z, anchors.w};
  m_pivot = attributes.Get("pivot", PivotFor(m_anchor_min, m_anchor_max));

  const glm::bvec2 stretches = glm::notEqual(m_anchor_min, m_anchor_max);
  const Vec4 margin = attributes.Get("margin", Vec4(0));
  // Margins come as left, top, right, bottom. On an axis that does not stretch they count as zero.
  const Vec2 below = Vec2(margin.x, margin.w) * Vec2(stretches);
  const Vec2 above = Vec2(margin.z, margin.y) * Vec2(stretches);
  SetAnchoredPosition(position + below - (below + above) * m_pivot);
  SetExtraSize(glm::mix(attributes.Get("size", m_extra_size), -(below + above), stretches));

  const bool told_to_stretch = attributes.Has("margin") || (attributes.Has("anchor") && glm::any(stretches));
  m_size_left_open = !attributes.Has("size") && !told_to_stretch;
}

void Box::OnAttach() {
  StayInPlace();
}

void Box::OnParentChanged(Keep keep) {
  if (keep == Keep::Local) {
    FollowParent();
  } else {
    StayInPlace();
  }
}

Rect Box::ParentRect() const {
  const Ref<Node> parent = GetNode()->Parent();
  const Ref<Box> box = parent ? parent->Get<Box>() : nullptr;
  return box ? box->LocalRect() : Rect{};
}

Rect Box::AnchorRect() const {
  const Vec2 corner = m_parent_rect.Min() + m_parent_rect.Size() * m_anchor_min;
  const Vec2 size = m_parent_rect.Size() * (m_anchor_max - m_anchor_min);
  return {corner.x, corner.y, size.x, size.y};
}

Vec2 Box::AnchorPoint() const {
  const Rect anchors = AnchorRect();
  return anchors.Min() + anchors.Size() * m_pivot;
}

// Adopts a new parent rectangle without moving the node. The size is read first, because it
// depends on the old rectangle, and is then restored through the extra size.
void Box::StayInPlace() {
  const Vec2 size = Size();
  m_parent_rect = ParentRect();
  m_placed_at = Vec2(GetNode()->LocalPosition());
  m_anchored_position = m_placed_at - AnchorPoint();
  SetSize(size);
}

void Box::FollowParent() {
  const Rect parent_rect = ParentRect();
  // An unchanged rectangle ends the descent here, so the boxes below are not visited.
  if (parent_rect == m_parent_rect) {
    return;
  }
  const Vec2 position = AnchoredPosition();
  m_parent_rect = parent_rect;
  SetAnchoredPosition(position);
  MoveChildren();
}

void Box::MoveChildren() {
  const Node& node = *GetNode();
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (const Ref<Box> child = node.Child(i)->Get<Box>()) {
      child->FollowParent();
    }
  }
}

}  // namespace lh
