#include <fmt/format.h>

#include "bake/events/settings_units.h"

namespace lh::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The league's milestones on the record's third line.
std::vector<std::string> FaultsOf(std::string_view milestones) {
  const std::string text = fmt::format(R"({{
  "championLeagueConfig": {{
    "personalRewards": [{}]}}
}})",
                                       milestones);
  return FaultsOf(CheckChampionLeagueSettings, {DataUnit("AppData", text)});
}

constexpr const char* kGems = R"([{"type": 0, "count": 20}])";

std::string Milestone(int passLevel, std::string_view rewards = kGems) {
  return fmt::format(R"({{"passLevel": {}, "Rewards": {}}})", passLevel, rewards);
}

TEST(ChampionLeagueChecks, TheShippedSettingsPass) {
  EXPECT_THAT(FaultsOf(CheckChampionLeagueSettings, {ShippedUnit("AppData", "settings/AppData.json")}), ElementsAre());
  EXPECT_THAT(FaultsOf(Milestone(4)), ElementsAre());
}

TEST(ChampionLeagueChecks, EachBrokenRuleIsNamedOnItsLine) {
  const std::string three = Milestone(3) + ", " + Milestone(9) + ", " + Milestone(15);
  struct Case {
    std::string milestones;
    const char* fault;
  };
  const Case cases[] = {
      {"", "settings/AppData.json:3: the league has 0 milestones, not 1 to 3"},
      {three + ", " + Milestone(20), "AppData.json:3: the league has 4 milestones"},
      {Milestone(0), "the league's milestone 1 comes at 0 wins, after 0"},
      {Milestone(9) + ", " + Milestone(9), "the league's milestone 2 comes at 9 wins, after 9"},
      {Milestone(3, "[]"), "the league's milestone 1 gives 0 rewards, where its box shows 1 to 3"},
      {Milestone(3, R"([{"type": 0, "count": 1}, {"type": 0, "count": 2}, {"type": 0, "count": 3},
                         {"type": 1, "gameItem": 1, "count": 1}])"),
       "the league's milestone 1 gives 4 rewards"},
      {Milestone(3, R"([{"type": 1, "gameItem": 2, "count": 0}])"), "the league's milestone 1 gives 0 of a reward"},
      {Milestone(3, R"([{"type": 5, "count": 100}])"),
       "the league's milestone 1 gives a reward of type 5, where a box gives gems or items"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.fault);
    EXPECT_THAT(FaultsOf(entry.milestones), ElementsAre(HasSubstr(entry.fault)));
  }
}

}  // namespace
}  // namespace lh::bake
