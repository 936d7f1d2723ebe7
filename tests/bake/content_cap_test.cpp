/*
 * Checks that the caps on levels and rooms in the settings match the content that is present. The
 * fixture lays down a few stages and one chapter, and each call of FaultsOfRelease rewrites the
 * settings with other caps, bakes and returns the errors as one string.
 */
#include <fmt/format.h>

#include "bake_fixture.h"

namespace lh::bake {
namespace {

class ContentCapTest : public BakeFixture {
 protected:
  ContentCapTest() {
    // Stage 3 is left out on purpose of the test: the levels end at 2, before the gap, even though
    // a stage 4 exists.
    Write("shop/Stage1_1.json", "{}");
    Write("shop/Stage2_1.json", "{}");
    Write("shop/Stage4_1.json", "{}");
    // Chapter 1 has two rooms. Caps count them by position, 1 and 2, not by their ids 7 and 8.
    Write("shop/ChapterSetting.json", R"({"chapters": [{"id": 1, "roomsId": {"list": [{"id": 7}, {"id": 8}]}}]})");
  }

  /// With a base cap of one level and one room, and this release after it.
  std::string FaultsOfRelease(int levels, int chapter, int room) {
    Write("shop/AppData.json", fmt::format(R"({{
      "DefaultStageToRoom": {{"MaxStageCount": 1, "MaxChapterID": 1, "MaxRoomOrder": 1}},
      "StageToRoomConfig": {{"list": [{{"MaxStageCount": {}, "MaxChapterID": {}, "MaxRoomOrder": {}}}]}}}})",
                                           levels, chapter, room));
    std::string faults;
    for (const SourceError& error : Bake({Sources(), Baked(), ""}).errors) {
      faults += error.what();
    }
    return faults;
  }
};

TEST_F(ContentCapTest, CapsMustEndWhereTheContentDoes) {
  using testing::HasSubstr;
  // The base cap of 1 is accepted below the end of the content, but the last release must meet it
  // exactly: 4 levels are too many and 1 is too few.
  EXPECT_EQ(FaultsOfRelease(2, 1, 2), "");
  EXPECT_THAT(FaultsOfRelease(4, 1, 2), HasSubstr("is 4, but the levels end at 2"));
  EXPECT_THAT(FaultsOfRelease(1, 1, 2), HasSubstr("is 1, but the levels end at 2"));
  EXPECT_THAT(FaultsOfRelease(2, 1, 3), HasSubstr("room 3 of chapter 1"));
  EXPECT_THAT(FaultsOfRelease(2, 2, 1), HasSubstr("room 1 of chapter 2"));
}

}  // namespace
}  // namespace lh::bake
