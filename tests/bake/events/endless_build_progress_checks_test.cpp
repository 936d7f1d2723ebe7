#include <fmt/format.h>

#include "bake/events/settings_units.h"

namespace lh::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kFree = R"({"type": 0, "rewards": [{"type": 5, "count": 10}]})";
constexpr const char* kAd = R"({"type": 1, "adsPoint": "EndlessRewards", "rewards": [{"type": 5, "count": 10}]})";
constexpr const char* kBought = R"({"type": 2, "purchaseCode": 19, "rewards": [{"type": 0, "count": 10}]})";

std::string List(std::initializer_list<std::string_view> links) {
  return fmt::format("[{}]", fmt::join(links, ", "));
}

std::string Milestones(int roomId, std::initializer_list<int> counts) {
  std::vector<std::string> targets;
  for (int count : counts) {
    targets.push_back(fmt::format(R"({{"needBuildCount": {}, "reward": [{{"type": 5, "count": 5}}]}})", count));
  }
  return fmt::format(R"({{"roomId": {}, "targets": [{}]}})", roomId, fmt::join(targets, ", "));
}

/// Settings of one list a line; a fault names the line of its list.
struct Records {
  std::string timing = R"("openLevel": 15, "openWeek": 5, "duration": 72, "adsInterval": 30)";
  std::string boughtNormal = List({kFree, kFree, kBought, kAd});
  std::string boughtLoop = List({kFree, kAd, kBought});
  std::string adNormal = List({kFree, kFree, kAd, kBought});
  std::string adLoop = List({kFree, kAd, kBought});
  std::string rooms = Milestones(1, {2, 4, 5});

  std::string Text() const {
    return fmt::format(R"({{
  "purchaseSetting": {{"GooglePlay": [{{"code": 19}}, {{"code": 20}}]}},
  "endlessRewardsSettingData": {{{},
    "purchaseData": {{
      "normalRewards": {},
      "loopRewards": {}}},
    "adsData": {{
      "normalRewards": {},
      "loopRewards": {}}}}},
  "buildProgressRewardSetting": {{"Datas": [{}]}}
}})",
                       timing, boughtNormal, boughtLoop, adNormal, adLoop, rooms);
  }
};

/// Room 1 of five pieces, room 2 of three.
constexpr const char* kRooms =
    R"({"rooms": [{"id": 1, "furnitures": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 5}]},
    {"id": 2, "furnitures": [{"id": 1}, {"id": 2}, {"id": 3}]}]})";

std::vector<std::string> FaultsOf(const Records& records) {
  return FaultsOf(CheckEndlessAndBuildProgressSettings,
                  {DataUnit("AppData", records.Text()), DataUnit("RoomSetting", kRooms)});
}

TEST(EndlessBuildProgressChecks, TheShippedSettingsPass) {
  EXPECT_THAT(FaultsOf(CheckEndlessAndBuildProgressSettings, {ShippedUnit("AppData", "settings/AppData.json"),
                                                              ShippedUnit("RoomSetting", "home/RoomSetting.json")}),
              ElementsAre());
  EXPECT_THAT(FaultsOf(Records{}), ElementsAre());
}

TEST(EndlessBuildProgressChecks, EachBrokenRuleIsNamedOnItsLine) {
  const auto with = [](auto change) {
    Records records;
    change(records);
    return records;
  };
  struct Case {
    Records records;
    const char* fault;
  };
  const std::string tooManyRewards =
      R"({"type": 0, "rewards": [{"type": 5, "count": 1}, {"type": 5, "count": 1}, {"type": 5, "count": 1},
          {"type": 5, "count": 1}]})";
  const Case cases[] = {
      {with([](Records& r) { r.timing = R"("openWeek": 7, "duration": 72)"; }),
       "settings/AppData.json:3: the endless rewards open on day 7, not a day of the week"},
      {with([](Records& r) { r.timing = R"("openWeek": 5, "duration": 169)"; }),
       "AppData.json:3: the endless rewards last 169 hours, not within a week"},
      {with([](Records& r) { r.timing = R"("duration": 72, "adsInterval": -1)"; }),
       "AppData.json:3: the endless rewards wait a negative time between ads"},
      {with([](Records& r) {
         r.boughtNormal = List({kFree, kFree, kBought});
       }),
       "AppData.json:5: the endless purchaseData normalRewards holds 3 links, not 4"},
      {with([](Records& r) {
         r.adLoop = List({kFree, kAd, kBought, kAd});
       }),
       "AppData.json:9: the endless adsData loopRewards holds 4 links, not 3"},
      {with([](Records& r) {
         r.adNormal = List({kFree, kAd, kAd, kBought});
       }),
       "AppData.json:8: link 2 of the endless adsData normalRewards is not free, where the first 2 are"},
      {with([&tooManyRewards](Records& r) {
         r.boughtLoop = List({kFree, kAd, tooManyRewards});
       }),
       "AppData.json:6: link 3 of the endless purchaseData loopRewards has 4 rewards, where it shows 1 to 3"},
      {with([](Records& r) {
         r.boughtLoop = List({kFree, R"({"type": 0, "rewards": []})", kAd});
       }),
       "AppData.json:6: link 2 of the endless purchaseData loopRewards has 0 rewards"},
      {with([](Records& r) {
         r.adLoop = List({kFree, R"({"type": 1, "rewards": [{"count": 1}]})", kBought});
       }),
       "AppData.json:9: link 2 of the endless adsData loopRewards is watched for an ad without an ad point"},
      {with([](Records& r) {
         r.adLoop = List({kFree, kAd, R"({"type": 2, "rewards": [{"count": 1}]})"});
       }),
       "AppData.json:9: link 3 of the endless adsData loopRewards is bought without a purchase code"},
      {with([](Records& r) {
         r.adLoop = List({kFree, kAd, R"({"type": 2, "purchaseCode": 21, "rewards": [{}]})"});
       }),
       "link 3 of the endless adsData loopRewards is bought as product 21, which the store does not sell"},
      {with([](Records& r) {
         r.adLoop = List({kFree, kAd, R"({"type": 3, "rewards": [{}]})"});
       }),
       "link 3 of the endless adsData loopRewards is claimed in an unknown way 3"},
      {with([](Records& r) {
         r.rooms = Milestones(1, {1, 2, 3, 4});
       }),
       "AppData.json:10: room 1 has 4 milestones, more than the bar's 3 boxes"},
      {with([](Records& r) {
         r.rooms = Milestones(1, {2, 2});
       }),
       "AppData.json:10: room 1 has a milestone at 2 pieces, not above the one before"},
      {with([](Records& r) { r.rooms = R"({"roomId": 1, "targets": [{"needBuildCount": 2, "reward": []}]})"; }),
       "AppData.json:10: room 1 pays nothing at 2 pieces"},
      {with([](Records& r) {
         r.rooms = Milestones(9, {1, 2});
       }),
       "AppData.json:10: room 9 is not in the catalogue RoomSetting"},
      {with([](Records& r) {
         r.rooms = Milestones(2, {1, 2});
       }),
       "AppData.json:10: room 2 has 3 pieces, too few for a bar of milestones (at least 4)"},
      {with([](Records& r) {
         r.rooms = Milestones(1, {2, 6});
       }),
       "AppData.json:10: room 1 has a milestone at 6 pieces, but only 5 to build"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.fault);
    EXPECT_THAT(FaultsOf(entry.records), ElementsAre(HasSubstr(entry.fault)));
  }
}

}  // namespace
}  // namespace lh::bake
