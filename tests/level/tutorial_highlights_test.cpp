#include "board/game_area.h"
#include "level/level_input_fixture.h"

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

}  // namespace
}  // namespace lh
