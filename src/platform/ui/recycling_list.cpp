#include "platform/ui/recycling_list.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/box.h"
#include "platform/ui/layout.h"
#include "platform/ui/parts.h"

namespace lh {
namespace {

constexpr int kNoRow = -1;
/// Filling a row may change its height, and so which rows are in view; this many passes settle any list.
constexpr int kMostFillPasses = 8;

float HeightOf(const Ref<Node>& node) {
  return std::max(node->Get<Box>()->Size().y, 0.0f);
}

}  // namespace

void RecyclingList::SetRowCallback(RowCallback callback) {
  m_onRow = std::move(callback);
}

void RecyclingList::SetRowCount(int count) {
  m_count = std::max(count, 0);
  ResizeHeights();
  for (RowObject& row : m_rows) {
    if (row.index >= m_count) {
      row.index = kNoRow;
      row.node->SetActive(false);
    }
  }
}

void RecyclingList::SetPinnedRow(int index) {
  m_pinned = index < 0 ? kNoRow : index;
  m_pinnedRow.index = kNoRow;
}

void RecyclingList::RefillFrom(int index) {
  for (RowObject& row : m_rows) {
    row.index = kNoRow;
  }
  m_pinnedRow.index = kNoRow;
  m_pendingRefill = std::max(index, 0);
  if (!CanFill()) {
    return;
  }
  m_pendingRefill = kNoRow;
  std::ranges::fill(m_heights, HeightOf(m_template));
  ResizeHeights();
  FitContent();
  ScrollTo(RowTop(std::min(index, m_count)));
  ShowVisibleRows();
}

void RecyclingList::RefillToEnd() {
  RefillFrom(m_count);
  if (!CanFill()) {
    return;
  }
  // The rows that come into view as it scrolls may be higher or lower than taken, which moves the end again.
  for (int pass = 0; pass < kMostFillPasses && Offset() != MaxOffset(); ++pass) {
    ScrollTo(MaxOffset());
    ShowVisibleRows();
  }
}

void RecyclingList::RefillShowing(int index) {
  RefillFrom(0);
  if (!CanFill() || index < 0 || index >= m_count) {
    return;
  }
  // Rows filled on the way down may be higher or lower than taken, which moves the row again.
  for (int pass = 0; pass < kMostFillPasses; ++pass) {
    const float bottom = RowTop(index) + m_heights.at(static_cast<size_t>(index));
    const float below = bottom - (Offset() + Viewport()->Size().y);
    if (below <= 0 || Offset() >= MaxOffset()) {
      return;
    }
    ScrollTo(std::min(Offset() + below, MaxOffset()));
    ShowVisibleRows();
  }
}

void RecyclingList::RefillInPlace() {
  for (RowObject& row : m_rows) {
    row.index = kNoRow;
  }
  m_pinnedRow.index = kNoRow;
  if (CanFill()) {
    ShowVisibleRows();
  }
}

void RecyclingList::ClearRows() {
  for (RowObject& row : m_rows) {
    row.index = kNoRow;
    row.node->SetActive(false);
  }
  m_pinnedRow.index = kNoRow;
  if (m_pinnedRow.node) {
    m_pinnedRow.node->SetActive(false);
  }
}

Ref<Node> RecyclingList::RowObjectOf(int index) const {
  const auto found = std::ranges::find_if(m_rows, [index](const RowObject& row) { return row.index == index; });
  return found != m_rows.end() && index != kNoRow ? found->node : nullptr;
}

Ref<Node> RecyclingList::PinnedRowObject() const {
  const bool shown = m_pinnedRow.node && m_pinnedRow.index != kNoRow && m_pinnedRow.node->IsActiveSelf();
  return shown ? m_pinnedRow.node : nullptr;
}

void RecyclingList::Configure(const Attributes& attributes) {
  SetContent(FindPart(*GetNode(), attributes, "content", "Content"));
  m_template = FindPart(*GetNode(), attributes, "template", "Row");
  if (m_template) {
    m_template->SetActive(false);
  }
  attributes.Read("spacing", m_spacing);
  attributes.Read("padding", m_padding);
  ResizeHeights();
}

void RecyclingList::OnEnable() {
  if (m_pendingRefill != kNoRow) {
    RefillFrom(m_pendingRefill);
  }
}

void RecyclingList::LateUpdate() {
  ScrollView::LateUpdate();
  if (CanFill()) {
    ShowVisibleRows();
  }
}

bool RecyclingList::CanFill() const {
  return IsRunning() && Viewport() && m_template && m_template->Get<Box>();
}

float RecyclingList::RowTop(int index) const {
  return m_tops.at(static_cast<size_t>(std::clamp(index, 0, m_count)));
}

int RecyclingList::RowAt(float offset) const {
  // The last row whose top is at or above the offset.
  const auto after = std::upper_bound(m_tops.begin(), m_tops.begin() + m_count, offset);
  return std::max(static_cast<int>(after - m_tops.begin()) - 1, 0);
}

void RecyclingList::ResizeHeights() {
  if (!m_template || !m_template->Get<Box>()) {
    return;
  }
  m_heights.resize(static_cast<size_t>(m_count), HeightOf(m_template));
  m_tops.resize(static_cast<size_t>(m_count) + 1);
  float top = m_padding;
  for (int index = 0; index <= m_count; ++index) {
    m_tops[static_cast<size_t>(index)] = top;
    if (index < m_count) {
      top += m_heights[static_cast<size_t>(index)] + m_spacing;
    }
  }
  if (m_count > 0) {
    m_tops.back() -= m_spacing;
  }
}

void RecyclingList::FitContent() {
  const Vec2 size(Viewport()->Size().x, RowTop(m_count) + m_padding);
  const Ref<Box> content = Content()->Get<Box>();
  if (content->Size() != size) {
    const float offset = HasBeenPlaced() ? Offset() : 0;
    content->SetSize(size);
    MoveTo(std::clamp(offset, 0.0f, MaxOffset()));
  }
}

void RecyclingList::ShowVisibleRows() {
  for (int pass = 0; pass < kMostFillPasses; ++pass) {
    FitContent();
    const int first = RowAt(Offset());
    const int end = std::min(RowAt(Offset() + Viewport()->Size().y) + 1, m_count);
    if (!ShowRange(first, end)) {
      break;
    }
    ResizeHeights();
  }
  for (const RowObject& row : m_rows) {
    if (row.index != kNoRow) {
      Place(row.node, RowTop(row.index));
    }
    row.node->SetActive(row.index != kNoRow);
  }
  ShowPinnedRow();
}

/// Gives each row in [first, end) a row object, filling those that come into view. True when a height changed.
bool RecyclingList::ShowRange(int first, int end) {
  for (RowObject& row : m_rows) {
    if (row.index < first || row.index >= end) {
      row.index = kNoRow;
    }
  }
  bool resized = false;
  for (int index = first; index < end; ++index) {
    if (!RowObjectOf(index)) {
      RowObject& row = TakeFreeRow();
      FillRow(row, index);
      resized |= TakeHeight(row);
    }
  }
  return resized;
}

void RecyclingList::FillRow(RowObject& row, int index) {
  row.index = index;
  row.node->SetActive(true);
  const RowCallback callback = m_onRow;
  const Ref<Node> node = row.node;
  Guarded("List row", [&] { callback(node, index); });
}

bool RecyclingList::TakeHeight(const RowObject& row) {
  float& height = m_heights.at(static_cast<size_t>(row.index));
  const float filled = HeightOf(row.node);
  return std::exchange(height, filled) != filled;
}

RecyclingList::RowObject& RecyclingList::TakeFreeRow() {
  const auto free = std::ranges::find_if(m_rows, [](const RowObject& row) { return row.index == kNoRow; });
  if (free != m_rows.end()) {
    return *free;
  }
  return m_rows.emplace_back(RowObject{MakeRowObject(Content()), kNoRow});
}

Ref<Node> RecyclingList::MakeRowObject(const Ref<Node>& parent) const {
  const Ref<Node> node = m_template->Clone(parent);
  node->SetActive(true);
  return node;
}

/// Holds the row by the content's top, `top` below it, keeping the template's width and horizontal place.
void RecyclingList::Place(const Ref<Node>& node, float top) const {
  const Ref<Box> model = m_template->Get<Box>();
  const Ref<Box> box = node->Get<Box>();
  const float height = HeightOf(node);
  box->SetAnchors({model->AnchorMin().x, 1}, {model->AnchorMax().x, 1});
  box->SetOffsets({model->OffsetMin().x, -top - height}, {model->OffsetMax().x, -top});
}

/// The copy stands at the top edge while the row is above the view, at the bottom edge while it is below, and goes
/// while the whole row can be seen.
void RecyclingList::ShowPinnedRow() {
  if (m_pinned == kNoRow || m_pinned >= m_count) {
    if (m_pinnedRow.node) {
      m_pinnedRow.node->SetActive(false);
    }
    return;
  }
  if (!m_pinnedRow.node) {
    m_pinnedRow.node = MakeRowObject(Viewport()->GetNode());
  }
  if (m_pinnedRow.index != m_pinned) {
    FillRow(m_pinnedRow, m_pinned);
  }
  const float top = RowTop(m_pinned);
  const float height = HeightOf(m_pinnedRow.node);
  const float view_top = Offset();
  const float view_bottom = view_top + Viewport()->Size().y;
  const bool above = top < view_top;
  const bool below = top + height > view_bottom;
  m_pinnedRow.node->SetActive(above || below);
  m_pinnedRow.node->MakeLastSibling();
  // The copy is held by the view's own top, as rows are by the content's.
  Place(m_pinnedRow.node, above ? 0 : Viewport()->Size().y - height);
}

}  // namespace lh
