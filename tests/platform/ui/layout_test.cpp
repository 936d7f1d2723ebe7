/*
 * Checks where rows, columns and grids put their children, including hidden children, nested
 * layouts and wrapping. Places are local positions of the children's pivots, measured from the
 * middle of the parent. Most tests run a frame to let the layout work; one asks for it directly.
 */
#include "platform/ui/layout.h"

#include "controls_fixture.h"

namespace lh {
namespace {

using LayoutTest = ControlsTest;

Vec2 Place(const Ref<Node>& node) {
  return Vec2(node->LocalPosition());
}

TEST_F(LayoutTest, RowCentresItsActiveChildrenWhateverTheirPivots) {
  const Ref<Node> row = AddBox("Row", m_root, {600, 200});
  AddConfigured<Row>(row, {{"spacing", "20"}});
  const Ref<Node> left = AddBox("Left", row, {100, 50});
  const Ref<Node> middle = AddBox("Middle", row, {60, 50});
  const Ref<Node> right = AddBox("Right", row, {200, 100});
  const Ref<Node> badge = AddBox("Badge", row, {10, 10}, {7, 7});
  badge->Add<IgnoreLayout>();
  right->Get<Box>()->SetPivot({0, 0});
  RunFrames();
  // The row needs 100 + 60 + 200 + 2 * 20 = 400 and starts at -200. Right therefore begins at 0,
  // where its corner pivot stands. Without the middle, 320 is needed and left moves to -110.
  EXPECT_EQ(Place(left), Vec2(-150, 0));
  EXPECT_EQ(Place(right), Vec2(0, -50));
  EXPECT_EQ(Place(badge), Vec2(7, 7));

  middle->SetActive(false);
  RunFrames();
  EXPECT_EQ(Place(left), Vec2(-110, 0));
}

TEST_F(LayoutTest, NestedLayoutsFitTheirContentAtOnceEvenWhileHidden) {
  const Ref<Node> column = AddBox("Column", m_root, {400, 10});
  column->SetActive(false);
  AddConfigured<Column>(column, {{"fit", "height"}, {"align", "top-left"}, {"padding", "10 20 10 30"}});
  const Ref<Node> title = AddBox("Title", column, {100, 50});
  const Ref<Node> grid = AddBox("Grid", column, {330, 10});
  AddConfigured<Grid>(grid, {{"fit", "height"}, {"cell", "100 40"}, {"spacing", "10"}, {"align", "top-left"}});
  for (int i = 0; i < 4; ++i) {
    AddBox("Cell", grid, {1, 1});
  }

  Layout::ArrangeNow(column);
  // Three cells fit in a width of 330, so four make two lines: 2 * 40 + 10 = 90. With the title's
  // 50 and padding of 20 above and 30 below, the column is 190 high. The grid's height must be
  // known first.
  EXPECT_EQ(column->Get<Box>()->Size(), Vec2(400, 190));
  EXPECT_EQ(Place(title), Vec2(-140, 50));
  EXPECT_EQ(grid->Child(3)->Get<Box>()->Size(), Vec2(100, 40));
  EXPECT_EQ(Place(grid->Child(3)), Vec2(-115, -25));
}

TEST_F(LayoutTest, WrappingColumnStartsANewLineBesideTheFirstWhereTheRoomEnds) {
  const Ref<Node> column = AddBox("Column", m_root, {400, 330});
  AddConfigured<Column>(column, {{"spacing", "10"}, {"wrap", "true"}, {"align", "top-left"}});
  std::vector<Ref<Node>> icons;
  for (int i = 0; i < 5; ++i) {
    icons.push_back(AddBox("Icon", column, {100, 100}));
  }
  RunFrames();
  // Three fit in 330 (100 + 10 + 100 + 10 + 100), the fourth goes to the top of a second line.
  EXPECT_EQ(Place(icons[2]), Vec2(-150, -105));
  EXPECT_EQ(Place(icons[3]), Vec2(-40, 115));
  EXPECT_EQ(Place(icons[4]), Vec2(-40, 5));

  icons[0]->SetActive(false);
  icons[1]->SetActive(false);
  RunFrames();
  // Hidden icons take no room, so the last three now fill the first line and icon 4 is third.
  EXPECT_EQ(Place(icons[4]), Vec2(-150, -105));
}

}  // namespace
}  // namespace lh
