/*
 * Drives a scroll view and a recycling grid with simulated touches and wheel turns, then checks
 * offsets, clicks and the cells on show. The scroll fixture covers its whole content with a
 * button, so each gesture there competes with a click counted in m_clicks. Coasting, springing
 * back and gliding take time, so frames have to run between a gesture and the reading of its
 * result.
 */
#include "platform/ui/scroll_view.h"

#include "controls_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/recycling_grid.h"

namespace lh {
namespace {

/// A window 400 high on a content 2000 high, all of which is one button.
class ScrollViewTest : public ControlsTest {
 protected:
  ScrollViewTest() {
    const Ref<Node> view = AddBox("View", m_root, {400, 400});
    AddPlate("Content", view, {400, 2000})->Add<Button>()->OnClick().Add([this] { ++m_clicks; });
    m_view = AddConfigured<ScrollView>(view, {});
    RunFrames();
  }

  Ref<ScrollView> m_view;
  int m_clicks = 0;
};

TEST_F(ScrollViewTest, DragTakesTheTouchFromAButtonAndRestsWhereItIsLeft) {
  EXPECT_EQ(m_view->Offset(), 0);
  TapAt(At(0, 0));
  // The tap before this is the one click counted below; the drag must take the press away from the
  // button and add none.
  DragAndHold(At(0, -100), At(0, 100));
  EXPECT_FALSE(m_view->Content()->Get<Button>()->IsPressed());
  // The finger rests before it lifts, so no speed is left to coast on and the offset stays at the
  // 200 that it travelled.
  RunSeconds(0.5f);
  Input::Release(At(0, 100));
  RunSeconds(1);
  EXPECT_NEAR(m_view->Offset(), 200, 0.5f);
  EXPECT_EQ(m_clicks, 1);
}

TEST_F(ScrollViewTest, FlickCoastsAndATouchStopsItWithoutClicking) {
  Flick(At(0, -100), At(0, 100));
  RunFrames(10);
  TapAt(At(0, 0));
  const float caught = m_view->Offset();
  // The finger moved only 200, so more than 300 proves that the view coasted on.
  EXPECT_GT(caught, 300);
  RunSeconds(1);
  EXPECT_EQ(m_view->Offset(), caught);
  EXPECT_EQ(m_clicks, 0);
}

TEST_F(ScrollViewTest, EndsStretchAndSpringBack) {
  DragAndHold(At(0, 100), At(0, -100));
  // The finger pulls 200 past the start, but the content follows only part of the way.
  EXPECT_THAT(m_view->Offset(), testing::AllOf(testing::Lt(-20), testing::Gt(-150)));
  Input::CancelTouches();
  RunSeconds(2);
  EXPECT_NEAR(m_view->Offset(), 0, 0.01f);

  // The scrollable range is 2000 - 400 = 1600, so this starts at 160 and the flick has to settle
  // on the far end.
  m_view->SetNormalizedPosition(0.1f);
  Flick(At(0, -100), At(0, 100), 3);
  RunSeconds(3);
  EXPECT_NEAR(m_view->Offset(), 1600, 0.01f);
}

TEST_F(ScrollViewTest, WheelScrollsSidewaysViewsTooAndStopsAtTheEnds) {
  m_view->Content()->Get<Box>()->SetSize({1400, 400});
  m_view->SetDirection(ScrollView::Direction::Horizontal);
  m_view->Content()->Get<Box>()->SetAnchoredPosition({0, 0});
  m_view->SetNormalizedPosition(0.25f);
  // The range is 1400 - 400 = 1000. Centred content lies at x = 500 with its left edge flush, and
  // a quarter of the range moves it to 500 - 250 = 250.
  EXPECT_EQ(m_view->Content()->LocalPosition().x, 250);
  Input::TurnWheel(At(0, 0), {0, -50});
  RunSeconds(0.5f);
  EXPECT_NEAR(m_view->NormalizedPosition(), 1, 0.001f);
}

class NumberCell final : public GridCell {
 public:
  // Stays -1 until the grid first binds the cell to an item.
  int shown = -1;

 private:
  void Initialize() override {
    GetNode()->Add<Button>()->OnClick().Add(this, [this] { ReportClick(); });
  }

  void UpdateContent(int index) override { shown = index; }
};

using RecyclingGridTest = ControlsTest;

TEST_F(RecyclingGridTest, FewCellsShowManyItems) {
  const Ref<Node> view = AddBox("View", m_root, {400, 300});
  const Ref<Node> content = AddBox("Content", view, {0, 0});
  AddPlate("Cell", view, {1, 1})->Add<NumberCell>();
  // Cells of 100 in a view of 400 by 300 make 4 columns and 3 visible rows; the limit of 16 below
  // allows one spare row.
  const Ref<RecyclingGrid> grid = AddConfigured<RecyclingGrid>(view, {{"cell", "100"}});
  int clicked = -1;
  grid->SetCellClickAction([&](int index) { clicked = index; });
  grid->SetItemCount(1000);
  EXPECT_TRUE(grid->CellOf(0));

  grid->ScrollToItem(502, 0.4f, Ease::InOutQuint);
  RunSeconds(0.5f);
  EXPECT_FALSE(grid->CellOf(0));
  EXPECT_EQ(grid->CellOf(502).As<NumberCell>()->shown, 502);
  EXPECT_LE(content->ChildCount(), 16);
  // Item 502 is in column 502 % 4 = 2, which spans x from 0 to 100, and its row has been brought
  // to the middle.
  TapAt(At(50, 0));
  EXPECT_EQ(clicked, 502);

  // An index past the last item ends at the last one, 999.
  grid->ScrollToItem(5000, 0, Ease::Linear);
  EXPECT_TRUE(grid->CellOf(999));
  grid->SetItemCount(3);
  EXPECT_EQ(content->GetAllBelow<NumberCell>().size(), 3u);
}

}  // namespace
}  // namespace lh
