/*
 * Sets the player's newest available room and compares the answer of RoomsToFetchAhead, a run flag
 * with a bundle list, against a table of positions from the shipped catalogue.
 */
#include "home/map_state.h"

#include <string>
#include <vector>

#include "framework/framework_test.h"
#include "home/chapter_manager.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

/// The shipped catalogue: chapters 1 to 3 with rooms 1-3, 4-5 and 6, and the festival chapter 4 with room 7.
class MapStateTest : public FrameworkTest {
 protected:
  MapStateTest() {
    Boot();
    LoadBundle("datas/gamedatas");
    ChapterManager::LoadRoomSettingData();
  }
};

TEST_F(MapStateTest, TheRoomsAheadAreFetchedOncePastThePackagedChapters) {
  struct Case {
    int chapter, order;
    bool run;
    std::vector<std::string> bundles;
  };
  // The room ahead may lie in the next chapter: 2-2 is room 5, so room 6 of chapter 3 follows, and
  // 3-1 is room 6, so the festival's room 7 follows.
  const std::vector<Case> cases = {
      {1, 3, false, {}},
      {2, 1, false, {}},
      {2, 2, true, {"room/room6", "room/room6_initial"}},
      {3, 1, true, {"room/room7", "room/room7_initial"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chapter << "-" << c.order);
    LocalUser::Current().AvailableChapter = c.chapter;
    LocalUser::Current().AvailableRoomOrder = c.order;
    const GameBundleManager::PreDownload ahead = MapState::RoomsToFetchAhead();
    EXPECT_EQ(ahead.run, c.run);
    EXPECT_EQ(ahead.bundles, c.bundles);
  }
}

}  // namespace
}  // namespace lh
