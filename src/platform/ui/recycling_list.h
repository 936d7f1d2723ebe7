#pragma once

#include <vector>

#include "platform/core/callback.h"
#include "platform/ui/scroll_view.h"

namespace lh {

/// A vertical scroll view of any number of rows, which makes only as many row objects as can be seen and reuses them
/// as it scrolls. Rows are copies of a template node that stays hidden; the owner fills a row in the row callback,
/// which gets the row object and the row's index, and may change the row's height there (its box), which the list
/// then takes: rows of one list may differ in height. One row may be pinned: a separate copy of that row, filled
/// through the same callback, stays at the list's edge while the row itself is scrolled out of view.
///
/// A row object keeps its row while the row stays in view, so scrolling calls the callback only for rows that come
/// into view. Rows not yet seen are taken to be as high as the template until they are filled.
///
/// Disabling the component (`SetEnabled(false)`) stops it filling rows until it is enabled again.
///
/// Attributes: `content`; `template`, the name of the row's node ("Row" if absent); `spacing` between rows; `padding`
/// above the first row and below the last.
class RecyclingList final : public ScrollView {
 public:
  using RowCallback = Callback<void(const Ref<Node>& row, int index)>;

  void SetRowCallback(RowCallback callback);
  /// Keeps the rows on screen until the next refill.
  void SetRowCount(int count);
  int RowCount() const { return m_count; }
  /// -1: none.
  void SetPinnedRow(int index);
  int PinnedRow() const { return m_pinned; }
  /// Fills the visible rows anew, scrolled so that `index` is the first.
  void RefillFrom(int index = 0);
  /// Fills the visible rows anew, scrolled to the end, so that the last row shows whole at the bottom whatever the
  /// heights that filling gives the rows.
  void RefillToEnd();
  /// Fills the visible rows anew from the first, scrolled down as little as lets `index` show whole.
  void RefillShowing(int index);
  /// Fills the rows in view anew where they stand, taking the heights that filling gives them: for rows whose look
  /// changed in place, such as one that opens below itself.
  void RefillInPlace();
  /// Hides every row object, so that none shows an item of before.
  void ClearRows();

  /// The row object that shows the row; empty while it is out of view.
  Ref<Node> RowObjectOf(int index) const;
  /// The separate copy of the pinned row while it stands at an edge; empty otherwise.
  Ref<Node> PinnedRowObject() const;

  void Configure(const Attributes& attributes) override;

 private:
  struct RowObject {
    Ref<Node> node;
    int index;
  };

  void OnEnable() override;
  void LateUpdate() override;

  bool CanFill() const;
  float RowTop(int index) const;
  int RowAt(float offset) const;
  void ResizeHeights();
  void FitContent();
  void ShowVisibleRows();
  bool ShowRange(int first, int end);
  void FillRow(RowObject& row, int index);
  /// Takes the height that filling gave the row; true when it changed.
  bool TakeHeight(const RowObject& row);
  RowObject& TakeFreeRow();
  Ref<Node> MakeRowObject(const Ref<Node>& parent) const;
  void Place(const Ref<Node>& node, float top) const;
  void ShowPinnedRow();

  Ref<Node> m_template;
  float m_spacing = 0;
  float m_padding = 0;
  int m_count = 0;
  int m_pinned = -1;
  RowCallback m_onRow;
  std::vector<RowObject> m_rows;
  /// The height of each row as last filled; the template's for rows not yet seen.
  std::vector<float> m_heights;
  /// Where each row starts below the content's top, and after the last row, where the last padding starts.
  std::vector<float> m_tops;
  RowObject m_pinnedRow{{}, -1};
  /// A refill asked for while the list could not fill, with the row to scroll to.
  int m_pendingRefill = -1;
};

}  // namespace lh
