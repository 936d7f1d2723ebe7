#include <fmt/format.h>

#include "bake/events/settings_units.h"

namespace lh::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kCoins = R"([{"type": 5, "count": 100}])";

/// A race record on the third line, opening at level 20 of 60.
std::vector<std::string> FaultsOf(int startDay, int days, int stages, std::string_view first = kCoins,
                                  int openLevel = 20) {
  const std::string text = fmt::format(R"({{
  "OpenStageRaceLevel": {},
  "stageRaceSetting": {{"m_startDay": {}, "m_totalDays": {}, "m_totalStages": {},
    "m_rewards_1": {}, "m_rewards_2": {}, "m_rewards_3": {}}},
  "DefaultStageToRoom": {{"MaxStageCount": 40}},
  "StageToRoomConfig": {{"list": [{{"MaxStageCount": 60}}]}}
}})",
                                       openLevel, startDay, days, stages, first, kCoins, kCoins);
  return FaultsOf(CheckStageRaceSettings, {DataUnit("AppData", text)});
}

TEST(StageRaceChecks, TheShippedSettingsPass) {
  EXPECT_THAT(FaultsOf(CheckStageRaceSettings, {ShippedUnit("AppData", "settings/AppData.json")}), ElementsAre());
  EXPECT_THAT(FaultsOf(1, 6, 22), ElementsAre());
  EXPECT_THAT(FaultsOf(0, 7, 40), ElementsAre());
}

TEST(StageRaceChecks, EachBrokenRuleIsNamedOnItsLine) {
  const std::string seven = R"([{"type": 5, "count": 1}, {"type": 5, "count": 1}, {"type": 5, "count": 1},
    {"type": 5, "count": 1}, {"type": 5, "count": 1}, {"type": 5, "count": 1}, {"type": 0, "count": 1}])";
  struct Case {
    std::vector<std::string> faults;
    const char* fault;
  };
  const Case cases[] = {
      {FaultsOf(7, 6, 22), "AppData.json:3: the race starts on weekday 7"},
      {FaultsOf(1, 0, 22), "the race runs 0 days, not 1 to 7"},
      {FaultsOf(1, 8, 22), "the race runs 8 days"},
      {FaultsOf(1, 6, 0), "the race is 0 levels long"},
      {FaultsOf(1, 6, 22, "[]"), "the race's prize of place 1 has 0 rewards, where its bubble shows 1 to 6"},
      {FaultsOf(1, 6, 22, seven), "the race's prize of place 1 has 7 rewards"},
      {FaultsOf(1, 6, 22, R"([{"type": 5, "count": 0}])"), "the race's prize of place 1 gives 0 of a reward"},
      {FaultsOf(1, 6, 22, kCoins, 39),
       "AppData.json:2: the race opens at level 39 and is 22 levels long, past the "
       "last level 60"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.fault);
    EXPECT_THAT(entry.faults, ElementsAre(HasSubstr(entry.fault)));
  }
}

}  // namespace
}  // namespace lh::bake
