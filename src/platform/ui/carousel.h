#pragma once

#include <optional>
#include <vector>

#include "platform/anim/ease.h"
#include "platform/core/callback.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_handler.h"

namespace lh {

/// The base of the component on a `Carousel`'s cell. A cell shows one item after another as the carousel turns, and
/// places itself: the carousel only tells it where along the view its item stands.
class CarouselCell : public Component {
 public:
  /// The item it shows.
  int Index() const { return m_index; }

 protected:
  /// Once, when the carousel has made the cell.
  virtual void Initialize() {}
  /// Whenever it is to show another item, or its item anew.
  virtual void UpdateContent(int index) = 0;
  /// 0 at the left end of the view, 0.5 in the middle, 1 at the right end.
  virtual void UpdatePosition(float position) = 0;

  /// Runs the carousel's cell-click action with this cell's index.
  void ReportClick();

 private:
  friend class Carousel;

  int m_index = -1;
};

/// A horizontal row of items that turns under the finger and comes to rest with one item in the middle. Its position
/// counts in items: at 2 the third item stands in the middle. Each item's cell is told where it stands, from 0 at the
/// left end to 1 at the right, the middle item at 0.5 and its neighbours one interval away; only the cells between the
/// ends are made and shown, and they are reused. Cells are copies of a node that carries a `CarouselCell`; that node
/// itself stays hidden.
///
/// Attributes: `template`, the name of the cell's node ("Cell" if absent); `interval` (0.3); `snap` (true), whether
/// a let-go carousel comes to rest on an item.
class Carousel final : public DragHandler {
 public:
  static constexpr float kSnapSeconds = 0.35f;

  /// Replaces the contents: every visible cell is filled anew.
  void SetItemCount(int count);
  int ItemCount() const { return m_count; }
  /// Fills the visible cells anew.
  void Refresh();

  float Position() const { return m_position; }
  /// Goes there at once, within the items, and stops any movement.
  void SetPosition(float position);
  /// Turns to the item over some time unless the player steps in; `arrived` runs when it is there.
  void ScrollTo(int index, float seconds, Ease ease, Action arrived = {});
  bool IsMoving() const { return m_glide.has_value() || m_drag.has_value(); }

  float CellInterval() const { return m_interval; }
  /// Keeps a sensible minimum, so that a view never holds too many cells.
  void SetCellInterval(float interval);

  /// The cell that shows the item; empty while the item is out of view.
  Ref<CarouselCell> CellOf(int index) const;

  void SetCellClickAction(Callback<void(int)> action) { m_on_cell_click = std::move(action); }
  /// Raised with the position whenever it moves.
  Event<float>& OnValueChanged() { return m_on_value_changed; }
  /// Raised with the item that the carousel comes to rest on, when that is another one than before.
  Event<int>& OnSelectionChanged() { return m_on_selection_changed; }

  void Configure(const Attributes& attributes) override;

 private:
  friend class CarouselCell;

  struct Drag {
    float finger_start;
    float position_start;
    float position_last_frame;
  };

  struct Glide {
    float from;
    float to;
    float seconds;
    Ease ease;
    Action arrived;
    float elapsed = 0;
  };

  void OnWake() override;
  void LateUpdate() override;

  bool MovesAlong(Vec2 screen_direction) const override;
  bool OnCatch() override;
  void OnDragBegin(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd() override;
  void OnWheel(Vec2 notches) override;

  float ViewWidth() const;
  float FingerX(Vec2 screen_point) const;
  float LastPosition() const { return static_cast<float>(m_count > 0 ? m_count - 1 : 0); }
  /// Moves and tells the cells and the listeners.
  void MoveTo(float position);
  void AdvanceGlide(float seconds);
  void SnapTo(int index);
  void Select(int index);
  float CellPosition(int index) const;
  void ShowVisibleCells();
  void ShowItem(int index);
  Ref<CarouselCell> TakeFreeCell();

  Ref<Node> m_template;
  float m_interval = 0.3f;
  bool m_snap = true;
  int m_count = 0;
  float m_position = 0;
  int m_selected = -1;
  /// Items a second.
  float m_speed = 0;
  std::optional<Drag> m_drag;
  std::optional<Glide> m_glide;
  Callback<void(int)> m_on_cell_click;
  Event<float> m_on_value_changed;
  Event<int> m_on_selection_changed;
  std::vector<Ref<CarouselCell>> m_cells;
};

}  // namespace lh
