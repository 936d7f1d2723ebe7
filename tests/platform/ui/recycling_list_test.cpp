#include "platform/ui/recycling_list.h"

#include "controls_fixture.h"

namespace lh {
namespace {

constexpr float kViewHeight = 300;
constexpr float kRowHeight = 100;

/// A view 300 high whose rows are 100 high, but every third one 160, as its row callback makes them.
class RecyclingListTest : public ControlsTest {
 protected:
  RecyclingListTest() {
    const Ref<Node> view = AddBox("View", m_root, {400, kViewHeight});
    m_content = AddBox("Content", view, {0, 0});
    AddPlate("Row", view, {400, kRowHeight});
    m_list = AddConfigured<RecyclingList>(view, {{"spacing", "10"}});
    m_list->SetRowCallback([this](const Ref<Node>& row, int index) { Fill(row, index); });
    RunFrames();
  }

  float HeightOf(int index) const { return (index % 3 == 0 ? 160 : kRowHeight) + (index == m_grown ? 150 : 0); }

  void Fill(const Ref<Node>& row, int index) {
    m_filled.push_back(index);
    m_shown[row.Get()] = index;
    row->Get<Box>()->SetSize({400, HeightOf(index)});
  }

  /// Where the row's top stands below the top of the box that holds it.
  static float TopOf(const Ref<Node>& row) { return -row->Get<Box>()->OffsetMax().y; }

  void Show(int count, int pinned = -1) {
    m_list->SetRowCount(count);
    m_list->SetPinnedRow(pinned);
    m_list->RefillFrom(0);
    RunFrames();
  }

  Ref<Node> m_content;
  Ref<RecyclingList> m_list;
  std::vector<int> m_filled;
  std::map<const Node*, int> m_shown;
  /// A row that its callback makes 150 higher, as a row that opens below itself.
  int m_grown = -1;
};

TEST_F(RecyclingListTest, FewRowObjectsShowManyRowsOfTheirOwnHeights) {
  Show(300);
  EXPECT_THAT(m_filled, testing::ElementsAre(0, 1, 2));
  EXPECT_EQ(TopOf(m_list->RowObjectOf(1)), 170);
  EXPECT_EQ(TopOf(m_list->RowObjectOf(2)), 280);

  // Rows not seen yet count as high as the template; once every row has been seen the list is as long as 100 groups
  // of 160 + 100 + 100 and three spaces, less the space after the last row.
  for (float offset = 0; offset <= m_list->MaxOffset(); offset += 200) {
    m_list->ScrollTo(offset);
    RunFrames();
  }
  m_list->ScrollTo(1e6f);
  RunFrames();
  EXPECT_EQ(m_content->Get<Box>()->Size().y, 100 * 390 - 10);
  EXPECT_FALSE(m_list->RowObjectOf(0));
  const Ref<Node> last = m_list->RowObjectOf(299);
  ASSERT_TRUE(last);
  EXPECT_EQ(m_shown[last.Get()], 299);
  EXPECT_EQ(TopOf(last) + kRowHeight, m_content->Get<Box>()->Size().y);
  EXPECT_LE(m_content->ChildCount(), 6);

  // Rows that stay in view keep their row object and are not filled again.
  const size_t fills = m_filled.size();
  m_list->ScrollTo(m_list->Offset() - 20);
  RunFrames(3);
  EXPECT_EQ(m_list->RowObjectOf(299), last);
  EXPECT_LE(m_filled.size(), fills + 1);
}

TEST_F(RecyclingListTest, RefilledToTheEndTheLastRowShowsWholeAtTheBottom) {
  // The last row is higher than the rows not yet seen, which the end is first reckoned with.
  Show(298);
  m_list->RefillToEnd();
  RunFrames();
  const Ref<Node> last = m_list->RowObjectOf(297);
  ASSERT_TRUE(last);
  const float contentHeight = m_content->Get<Box>()->Size().y;
  EXPECT_EQ(TopOf(last) + 160, contentHeight);
  EXPECT_EQ(m_list->Offset(), m_list->MaxOffset());
  EXPECT_EQ(m_list->Offset() + kViewHeight, contentHeight);
}

TEST_F(RecyclingListTest, RefilledToShowARowScrollsAsLittleAsLetsItShowWhole) {
  Show(30);
  m_list->RefillShowing(1);
  RunFrames();
  EXPECT_EQ(m_list->Offset(), 0);

  for (const int index : {4, 12}) {
    m_list->RefillShowing(index);
    RunFrames();
    const Ref<Node> row = m_list->RowObjectOf(index);
    ASSERT_TRUE(row);
    EXPECT_EQ(TopOf(row) + HeightOf(index), m_list->Offset() + kViewHeight) << index;
  }
}

TEST_F(RecyclingListTest, RefilledInPlaceARowGrowsWhereItStandsAndPushesTheNextDown) {
  Show(300);
  m_list->ScrollTo(50);
  RunFrames();
  const float contentHeight = m_content->Get<Box>()->Size().y;
  m_grown = 1;
  m_list->RefillInPlace();
  RunFrames();
  EXPECT_EQ(m_list->Offset(), 50);
  EXPECT_EQ(TopOf(m_list->RowObjectOf(1)), 170);
  EXPECT_EQ(m_content->Get<Box>()->Size().y, contentHeight + 150);
  EXPECT_FALSE(m_list->RowObjectOf(2));

  m_grown = -1;
  m_list->RefillInPlace();
  RunFrames();
  EXPECT_EQ(TopOf(m_list->RowObjectOf(2)), 280);
}

TEST_F(RecyclingListTest, PinnedCopyStandsAtTheEdgeWhileItsRowIsOutOfView) {
  Show(300, 10);
  Ref<Node> pinned = m_list->PinnedRowObject();
  ASSERT_TRUE(pinned);
  EXPECT_EQ(m_shown[pinned.Get()], 10);
  EXPECT_EQ(TopOf(pinned), kViewHeight - kRowHeight);
  EXPECT_FALSE(m_list->RowObjectOf(10));

  m_list->RefillFrom(10);
  RunFrames();
  EXPECT_TRUE(m_list->RowObjectOf(10));
  EXPECT_FALSE(m_list->PinnedRowObject());

  m_list->RefillFrom(40);
  RunFrames();
  pinned = m_list->PinnedRowObject();
  ASSERT_TRUE(pinned);
  EXPECT_EQ(TopOf(pinned), 0);
  EXPECT_EQ(m_shown[pinned.Get()], 10);

  m_list->SetPinnedRow(-1);
  RunFrames();
  EXPECT_FALSE(m_list->PinnedRowObject());
}

TEST_F(RecyclingListTest, DisabledListFillsNothingUntilEnabled) {
  m_list->SetEnabled(false);
  Show(20, 15);
  EXPECT_THAT(m_filled, testing::IsEmpty());
  EXPECT_FALSE(m_list->RowObjectOf(0));

  m_list->SetEnabled(true);
  RunFrames();
  EXPECT_THAT(m_filled, testing::ElementsAre(0, 1, 2, 15));
  EXPECT_TRUE(m_list->PinnedRowObject());
}

TEST_F(RecyclingListTest, FewerRowsOrClearedRowsLeaveNoRowOfBefore) {
  Show(300, 5);
  m_list->SetRowCount(1);
  RunFrames();
  EXPECT_TRUE(m_list->RowObjectOf(0));
  EXPECT_FALSE(m_list->RowObjectOf(1));
  EXPECT_FALSE(m_list->PinnedRowObject());
  EXPECT_EQ(m_content->GetAllBelow<Box>().size(), 2u);

  m_list->SetRowCount(0);
  m_list->ClearRows();
  RunFrames();
  EXPECT_FALSE(m_list->RowObjectOf(0));
  EXPECT_EQ(m_content->GetAllBelow<Box>().size(), 1u);
}

TEST_F(RecyclingListTest, ThrowingRowCallbackIsLoggedAndTheListGoesOn) {
  m_list->SetRowCallback([](const Ref<Node>&, int index) {
    if (index == 1) {
      throw std::runtime_error("bad row");
    }
  });
  Show(5);
  EXPECT_TRUE(m_list->RowObjectOf(2));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("bad row")));
}

}  // namespace
}  // namespace lh
