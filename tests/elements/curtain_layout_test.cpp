/*
 * These tests stretch a curtain's three by three template over rectangles of several sizes by
 * calling RefreshCurtain directly, with no board or view object. Each test builds a fresh node
 * tree, passes it with a Curtain record and a position, then reads the result back from the tree
 * by counting visible nodes by name and checking local positions. The record is also written to:
 * the refresh sets inited and clears needProcessCollect.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "elements/views/curtain_layout.h"
#include "platform/scene/node.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

/// The parts of the curtain's template that its layout moves, by name, each cell of the three by three in place.
Ref<Node> CurtainTemplate() {
  const Ref<Node> view = Node::Create("CurtainPrefab");
  const Ref<Node> close = Node::Create("Close", view);
  for (const char* piece : {"LeftTop", "LeftMid", "LeftBot"}) {
    Node::Create(piece, close);
  }
  const Ref<Node> middle = Node::Create("Mid", close);
  for (const char* piece : {"MidTop", "MidMid", "MidBot"}) {
    Node::Create(piece, middle);
  }
  const Ref<Node> right = Node::Create("Right", close);
  for (const char* piece : {"RightTop", "RightMid", "RightBot"}) {
    Node::Create(piece, right);
  }
  const Ref<Node> bar = Node::Create("Bar", view);
  for (const char* piece : {"CurtainBarMid", "CurtainBarRight", "CurtainBarLeft"}) {
    Node::Create(piece, bar);
  }
  Node::Create("Perview", view);
  const Ref<Node> badge = Node::Create("CollectTarget", Node::Create("Collect", view));
  Node::Create("Count", badge);
  Node::Create("Finished", badge);
  return view;
}

// Counts only what would be seen: a switched-off node adds nothing and its children are not
// visited, so a piece that is itself active under a hidden parent is left out.
int CountShown(Ref<Node> node, const std::string& name) {
  int count = node->IsActiveSelf() && node->Name() == name ? 1 : 0;
  for (const Ref<Node>& child : node->Children()) {
    count += node->IsActiveSelf() ? CountShown(child, name) : 0;
  }
  return count;
}

// Both corners belong to the curtain, so starting at (1, 1) makes the end point equal to the size:
// 5 by 4 ends at (5, 4).
Curtain Rectangle(int columns, int rows, int wanted) {
  Curtain curtain{.pointStart = {1, 1}, .pointEnd = {columns, rows}};
  curtain.collectItem.target = GameElements::Block;
  curtain.collectItem.targetNum = wanted;
  return curtain;
}

TEST(CurtainLayoutTest, TheTemplateStretchesOverTheRectangle) {
  struct Case {
    int columns;
    int rows;
    int middleColumns;
    int middleRows;
  };
  // The outer ring takes two columns and two rows, and the middle pieces fill the rest. 5 by 4
  // leaves 3 columns and 2 rows, so 6 MidMid from the template's single one; 2 by 2 leaves none,
  // so that one must be hidden.
  for (const Case test : {Case{2, 2, 0, 0}, Case{3, 3, 1, 1}, Case{5, 4, 3, 2}}) {
    SCOPED_TRACE(std::to_string(test.columns) + "x" + std::to_string(test.rows));
    const Ref<Node> view = CurtainTemplate();
    Curtain curtain = Rectangle(test.columns, test.rows, 3);
    curtain_view::RefreshCurtain(view, curtain, {7, -7, 0});
    EXPECT_TRUE(curtain.inited);
    EXPECT_EQ(CountShown(view, "MidTop"), test.middleColumns);
    EXPECT_EQ(CountShown(view, "MidMid"), test.middleColumns * test.middleRows);
    EXPECT_EQ(CountShown(view, "LeftMid"), test.middleRows);
    EXPECT_EQ(CountShown(view, "Perview"), 0);
    // Offsets run from the centre of the first cell to that of the last, hence one less than the
    // size. Down is negative y, and the badge sits halfway along both.
    const float right = static_cast<float>(test.columns - 1) * curtain_view::kCell;
    const float bottom = -static_cast<float>(test.rows - 1) * curtain_view::kCell;
    EXPECT_FLOAT_EQ(view->Find("Right")->LocalPosition().x, right);
    EXPECT_FLOAT_EQ(view->Find("LeftBot")->LocalPosition().y, bottom);
    EXPECT_FLOAT_EQ(view->Find("Collect")->LocalPosition().x, right / 2);
    EXPECT_FLOAT_EQ(view->Find("Collect")->LocalPosition().y, bottom / 2);
    EXPECT_EQ(view->LocalPosition(), Vec3(7, -7, 0));
  }
}

TEST(CurtainLayoutTest, TheBadgeShowsWhatIsLeftAndTheTickOnceNothingIs) {
  const Ref<Node> view = CurtainTemplate();
  Curtain curtain = Rectangle(2, 2, 2);
  curtain_view::RefreshCurtain(view, curtain, {});
  EXPECT_EQ(CountShown(view, "Count"), 1);
  EXPECT_EQ(CountShown(view, "Finished"), 0);
  curtain.collectItem.temp_currentNum = 2;
  // The refresh takes this flag as its notice of a new count and clears it, so it is set again by
  // hand here, as the count is.
  curtain.needProcessCollect = true;
  curtain_view::RefreshCurtain(view, curtain, {});
  EXPECT_FALSE(curtain.needProcessCollect);
  EXPECT_EQ(CountShown(view, "Count"), 0);
  EXPECT_EQ(CountShown(view, "Finished"), 1);

  // One that wants no number shows the tick from the start.
  const Ref<Node> open = CurtainTemplate();
  Curtain endless = Rectangle(2, 2, 0);
  curtain_view::RefreshCurtain(open, endless, {});
  EXPECT_EQ(CountShown(open, "Finished"), 1);
}

}  // namespace
}  // namespace lh
