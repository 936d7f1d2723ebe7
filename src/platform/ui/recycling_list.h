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
/// Disabling the component (`SetEnabled(false)`) stops it filling rows until it is enabled again.
///
/// Attributes: `content`; `template`, the name of the row's node ("Row" if absent); `spacing` between rows; `padding`
/// above the first row and below the last.
class RecyclingList final : public ScrollView {
 public:
  using RowCallback = Callback<void(const Ref<Node>& row, int index)>;

  // TODO(teams): the recycling list, group 3: the whole control, registered with the engine's components.

  void SetRowCallback(RowCallback callback);
  /// Keeps the rows on screen until the next refill.
  void SetRowCount(int count);
  int RowCount() const { return m_count; }
  /// -1: none.
  void SetPinnedRow(int index);
  int PinnedRow() const { return m_pinned; }
  /// Fills the visible rows anew, scrolled so that `index` is the first.
  void RefillFrom(int index = 0);
  /// Hides every row object, so that none shows an item of before.
  void ClearRows();

  /// The row object that shows the row; empty while it is out of view.
  Ref<Node> RowObjectOf(int index) const;

  void Configure(const Attributes& attributes) override;

 private:
  void LateUpdate() override;

  Ref<Node> m_template;
  float m_spacing = 0;
  float m_padding = 0;
  int m_count = 0;
  int m_pinned = -1;
  RowCallback m_onRow;
  std::vector<Ref<Node>> m_rows;
  Ref<Node> m_pinnedRow;
};

}  // namespace lh
