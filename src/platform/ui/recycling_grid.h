#pragma once

#include <vector>

#include "platform/core/callback.h"
#include "platform/ui/scroll_view.h"

namespace lh {

/// The base of the component on a `RecyclingGrid`'s cell. A cell shows one item after another as the grid scrolls.
class GridCell : public Component {
 public:
  /// The item it shows.
  int Index() const { return m_index; }

 protected:
  /// Once, when the grid has made the cell.
  virtual void Initialize() {}
  /// Whenever it is to show another item, or its item anew.
  virtual void UpdateContent(int index) = 0;

  /// Runs the grid's cell-click action with this cell's index.
  void ReportClick();

 private:
  friend class RecyclingGrid;

  int m_index = -1;
};

/// A vertical scroll view of any number of items in rows, which makes only as many cells as can be seen and reuses
/// them. Cells are copies of a node that carries a `GridCell`; that node itself stays hidden.
///
/// Attributes: `content`; `template`, the name of the cell's node ("Cell" if absent); `cell` (its size); `spacing`;
/// `padding` above the first row and below the last; `columns` (as many as fit if absent).
class RecyclingGrid final : public ScrollView {
 public:
  /// Replaces the contents: every visible cell is filled anew.
  void SetItemCount(int count);
  int ItemCount() const { return m_count; }

  /// -1 at first. Setting it fills the visible cells anew.
  int SelectedIndex() const { return m_selected; }
  void SetSelectedIndex(int index);

  void SetCellClickAction(Callback<void(int)> action) { m_on_cell_click = std::move(action); }

  /// Brings the item's row to the top (0), middle (0.5) or bottom (1) of the view, as far as the ends allow.
  void ScrollToItem(int index, float seconds, Ease ease, float alignment = 0.5f);

  /// The cell that shows the item; empty while the item is out of view.
  Ref<GridCell> CellOf(int index) const;

  void Configure(const Attributes& attributes) override;

 private:
  friend class GridCell;

  void LateUpdate() override;

  int Columns() const;
  float RowTop(int row) const;
  int RowAt(float offset) const;
  void FitContent();
  void Refill();
  void ShowVisibleCells();
  void ShowItem(int index);
  Ref<GridCell> TakeFreeCell();
  void Place(const GridCell& cell) const;

  Ref<Node> m_template;
  Vec2 m_cell_size{100};
  Vec2 m_spacing{0};
  float m_padding = 0;
  int m_columns = 0;
  int m_count = 0;
  int m_selected = -1;
  Callback<void(int)> m_on_cell_click;
  std::vector<Ref<GridCell>> m_cells;
};

}  // namespace lh
