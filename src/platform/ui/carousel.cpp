/*
 * Scrolls a row of items through a small pool of cells cloned from a template. The position is
 * counted in items, so 2.5 lies halfway between items 2 and 3. Drags, glides and direct calls
 * change it through MoveTo, which lays out the cells and then reports the value. At most one of
 * m_drag and m_glide is set: a drag follows the finger, while LateUpdate advances a glide. A
 * cell's m_index ties it to its item, and kNoItem marks it free for reuse.
 */
#include "platform/ui/carousel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/parts.h"

namespace lh {
namespace {

constexpr int kNoItem = -1;
/// Below this a view would hold dozens of cells.
constexpr float kSmallestInterval = 0.05f;
/// How far past the first and the last item a finger may pull, in items.
constexpr float kPull = 0.35f;
/// A let-go carousel goes on for this long at its speed before it chooses the item to rest on.
constexpr float kFlingSeconds = 0.12f;
constexpr float kSpeedTrackingRate = 25;
constexpr float kWheelSeconds = 0.2f;

}  // namespace

void CarouselCell::ReportClick() {
  if (const Ref<Carousel> carousel = GetNode()->GetAbove<Carousel>()) {
    carousel->m_on_cell_click(m_index);
  }
}

void Carousel::SetItemCount(int count) {
  m_count = std::max(count, 0);
  m_position = std::clamp(m_position, 0.0f, LastPosition());
  Refresh();
}

// Freeing all cells first makes ShowItem fill each visible one again; a cell that keeps its index
// is merely moved.
void Carousel::Refresh() {
  for (const Ref<CarouselCell>& cell : m_cells) {
    cell->m_index = kNoItem;
  }
  ShowVisibleCells();
}

// Stops any drag or glide. The action of a glide cut short this way is not called.
void Carousel::SetPosition(float position) {
  m_drag.reset();
  m_glide.reset();
  m_speed = 0;
  MoveTo(std::clamp(position, 0.0f, LastPosition()));
}

void Carousel::ScrollTo(int index, float seconds, Ease ease, Action arrived) {
  const int target = std::clamp(index, 0, std::max(m_count - 1, 0));
  m_drag.reset();
  m_speed = 0;
  // The selection changes as the turn starts, not when it arrives.
  Select(target);
  // Handled apart from a glide, whose progress is its elapsed time divided by this duration.
  if (seconds <= 0) {
    m_glide.reset();
    MoveTo(static_cast<float>(target));
    if (arrived) {
      arrived();
    }
    return;
  }
  m_glide = Glide{m_position, static_cast<float>(target), seconds, ease, std::move(arrived)};
}

void Carousel::SetCellInterval(float interval) {
  m_interval = std::max(interval, kSmallestInterval);
  ShowVisibleCells();
}

Ref<CarouselCell> Carousel::CellOf(int index) const {
  const auto found = std::ranges::find_if(m_cells, [index](const auto& cell) { return cell->m_index == index; });
  return found != m_cells.end() ? *found : nullptr;
}

void Carousel::Configure(const Attributes& attributes) {
  m_template = FindPart(*GetNode(), attributes, "template", "Cell");
  if (m_template) {
    m_template->SetActive(false);
  }
  float interval = m_interval;
  attributes.Read("interval", interval);
  m_interval = std::max(interval, kSmallestInterval);
  attributes.Read("snap", m_snap);
}

void Carousel::OnWake() {
  // The whole view takes touches, also between the cells.
  if (!GetNode()->Get<Graphic>()) {
    GetNode()->Add<Image>()->SetColor(kClear);
  }
}

void Carousel::LateUpdate() {
  const float seconds = Time::UnscaledDelta();
  if (seconds <= 0) {
    return;
  }
  if (m_drag) {
    // Measured once a frame in items per second. The returned-early case above keeps a zero frame
    // time out of this division.
    const float speed = (m_position - m_drag->position_last_frame) / seconds;
    // Smooths the speed independently of frame rate. At 60 frames a second the factor is exp(-25 /
    // 60), about 0.66, so about a third of the new speed comes in each frame.
    m_speed = Lerp(speed, m_speed, std::exp(-kSpeedTrackingRate * seconds));
    m_drag->position_last_frame = m_position;
  } else if (m_glide) {
    AdvanceGlide(seconds);
  }
}

bool Carousel::MovesAlong(Vec2 screen_direction) const {
  return std::abs(screen_direction.x) >= std::abs(screen_direction.y);
}

bool Carousel::OnCatch() {
  // A turn that something waits for goes on to its end; any other stops under the finger.
  if (m_glide && m_glide->arrived) {
    return true;
  }
  const bool was_moving = m_glide.has_value();
  m_glide.reset();
  return was_moving;
}

void Carousel::OnDragBegin(const PointerEvent& event) {
  if (m_glide && m_glide->arrived) {
    return;
  }
  m_glide.reset();
  // Starts from where the finger went down, so the way it covered before the drag began counts
  // too.
  m_drag = Drag{FingerX(event.press_position), m_position, m_position};
}

void Carousel::OnDrag(const PointerEvent& event) {
  if (!m_drag) {
    return;
  }
  // One item is the view's width times the interval. With a width of 1000 and an interval of 0.2
  // that is 200 units, so a finger 300 to the left moves the position up by 1.5.
  const float items = (FingerX(event.position) - m_drag->finger_start) / (ViewWidth() * m_interval);
  MoveTo(std::clamp(m_drag->position_start - items, -kPull, LastPosition() + kPull));
}

void Carousel::OnDragEnd() {
  if (!m_drag) {
    return;
  }
  m_drag.reset();
  // At position 2.3 and speed 4 the fling adds 0.48, and 2.78 rounds to item 3.
  const float resting = m_snap ? std::round(m_position + m_speed * kFlingSeconds) : m_position;
  m_speed = 0;
  SnapTo(static_cast<int>(std::clamp(resting, 0.0f, LastPosition())));
}

void Carousel::OnWheel(Vec2 notches) {
  const float steps = notches.x - notches.y;
  if (m_drag || steps == 0 || (m_glide && m_glide->arrived)) {
    return;
  }
  // Counts from the target of a running glide, so quick notches add up: while turning from 1 to 2,
  // another goes on to 3.
  const float from = m_glide ? m_glide->to : m_position;
  ScrollTo(static_cast<int>(std::round(from + (steps > 0 ? 1.0f : -1.0f))), kWheelSeconds, Ease::OutCubic);
}

float Carousel::ViewWidth() const {
  const Ref<Box> box = GetNode()->Get<Box>();
  // Never below 1, because OnDrag divides by it.
  return std::max(box ? box->Size().x : 0, 1.0f);
}

// Gives the finger in the node's own units, the same as ViewWidth. It needs a canvas above the
// node and a camera that shows it.
float Carousel::FingerX(Vec2 screen_point) const {
  const DVec3 world_point = Canvas::Of(*GetNode())->GetCamera()->ScreenToWorld(screen_point);
  return Vec2(GetNode()->ToLocal(world_point)).x;
}

void Carousel::MoveTo(float position) {
  // An empty pool goes on even at the same position, so that the first call can create cells.
  if (position == m_position && !m_cells.empty()) {
    return;
  }
  m_position = position;
  ShowVisibleCells();
  m_on_value_changed.RaiseGuarded(m_position);
}

void Carousel::AdvanceGlide(float seconds) {
  m_glide->elapsed += seconds;
  const float progress = Clamp01(m_glide->elapsed / m_glide->seconds);
  MoveTo(Lerp(m_glide->from, m_glide->to, Eased(m_glide->ease, progress)));
  if (progress >= 1) {
    // The action may start another turn.
    const Action arrived = std::move(m_glide->arrived);
    m_glide.reset();
    if (arrived) {
      arrived();
    }
  }
}

void Carousel::SnapTo(int index) {
  if (m_snap) {
    ScrollTo(index, kSnapSeconds, Ease::OutCubic);
  } else {
    // Without snapping nothing glides; this brings a position pulled past either end back into
    // range.
    SetPosition(m_position);
  }
}

void Carousel::Select(int index) {
  if (index != m_selected) {
    m_selected = index;
    m_on_selection_changed.RaiseGuarded(index);
  }
}

// The place across the view, where 0.5 is the middle. At position 2 with an interval of 0.2, item
// 2 is at 0.5 and item 3 at 0.7.
float Carousel::CellPosition(int index) const {
  return 0.5f + (static_cast<float>(index) - m_position) * m_interval;
}

void Carousel::ShowVisibleCells() {
  if (!m_template) {
    return;
  }
  // Half a view, counted in items. An interval of 0.2 reaches 2.5 items, so position 2 shows items
  // 0 to 4.
  const float reach = 0.5f / m_interval;
  const int first = std::max(static_cast<int>(std::ceil(m_position - reach)), 0);
  const int end = std::min(static_cast<int>(std::floor(m_position + reach)) + 1, m_count);
  // Cells that left the view are freed before new items are shown, so they are reused before the
  // template is cloned again.
  for (const Ref<CarouselCell>& cell : m_cells) {
    if (cell->m_index < first || cell->m_index >= end) {
      cell->m_index = kNoItem;
    }
  }
  for (int index = first; index < end; ++index) {
    ShowItem(index);
  }
  // Done last, so a cell that passes straight to another item is not switched off in between.
  for (const Ref<CarouselCell>& cell : m_cells) {
    cell->GetNode()->SetActive(cell->m_index != kNoItem);
  }
}

void Carousel::ShowItem(int index) {
  Ref<CarouselCell> cell = CellOf(index);
  if (!cell) {
    cell = TakeFreeCell();
    // The index is set before the content is updated, so CellOf already finds the cell during that
    // call.
    cell->m_index = index;
    cell->GetNode()->SetActive(true);
    Guarded("Carousel cell", [&] { cell->UpdateContent(index); });
  }
  Guarded("Carousel cell", [&] { cell->UpdatePosition(CellPosition(index)); });
}

Ref<CarouselCell> Carousel::TakeFreeCell() {
  if (const Ref<CarouselCell> free = CellOf(kNoItem)) {
    return free;
  }
  if (!m_template->Get<CarouselCell>()) {
    throw std::logic_error("No CarouselCell component on " + m_template->Path());
  }
  const Ref<CarouselCell> cell = m_template->Clone(GetNode())->Get<CarouselCell>();
  m_cells.push_back(cell);
  Guarded("Carousel cell", [&] { cell->Initialize(); });
  return cell;
}

}  // namespace lh
