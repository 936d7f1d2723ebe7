/*
 * Checks which items a carousel shows, where their cells stand, and how scrolling, dragging and
 * tapping change its position and selection. The carousel hands each cell an item index and a
 * place along the view, and the test cell records both. Positions count items, while a cell's
 * place runs from 0 at one end of the view to 1 at the other, with the selected item at 0.5.
 */
#include "platform/ui/carousel.h"

#include <vector>

#include "controls_fixture.h"
#include "platform/ui/button.h"

namespace lh {
namespace {

/// A cell that places itself along the view and remembers its item and where it stands.
class SlotCell final : public CarouselCell {
 public:
  // These start at values no shown cell has, so a cell that was never updated stands out.
  float position = -1;
  int shown = -1;
  int fills = 0;

 private:
  void Initialize() override {
    GetNode()->Add<Button>()->OnClick().Add(this, [this] { ReportClick(); });
  }
  void UpdateContent(int index) override {
    shown = index;
    ++fills;
  }
  void UpdatePosition(float where) override {
    position = where;
    // A place of 0.5 is the middle of the view and an anchored x of 0; 0.75 gives (0.75 - 0.5) *
    // 1000 = 250.
    GetNode()->Get<Box>()->SetAnchoredPosition(Vec2((where - 0.5f) * kWidth, 0));
  }

 public:
  static constexpr float kWidth = 1000;
};

/// Ten items on a view 1000 wide, a quarter of it apart: the middle item and two on each side are in view.
class CarouselTest : public ControlsTest {
 protected:
  CarouselTest() {
    const Ref<Node> view = AddPlate("View", m_root, {SlotCell::kWidth, 400});
    // The cell must be under the view before the carousel is added, which needs several such cells
    // to show neighbouring items together.
    AddPlate("Cell", view, {200, 300})->Add<SlotCell>();
    m_carousel = AddConfigured<Carousel>(view, {{"interval", "0.25"}});
    // The listener is in place before the items are, yet the tests expect no entry for the first
    // item.
    m_carousel->OnSelectionChanged().Add([this](int index) { m_selections.push_back(index); });
    m_carousel->SetItemCount(10);
    RunFrames();
  }

  // Null when the item is out of view, which the tests use to ask whether it is shown.
  Ref<SlotCell> Cell(int index) const {
    const Ref<CarouselCell> cell = m_carousel->CellOf(index);
    return cell ? cell->GetNode()->Get<SlotCell>() : nullptr;
  }

  Ref<Carousel> m_carousel;
  std::vector<int> m_selections;
};

TEST_F(CarouselTest, ShowsTheItemsBetweenTheEndsWhereTheyStand) {
  struct Case {
    float position;
    std::vector<int> shown;
    int probe;
    float probeAt;
  };
  // An item stands at 0.5 + (item - position) * 0.25. At position 4.5, item 6 is at 0.875, while
  // item 7 would be at 1.125 and is not shown. The ends 0 and 1 still count as in view.
  for (const Case& c : {Case{0, {0, 1, 2}, 1, 0.75f}, Case{4, {2, 3, 4, 5, 6}, 3, 0.25f},
                        Case{4.5f, {3, 4, 5, 6}, 6, 0.875f}, Case{9, {7, 8, 9}, 9, 0.5f}}) {
    m_carousel->SetPosition(c.position);
    for (int index = 0; index < 10; ++index) {
      const bool inView = std::ranges::find(c.shown, index) != c.shown.end();
      EXPECT_EQ(Cell(index) != nullptr, inView) << "item " << index << " at " << c.position;
    }
    EXPECT_FLOAT_EQ(Cell(c.probe)->position, c.probeAt) << c.position;
    EXPECT_EQ(Cell(c.probe)->shown, c.probe);
  }
  m_carousel->SetPosition(20);
  EXPECT_EQ(m_carousel->Position(), 9);
}

TEST_F(CarouselTest, ScrollArrivesOnceAndTellsTheNewSelection) {
  int arrivals = 0;
  m_carousel->ScrollTo(6, Carousel::kSnapSeconds, Ease::OutCubic, [&] { ++arrivals; });
  RunSeconds(0.1f);
  EXPECT_GT(m_carousel->Position(), 0);
  EXPECT_LT(m_carousel->Position(), 6);
  EXPECT_EQ(arrivals, 0);
  RunSeconds(0.5f);
  EXPECT_EQ(m_carousel->Position(), 6);
  EXPECT_EQ(arrivals, 1);
  m_carousel->ScrollTo(6, Carousel::kSnapSeconds, Ease::OutCubic);
  m_carousel->ScrollTo(42, 0, Ease::OutCubic);
  EXPECT_EQ(m_carousel->Position(), 9);
  // Items passed on the way are not reported, nor is scrolling to the item already selected. The
  // index 42 is held to the last item, 9.
  EXPECT_EQ(m_selections, (std::vector<int>{6, 9}));
}

TEST_F(CarouselTest, LetGoItRestsOnTheNearestItemAndATapBringsAnotherThere) {
  int tapped = -1;
  m_carousel->SetCellClickAction([&](int index) { tapped = index; });
  // Three fifths of an interval to the left: the next item is nearer than the first.
  DragAndHold(At(100, 0), At(100 - 0.6f * 250, 0), 30);
  // The finger rests before it lifts, so the nearest item decides rather than the speed of the
  // drag.
  RunSeconds(0.3f);
  Input::Release(At(100 - 0.6f * 250, 0));
  RunSeconds(1);
  EXPECT_EQ(m_carousel->Position(), 1);
  EXPECT_EQ(m_selections, (std::vector<int>{1}));

  // With item 1 in the middle, item 2 stands one interval of 250 to its right.
  TapAt(At(250, 0));
  EXPECT_EQ(tapped, 2);
}

TEST_F(CarouselTest, ATurnThatSomethingWaitsForGoesOnUnderTheFinger) {
  bool arrived = false;
  m_carousel->ScrollTo(5, Carousel::kSnapSeconds, Ease::OutCubic, [&] { arrived = true; });
  RunFrames(3);
  // Dragging by 300 would move the carousel by more than an item, but a scroll with an arrival
  // action must not be stopped by it.
  DragAndHold(At(0, 0), At(300, 0), 5);
  RunSeconds(0.5f);
  Input::Release(At(300, 0));
  RunSeconds(0.5f);
  EXPECT_TRUE(arrived);
  EXPECT_EQ(m_carousel->Position(), 5);
}

TEST_F(CarouselTest, NewContentsFillTheVisibleCellsAtOnce) {
  const int fills = Cell(0)->fills;
  m_carousel->SetItemCount(3);
  // No frame runs in between: the refill happens within SetItemCount, and just once.
  EXPECT_EQ(Cell(0)->fills, fills + 1);
  m_carousel->SetItemCount(0);
  EXPECT_FALSE(Cell(0));
  EXPECT_EQ(m_carousel->Position(), 0);
}

}  // namespace
}  // namespace lh
