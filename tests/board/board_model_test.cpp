#include "board/board_fixture.h"
#include "stage/game_block.h"

namespace lh {
namespace {

class BoardModelTest : public BoardTest {};

TEST_F(BoardModelTest, SmokeDump) {
  Start(R"(r g b
           . #  y*
           k@2 p_ s$)");
  EXPECT_EQ(Dump(), Board(R"(r g b
                             . # y*
                             k@2 p_ s$)"));
}

}  // namespace
}  // namespace lh
namespace lh {
namespace {
TEST_F(BoardModelTest, SmokeSettle) {
  Start(R"(r g
           . b
           . y)");
  EXPECT_TRUE(board->DropDown(0));
  EXPECT_TRUE(Settle());
  EXPECT_EQ(Dump(), Board(R"(. g
                             . b
                             r y)"));
}
}  // namespace
}  // namespace lh
