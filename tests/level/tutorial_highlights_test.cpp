#include "board/game_area.h"
#include "elements/layer_item.h"
#include "level/level_content_fixture.h"
#include "level/level_input_fixture.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "stage/game_block.h"

namespace lh {
namespace {

class TutorialHighlightTest : public LevelInputTest {};

// A tutorial step that names a cell the stage lacks is a content error: both the lift and the restore say so.
TEST_F(TutorialHighlightTest, ACellWithoutDataIsReportedAndLeftAlone) {
  Play(R"(r g r r
          g r y #)");
  EXPECT_EQ(logic->ShowFtueLight(3, 1), Ref<Node>());
  logic->HideHightLight(3, 1);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  for (const std::string& error : errors) {
    EXPECT_THAT(error, testing::HasSubstr("Stage1_1:3,1 "));
  }
  logic->ShowFtueLight(0, 0);
  logic->HideHightLight(0, 0);
  EXPECT_TRUE(TakeErrors().empty());
}

class TutorialHighlightDrawingTest : public LevelContentTest {
 protected:
  static int OrderOf(const Ref<Node>& node) {
    if (const Ref<SpriteRenderer> sprite = node->Get<SpriteRenderer>()) {
      return sprite->SortingOrder();
    }
    return node->Get<SortingGroup>()->SortingOrder();
  }
};

// A lifted cell draws its obstacle and its piece above the tutorial's mask, a lower row above an upper one, and the
// restore gives both back the order that the board drawing gives them.
TEST_F(TutorialHighlightDrawingTest, ACellWithAnObstacleAndAPieceIsLiftedWholeAndPutBack) {
  Start(R"(o o o
           o r_ o
           o g_ o)");
  Play(0.5f);
  const Ref<Node> ice = logic->GetLayerView({1, 1}, GameElements::Ice)->GetNode();
  const Ref<Node> piece = logic->gameArea->GetBlock(1, 1)->m_blockTransform;
  const Ref<Node> pieceBelow = logic->gameArea->GetBlock(1, 2)->m_blockTransform;
  ASSERT_TRUE(ice && piece && pieceBelow);
  const int iceOrder = OrderOf(ice);
  const int pieceOrder = OrderOf(piece);
  EXPECT_EQ(logic->GetFtueObj(1, 1), piece);

  EXPECT_EQ(logic->ShowFtueLight(1, 1), piece);
  EXPECT_EQ(logic->ShowFtueLight(1, 2), pieceBelow);
  constexpr int kRow = 1;
  EXPECT_EQ(OrderOf(ice), iceOrder + kRow * 100 + GameLogic::FTUE_DEPTH);
  EXPECT_EQ(OrderOf(piece), pieceOrder + kRow * 100 + GameLogic::FTUE_DEPTH);
  EXPECT_EQ(OrderOf(pieceBelow), OrderOf(piece) + 100);

  logic->HideHightLight(1, 1);
  EXPECT_EQ(OrderOf(ice), iceOrder);
  EXPECT_EQ(OrderOf(piece), pieceOrder);
  EXPECT_EQ(logic->GetFtueObj(1, 1), piece);
}

}  // namespace
}  // namespace lh
