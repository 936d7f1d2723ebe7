#include <fmt/format.h>

#include "bake/events/settings_units.h"

namespace lh::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The treasure's record on line 2, the sail's on line 3; a fault names the line of its record.
struct Records {
  std::string chest =
      R"("needPassLevel": 10, "rewardList": [{"type": 5, "count": 300}, {"type": 1, "gameItem": 1, "count": 1}])";
  std::string places = R"({"level": 1, "rewards": [{"type": 1, "gameItem": 1, "count": 1}]},
    {"level": 3, "rewards": [{"type": 1, "gameItem": 1, "count": 1}, {"type": 1, "gameItem": 0, "count": 1}]})";

  std::string Text() const {
    return fmt::format(R"({{
  "levelTreasureSetting": {{"m_levelTreasureLevelConfigs": {{{}}}}},
  "settingSailSetting": {{"m_configs": [{}]}}
}})",
                       chest, places);
  }
};

std::vector<std::string> FaultsOf(const Records& records) {
  return FaultsOf(CheckTreasureAndSailSettings, {DataUnit("AppData", records.Text())});
}

TEST(TreasureSailChecks, TheShippedSettingsPass) {
  EXPECT_THAT(FaultsOf(CheckTreasureAndSailSettings, {ShippedUnit("AppData", "settings/AppData.json")}), ElementsAre());
  EXPECT_THAT(FaultsOf(Records{}), ElementsAre());
}

TEST(TreasureSailChecks, EachBrokenRuleIsNamedOnItsLine) {
  const auto chest = [](std::string text) { return Records{.chest = std::move(text)}; };
  const auto place = [](std::string text) { return Records{.places = std::move(text)}; };
  constexpr const char* kFourRewards = R"("needPassLevel": 10, "rewardList": [{"type": 5, "count": 1},
    {"type": 5, "count": 2}, {"type": 5, "count": 3}, {"type": 5, "count": 4}])";
  struct Case {
    Records records;
    const char* fault;
  };
  const Case cases[] = {
      {chest(R"("needPassLevel": 0, "rewardList": [{"type": 5, "count": 300}])"),
       "settings/AppData.json:2: the treasure opens after 0 levels, where it needs 1 or more"},
      {chest(R"("needPassLevel": 10, "rewardList": [])"),
       "AppData.json:2: the treasure holds 0 rewards, where its window shows 1 to 3"},
      {chest(kFourRewards), "AppData.json:2: the treasure holds 4 rewards"},
      {chest(R"("needPassLevel": 10, "rewardList": [{"type": 5, "count": 0}])"),
       "AppData.json:2: the treasure's reward 1 gives 0"},
      {place(R"({"level": 4, "rewards": [{"type": 1, "gameItem": 1, "count": 1}]})"),
       "AppData.json:3: the sail's entry 1 is at place 4, where the boat sails from 0 to 3"},
      {place(R"({"level": 1, "rewards": []})"),
       "AppData.json:3: the sail's entry 1 brings 0 boosters, where a boat carries 1 to 3"},
      {place(R"({"level": 1, "rewards": [{"type": 1, "gameItem": 1, "count": 1}, {"type": 1, "gameItem": 1, "count": 1},
          {"type": 1, "gameItem": 1, "count": 1}, {"type": 1, "gameItem": 1, "count": 1}]})"),
       "the sail's entry 1 brings 4 boosters"},
      {place(R"({"level": 2, "rewards": [{"type": 1, "gameItem": 3, "count": 1}]})"),
       "the sail's entry 1 brings a reward of type 1, item 3, count 1, which is no pre-level booster"},
      {place(R"({"level": 2, "rewards": [{"type": 5, "count": 1}]})"), "brings a reward of type 5"},
      {place(R"({"level": 2, "rewards": [{"type": 1, "gameItem": 0, "count": 0}]})"), "count 0, which is no"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.fault);
    EXPECT_THAT(FaultsOf(entry.records), ElementsAre(HasSubstr(entry.fault)));
  }
}

}  // namespace
}  // namespace lh::bake
