/*
 * Fits boxes to their texts, then sizes and places the children of layouts, from the innermost
 * node outwards. `ArrangeNow` and `ArrangeAll` both lead to `Arrange`, which measures the
 * children, asks the subclass's `Plan` for rectangles and turns these into box positions. The
 * order matters because a layout reads its children's sizes, which fitted texts and inner layouts
 * may just have changed.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "platform/scene/alignment.h"
#include "platform/scene/attributes.h"
#include "platform/scene/scene.h"
#include "platform/ui/box.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

void ReadFit(const Attributes& attributes, glm::bvec2& fit) {
  attributes.Read(
      "fit", fit,
      {{"none", {false, false}}, {"width", {true, false}}, {"height", {false, true}}, {"both", {true, true}}});
}

std::vector<Ref<Box>> ArrangedChildren(const Node& parent) {
  std::vector<Ref<Box>> boxes;
  for (const Ref<Node>& child : parent.Children()) {
    const Ref<Box> box = child->Get<Box>();
    if (box && child->IsActiveSelf() && !child->Get<IgnoreLayout>()) {
      boxes.push_back(box);
    }
  }
  return boxes;
}

void Resize(Box& box, Vec2 size) {
  if (size != box.Size()) {
    box.SetSize(size);
  }
}

/// Puts the box over a rectangle of its parent's space, whatever its anchors and pivot.
void Place(Box& box, Vec2 top_left, Vec2 size) {
  Resize(box, size);
  // With y pointing up, the top left corner is pivot (0, 1). A 100 by 40 box with its corner at
  // (10, -10) and a pivot of (0.5, 0.5) has that pivot at (60, -30).
  const Vec2 pivot = top_left + size * (box.Pivot() - Vec2(0, 1));
  const Vec2 shift = pivot - Vec2(box.GetNode()->LocalPosition());
  if (shift != Vec2(0)) {
    box.SetAnchoredPosition(box.AnchoredPosition() + shift);
  }
}

int Depth(const Ref<Node>& node) {
  return node ? 1 + Depth(node->Parent()) : 0;
}

}  // namespace

void Layout::ArrangeNow(const Ref<Node>& node) {
  for (const Ref<FitText>& text : node->GetAllBelow<FitText>()) {
    if (text->IsEnabled()) {
      text->Fit();
    }
  }
  const std::vector<Ref<Layout>> outer_first = node->GetAllBelow<Layout>();
  for (const Ref<Layout>& layout : outer_first | std::views::reverse) {
    if (layout->IsEnabled()) {
      layout->Arrange();
    }
  }
}

void Layout::ArrangeAll() {
  for (const Ref<FitText>& text : Scene::Each<FitText>()) {
    text->Fit();
  }
  std::vector<Ref<Layout>> layouts = Scene::Each<Layout>();
  // Deepest first, so that an inner layout has settled its size before the layout around it reads
  // it.
  std::ranges::stable_sort(layouts, std::greater(), [](const Ref<Layout>& layout) { return Depth(layout->GetNode()); });
  for (const Ref<Layout>& layout : layouts) {
    layout->Arrange();
  }
}

void Layout::Configure(const Attributes& attributes) {
  attributes.Read("padding", m_padding);
  ReadAlignment(attributes, "align", m_alignment);
  ReadFit(attributes, m_fit);
}

void Layout::Arrange() {
  const Ref<Box> box = GetNode()->Get<Box>();
  if (!box) {
    return;
  }
  const std::vector<Ref<Box>> children = ArrangedChildren(*GetNode());
  std::vector<Vec2> sizes;
  std::ranges::transform(children, std::back_inserter(sizes), [](const Ref<Box>& child) { return child->Size(); });

  const Vec2 leading_padding(m_padding.x, m_padding.y);
  const Vec2 padding = leading_padding + Vec2(m_padding.z, m_padding.w);
  const Arrangement plan = Plan(sizes, box->Size() - padding);
  // `m_fit` chooses per axis: the box's own size where false, the planned size plus padding where
  // true.
  Resize(*box, glm::mix(box->Size(), plan.size + padding, m_fit));

  const Rect frame = box->LocalRect();
  // The alignment shares out the spare room, which is zero along a fitted axis. A frame 300 wide
  // with padding of 10 on both sides and a block of 180 has 100 to spare, so a centred block
  // starts at 60. A block too large makes it negative and spills over.
  const Vec2 inset = leading_padding + (frame.Size() - padding - plan.size) * Alignment();
  for (size_t i = 0; i < children.size(); ++i) {
    const Vec2 from_corner = inset + plan.places[i].Min();
    Place(*children[i], {frame.x + from_corner.x, frame.Max().y - from_corner.y}, plan.places[i].Size());
  }
}

void LineLayout::Configure(const Attributes& attributes) {
  Layout::Configure(attributes);
  attributes.Read("spacing", m_spacing);
  attributes.Read("wrap", m_wrap);
}

std::vector<size_t> LineLayout::LineStarts(const std::vector<Vec2>& sizes, float room) const {
  // Rounding in the sizes must not push the last child that fits onto a line of its own.
  constexpr float kSlack = 0.5f;
  // The child count closes the list, so each line has an end. With wrap on, three children of 100,
  // spacing 10 and room 210 give {0, 2, 3}: the second reaches 210, the third would reach 320.
  std::vector<size_t> starts{0};
  float length = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const bool first = i == starts.back();
    const float reach = (first ? 0 : length + m_spacing) + sizes[i][m_axis];
    // A line's first child stays on it however large it is, or an empty line would come before it.
    if (m_wrap && !first && reach > room + kSlack) {
      starts.push_back(i);
      length = sizes[i][m_axis];
    } else {
      length = reach;
    }
  }
  starts.push_back(sizes.size());
  return starts;
}

Layout::Arrangement LineLayout::Plan(const std::vector<Vec2>& sizes, Vec2 room) const {
  const int across = 1 - m_axis;
  const std::vector<size_t> starts = LineStarts(sizes, room[m_axis]);
  Arrangement plan;
  float lineAt = 0;
  for (size_t line = 0; line + 1 < starts.size(); ++line) {
    float depth = 0;
    for (size_t i = starts[line]; i < starts[line + 1]; ++i) {
      depth = std::max(depth, sizes[i][across]);
    }
    float along = 0;
    for (size_t i = starts[line]; i < starts[line + 1]; ++i) {
      Vec2 corner;
      corner[m_axis] = along;
      corner[across] = lineAt + (depth - sizes[i][across]) * Alignment()[across];
      plan.places.push_back({corner.x, corner.y, sizes[i].x, sizes[i].y});
      // With negative spacing a later child can end before an earlier one, hence the maximum.
      plan.size[m_axis] = std::max(plan.size[m_axis], along + sizes[i][m_axis]);
      along += sizes[i][m_axis] + m_spacing;
    }
    plan.size[across] = lineAt + depth;
    lineAt += depth + m_spacing;
  }
  return plan;
}

void Grid::Configure(const Attributes& attributes) {
  Layout::Configure(attributes);
  attributes.Read("cell", m_cell);
  attributes.Read("spacing", m_spacing);
  attributes.Read("columns", m_columns);
}

Layout::Arrangement Grid::Plan(const std::vector<Vec2>& sizes, Vec2 room) const {
  const int columns = m_columns > 0 ? m_columns : ColumnsThatFit(room.x, m_cell.x, m_spacing.x);
  Arrangement plan;
  for (int i = 0; i < std::ssize(sizes); ++i) {
    // With 3 columns, child 5 goes to column 2 of row 1, counting from 0. Of the children's sizes
    // only their number matters here.
    const Vec2 corner = Vec2(i % columns, i / columns) * (m_cell + m_spacing);
    plan.places.push_back({corner.x, corner.y, m_cell.x, m_cell.y});
    plan.size = glm::max(plan.size, corner + m_cell);
  }
  return plan;
}

void FitText::Configure(const Attributes& attributes) {
  ReadFit(attributes, m_fit);
  attributes.Read("maxWidth", m_max_width);
}

void FitText::Fit() {
  const Ref<Text> text = GetNode()->Get<Text>();
  const Ref<Box> box = GetNode()->Get<Box>();
  if (!text || !box) {
    return;
  }
  // The width goes first, so that the height is asked for once the box has its new width.
  if (m_fit.x) {
    const float width = std::ceil(text->PreferredWidth());
    Resize(*box, {m_max_width > 0 ? std::min(width, m_max_width) : width, box->Size().y});
  }
  if (m_fit.y) {
    Resize(*box, {box->Size().x, std::ceil(text->PreferredHeight())});
  }
}

int ColumnsThatFit(float room, float cell_width, float spacing) {
  constexpr float kRoundingSlack = 0.01f;
  // A row of n cells has n - 1 gaps, so one spacing is added to the room before dividing by whole
  // pitches: room 320, cells of 100 and spacing 10 give 330 / 110 = 3. The minimum of 1 keeps a
  // zero or negative pitch out of the division.
  const float pitch = std::max(cell_width + spacing, 1.0f);
  return std::max(1, static_cast<int>((room + spacing + kRoundingSlack) / pitch));
}

}  // namespace lh
