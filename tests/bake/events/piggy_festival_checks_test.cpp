#include <fmt/format.h>

#include <string>

#include "bake/bake_fixture.h"

namespace lh::bake {
namespace {

using testing::HasSubstr;

/// The career's chapter 1, where the content ends, and the festival chapter 4.
class PiggyFestivalChecksTest : public BakeFixture {
 protected:
  PiggyFestivalChecksTest() {
    Write(
        "shop/ChapterSetting.json",
        R"({"chapters": [{"id": 1, "type": 0, "roomsId": {"list": [{"id": 1}]}}, {"id": 4, "type": 1, "roomsId": {"list": [{"id": 7}]}},
              {"id": 5, "type": 1}]})");
  }

  /// The faults of settings with this festival and these shop items.
  std::string FaultsOf(const std::string& festival, const std::string& shopItems = "15, 16, 17") {
    std::string items;
    for (const char* id : {"15", "16", "17", "18"}) {
      if (shopItems.find(id) != std::string::npos) {
        items += fmt::format(R"({}{{"shopItemId": {}}})", items.empty() ? "" : ", ", id);
      }
    }
    Write("shop/AppData.json",
          fmt::format(R"({{"DefaultStageToRoom": {{"MaxStageCount": 0, "MaxChapterID": 1, "MaxRoomOrder": 1}},
              "festivalSetting": [{}], "purchaseSetting": {{"ShopItems": [{}]}}}})",
                      festival, items));
    std::string faults;
    for (const SourceError& error : Bake({Sources(), Baked(), ""}).errors) {
      faults += error.what();
    }
    return faults;
  }
};

TEST_F(PiggyFestivalChecksTest, AFestivalNeedsANameDatesInOrderAndAFestivalChapter) {
  struct Case {
    const char* festival;
    const char* fault;  ///< Empty for none.
  };
  const Case cases[] = {
      {R"({"startDate": "2026-12-18", "endDate": "2027-01-06", "festivalName": "christmas", "chapterId": 4})", ""},
      {R"({"startDate": "2026-12-18", "endDate": "2027-01-06", "festivalName": "", "chapterId": 4})",
       "a festival has no name"},
      {R"({"startDate": "18th", "endDate": "2027-01-06", "festivalName": "christmas", "chapterId": 4})",
       "the festival christmas has a date that does not read"},
      {R"({"startDate": "2027-01-07", "endDate": "2027-01-06", "festivalName": "christmas", "chapterId": 4})",
       "the festival christmas does not end after it starts"},
      {R"({"startDate": "2027-01-06", "endDate": "2027-01-06", "festivalName": "christmas", "chapterId": 4})",
       "the festival christmas does not end after it starts"},
      {R"({"startDate": "2026-12-18", "endDate": "2027-01-06", "festivalName": "christmas", "chapterId": 5})",
       "the festival christmas opens chapter 5, which has no room"},
      {R"({"startDate": "2026-12-18", "endDate": "2027-01-06", "festivalName": "christmas", "chapterId": 1})",
       "the festival christmas opens chapter 1, which is no festival chapter"},
      {R"({"startDate": "2026-12-18", "endDate": "2027-01-06", "festivalName": "christmas", "chapterId": 9})",
       "the festival christmas opens chapter 9, which is no festival chapter"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.festival);
    const std::string faults = FaultsOf(entry.festival);
    if (*entry.fault == '\0') {
      EXPECT_EQ(faults, "");
    } else {
      EXPECT_THAT(faults, HasSubstr(std::string("shop/AppData.json:2: ") + entry.fault));
    }
  }
}

TEST_F(PiggyFestivalChecksTest, EachPiggyNeedsItsShopItem) {
  EXPECT_EQ(FaultsOf("", "15, 16, 17, 18"), "");
  EXPECT_THAT(FaultsOf("", "15, 17"), HasSubstr("shop/AppData.json:2: the shop has no item 16 for piggy 2"));
}

}  // namespace
}  // namespace lh::bake
