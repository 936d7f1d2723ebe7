// Words of a window below show through a pop-up where they are read among its parts, and not where they go under the
// edge of its ground or under two of its parts together.

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_fixture.h"
#include "platform/ui/text.h"
#include "support/screen_faults.h"

namespace lh {
namespace {

/// A part of the pop-up, by its place and size on a screen of 200 by 100 pixels with its middle at the origin.
struct Placed {
  const char* at;
  const char* size;
};

/// A pop-up's parts, where the words of the window below stand, and whether they show through it.
struct Case {
  const char* name;
  std::vector<Placed> parts;
  const char* words_at;
  bool shows;
};

const Case kCases[] = {
    {"BetweenATitleAndAPicture", {{"0 35", "80 20"}, {"0 -30", "40 30"}}, "0 5", true},
    {"BetweenAPanelAndABoardBesideIt", {{"-20 0", "100 80"}, {"60 0", "40 40"}}, "32 0", true},
    // The close button juts from the panel's corner, above the words: nothing of the pop-up stands beyond them.
    {"AcrossThePanelsRimBelowItsCloseButton", {{"0 0", "100 80"}, {"50 40", "24 24"}}, "48 -10", false},
    // The two halves of a curtain meet under them.
    {"UnderTwoPartsThatMeet", {{"-40 0", "80 90"}, {"40 0", "80 90"}}, "0 0", false},
};

class ShowThroughTest : public CanvasFixture, public testing::WithParamInterface<Case> {};

TEST_P(ShowThroughTest, FindsWordsOfTheWindowBelowOnlyWhereTheyAreReadAmongThePopUpsParts) {
  const Case& shape = GetParam();
  const Ref<Box> below = Add<Box>({{"size", "200 100"}});
  below->GetNode()->SetName("Below");
  Add<Text>({{"text", "35"}, {"fontSize", "20"}, {"wrap", "false"}, {"at", shape.words_at}, {"size", "40 24"}}, below);
  const Ref<Box> top = Add<Box>({{"size", "200 100"}});
  top->GetNode()->SetName("PopUp");
  for (const Placed& part : shape.parts) {
    Add<Button>({{"at", part.at}, {"size", part.size}}, top);
  }
  RunFrames();

  const std::vector<std::string> faults = ShowThroughFaultsOf(*top->GetNode(), *below->GetNode());
  if (shape.shows) {
    EXPECT_THAT(faults, testing::ElementsAre("Below/Item shows through PopUp"));
  } else {
    EXPECT_THAT(faults, testing::IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShowThroughTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh
