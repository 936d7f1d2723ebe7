/*
 * These tests put the curtain's layout through its view object on a real board: LayerItemCurtain
 * is made for a cell, given a template node, and has to find the curtain record on the board by
 * that cell when it refreshes. ViewOf prepares the record and the view together and keeps a
 * pointer to the record, so that a test can change the record and refresh again. The last test
 * checks that the layer factory picks this view for a curtain.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "elements/views/curtain_view.h"
#include "level/game_logic.h"
#include "platform/scene/node.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

/// The parts of the curtain's template that its layout moves, by name, each cell of the three by three in place.
Ref<Node> CurtainTemplate() {
  // The names and the nesting matter: the layout looks its pieces up in this tree, and the tests
  // count and find them by the same names. Each piece exists once, so a higher count means that
  // the layout made copies.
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

// A hidden node ends the walk, so an active piece under an inactive parent is not counted as
// shown.
int CountShown(Ref<Node> node, const std::string& name) {
  int count = node->IsActiveSelf() && node->Name() == name ? 1 : 0;
  for (const Ref<Node>& child : node->Children()) {
    count += node->IsActiveSelf() ? CountShown(child, name) : 0;
  }
  return count;
}

/// A board under a level controller, for the view to find its curtain on.
class CurtainViewTest : public BoardTest {
 protected:
  CurtainViewTest() {
    Start("r g b y r\ng b y r g\nb y r g b\ny r g b y\nr g b y r");
    AddController();
  }

  /// The view of a curtain from (1, 1) over that many cells, on the template above.
  std::unique_ptr<LayerItemCurtain> ViewOf(int columns, int rows, int wanted) {
    // The record is owned by the board's list. The corners are inclusive, so with a start of (1,
    // 1) the end equals the size.
    Curtain& curtain = board->Curtains.curtains.Add({.pointStart = {1, 1}, .pointEnd = {columns, rows}});
    curtain.collectItem.target = GameElements::Block;
    curtain.collectItem.targetNum = wanted;
    board->Curtains.InitData(*board);
    // A plain pointer into the list's curtain: once the list is cleared it must not be used until
    // ViewOf has set it again.
    m_curtain = &curtain;
    auto view = std::make_unique<LayerItemCurtain>(Position{1, 1});
    // The node is handed over directly, so the view works on this small tree and no prefab has to
    // be loaded.
    view->item = CurtainTemplate();
    return view;
  }

  static void Refresh(LayerItemCurtain& view) { view.RefreshGraphics(GameElements::Curtain, TBlockColor::None, 1); }

  Curtain* m_curtain = nullptr;
};

TEST_F(CurtainViewTest, TheTemplateStretchesOverTheRectangle) {
  struct Case {
    int columns;
    int rows;
    int middleColumns;
    int middleRows;
  };
  for (const Case test : {Case{2, 2, 0, 0}, Case{3, 3, 1, 1}, Case{5, 4, 3, 2}}) {
    SCOPED_TRACE(std::to_string(test.columns) + "x" + std::to_string(test.rows));
    // Every case starts at (1, 1), and the view looks its curtain up by cell, so the curtain of
    // the previous case has to go first or two would share that cell.
    board->Curtains.curtains.clear();
    const auto layer = ViewOf(test.columns, test.rows, 3);
    Refresh(*layer);
    const Ref<Node> view = layer->item;
    EXPECT_TRUE(m_curtain->inited);
    // For 5 by 4 the ring leaves 3 middle columns and 2 middle rows: 3 MidTop, 6 MidMid and 2
    // LeftMid.
    EXPECT_EQ(CountShown(view, "MidTop"), test.middleColumns);
    EXPECT_EQ(CountShown(view, "MidMid"), test.middleColumns * test.middleRows);
    EXPECT_EQ(CountShown(view, "LeftMid"), test.middleRows);
    EXPECT_EQ(CountShown(view, "Perview"), 0);
    const float right = static_cast<float>(test.columns - 1) * LayerItemCurtain::kCell;
    const float bottom = -static_cast<float>(test.rows - 1) * LayerItemCurtain::kCell;
    EXPECT_FLOAT_EQ(view->Find("Right")->LocalPosition().x, right);
    EXPECT_FLOAT_EQ(view->Find("LeftBot")->LocalPosition().y, bottom);
    EXPECT_FLOAT_EQ(view->Find("Collect")->LocalPosition().x, right / 2);
    EXPECT_FLOAT_EQ(view->Find("Collect")->LocalPosition().y, bottom / 2);
    // The view places itself by the curtain's first cell. The y is negated because board rows
    // count downwards while scene y grows upwards.
    EXPECT_EQ(view->LocalPosition(), Vec3(GameLogic::GetXPos(1), -GameLogic::GetYPos(1), 0));
  }
}

TEST_F(CurtainViewTest, TheBadgeShowsWhatIsLeftAndTheTickOnceNothingIs) {
  const auto layer = ViewOf(2, 2, 2);
  const Ref<Node> view = layer->item;
  Refresh(*layer);
  EXPECT_EQ(CountShown(view, "Count"), 1);
  EXPECT_EQ(CountShown(view, "Finished"), 0);
  // Meets the wanted 2 by hand and raises the flag that tells the view to redraw its badge; the
  // refresh must lower it again.
  m_curtain->collectItem.temp_currentNum = 2;
  m_curtain->needProcessCollect = true;
  Refresh(*layer);
  EXPECT_FALSE(m_curtain->needProcessCollect);
  EXPECT_EQ(CountShown(view, "Count"), 0);
  EXPECT_EQ(CountShown(view, "Finished"), 1);

  // One that wants no number shows the tick from the start.
  board->Curtains.curtains.clear();
  // With 0 wanted, a count of 0 already meets the target, so the first refresh shows the tick with
  // no flag raised.
  const auto open = ViewOf(2, 2, 0);
  Refresh(*open);
  EXPECT_EQ(CountShown(open->item, "Finished"), 1);
}

TEST_F(CurtainViewTest, TheFactoryGivesACurtainItsOwnView) {
  // The cast gives null for any other layer type, so this fails if the factory falls back to a
  // different view.
  EXPECT_NE(dynamic_cast<LayerItemCurtain*>(LayerItem::CreateLayer(GameElements::Curtain, {1, 1}).get()), nullptr);
}

}  // namespace
}  // namespace lh
