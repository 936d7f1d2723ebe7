/*
 * Shows a long scrolling list with a pool of cells that are reused as they leave the view. The
 * content box is sized for the whole list, so it scrolls as if each item had a cell.
 * `ShowVisibleCells` runs every frame and after a change of count or selection: it frees the cells
 * out of view, hands free ones to items that came in, and hides the rest. A cell's `m_index` is
 * its item, or `kNoItem` while it is free.
 */
#include "platform/ui/recycling_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/box.h"
#include "platform/ui/layout.h"
#include "platform/ui/parts.h"

namespace lh {
namespace {

constexpr int kNoItem = -1;
constexpr Vec2 kTopMiddle{0.5f, 1};

}  // namespace

void GridCell::ReportClick() {
  if (const Ref<RecyclingGrid> grid = GetNode()->GetAbove<RecyclingGrid>()) {
    grid->m_on_cell_click(m_index);
  }
}

void RecyclingGrid::SetItemCount(int count) {
  m_count = std::max(count, 0);
  Refill();
}

void RecyclingGrid::SetSelectedIndex(int index) {
  m_selected = index;
  Refill();
}

void RecyclingGrid::ScrollToItem(int index, float seconds, Ease ease, float alignment) {
  const int row = std::clamp(index, 0, std::max(m_count - 1, 0)) / Columns();
  // Alignment 0 asks for the row at the top of the viewport, 1 at the bottom. A row at 500 with
  // cells 100 high in a viewport of 400 gives 350 for 0.5.
  ScrollTo(RowTop(row) - (Viewport()->Size().y - m_cell_size.y) * alignment, seconds, ease);
  ShowVisibleCells();
}

Ref<GridCell> RecyclingGrid::CellOf(int index) const {
  const auto found = std::ranges::find_if(m_cells, [index](const auto& cell) { return cell->m_index == index; });
  return found != m_cells.end() ? *found : nullptr;
}

void RecyclingGrid::Configure(const Attributes& attributes) {
  SetContent(FindPart(*GetNode(), attributes, "content", "Content"));
  m_template = FindPart(*GetNode(), attributes, "template", "Cell");
  if (m_template) {
    m_template->SetActive(false);
  }
  attributes.Read("cell", m_cell_size);
  attributes.Read("spacing", m_spacing);
  attributes.Read("padding", m_padding);
  attributes.Read("columns", m_columns);
}

void RecyclingGrid::LateUpdate() {
  ScrollView::LateUpdate();
  ShowVisibleCells();
}

int RecyclingGrid::Columns() const {
  return m_columns > 0 ? m_columns : ColumnsThatFit(Viewport()->Size().x, m_cell_size.x, m_spacing.x);
}

float RecyclingGrid::RowTop(int row) const {
  return m_padding + static_cast<float>(row) * (m_cell_size.y + m_spacing.y);
}

void RecyclingGrid::Refill() {
  for (const Ref<GridCell>& cell : m_cells) {
    // A freed cell gets `UpdateContent` again when it is next shown; `ShowItem` skips that call
    // for items that still have a cell.
    cell->m_index = kNoItem;
  }
  ShowVisibleCells();
}

void RecyclingGrid::FitContent() {
  // Rounds up: 10 items in 3 columns take 4 rows. `RowTop(rows)` counts a gap after the last row,
  // which is taken off below.
  const int rows = (m_count + Columns() - 1) / Columns();
  const Vec2 size(Viewport()->Size().x, RowTop(rows) - m_spacing.y + m_padding);
  const Ref<Box> content = Content()->Get<Box>();
  if (content->Size() != size) {
    const float offset = HasBeenPlaced() ? Offset() : 0;
    content->SetSize(size);
    MoveTo(std::clamp(offset, 0.0f, MaxOffset()));
  }
}

int RecyclingGrid::RowAt(float offset) const {
  // Rounding down rather than towards zero gives a negative row above the first one, which the
  // caller raises to 0 for its start.
  return static_cast<int>(std::floor((offset - m_padding) / std::max(m_cell_size.y + m_spacing.y, 1.0f)));
}

void RecyclingGrid::ShowVisibleCells() {
  if (!Viewport() || !m_template) {
    return;
  }
  FitContent();
  // With 3 columns, no padding, a row pitch of 110 and a viewport 250 high, an offset of 150
  // touches rows 1 to 3, so items 3 to 11 if there are that many.
  const int first = std::max(RowAt(Offset()), 0) * Columns();
  const int end = std::min((RowAt(Offset() + Viewport()->Size().y) + 1) * Columns(), m_count);
  for (const Ref<GridCell>& cell : m_cells) {
    if (cell->m_index < first || cell->m_index >= end) {
      cell->m_index = kNoItem;
    }
  }
  for (int index = first; index < end; ++index) {
    ShowItem(index);
  }
  for (const Ref<GridCell>& cell : m_cells) {
    // Hiding waits until the end, so that a cell reused in this pass is not switched off and on.
    cell->GetNode()->SetActive(cell->m_index != kNoItem);
  }
}

void RecyclingGrid::ShowItem(int index) {
  Ref<GridCell> cell = CellOf(index);
  if (!cell) {
    cell = TakeFreeCell();
    cell->m_index = index;
    cell->GetNode()->SetActive(true);
    Guarded("Grid cell", [&] { cell->UpdateContent(index); });
  }
  // Cells that keep their item are placed again too, since the number of columns can change with
  // the viewport's width.
  Place(*cell);
}

Ref<GridCell> RecyclingGrid::TakeFreeCell() {
  if (const Ref<GridCell> free = CellOf(kNoItem)) {
    return free;
  }
  if (!m_template->Get<GridCell>()) {
    throw std::logic_error("No GridCell component on " + m_template->Path());
  }
  const Ref<GridCell> cell = m_template->Clone(Content())->Get<GridCell>();
  m_cells.push_back(cell);
  Guarded("Grid cell", [&] { cell->Initialize(); });
  return cell;
}

void RecyclingGrid::Place(const GridCell& cell) const {
  const int columns = Columns();
  // Columns count from the middle: -1, 0, 1 for three, -1.5 to 1.5 for four.
  const float from_middle = static_cast<float>(cell.m_index % columns) - static_cast<float>(columns - 1) / 2;
  const Vec2 middle(from_middle * (m_cell_size.x + m_spacing.x), -RowTop(cell.m_index / columns) - m_cell_size.y / 2);
  const Ref<Box> box = cell.GetNode()->GetOrAdd<Box>();
  box->SetAnchors(kTopMiddle, kTopMiddle);
  box->SetSize(m_cell_size);
  box->SetAnchoredPosition(middle + (box->Pivot() - 0.5f) * m_cell_size);
}

}  // namespace lh
