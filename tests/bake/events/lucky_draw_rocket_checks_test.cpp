#include <fmt/format.h>

#include "bake/events/settings_units.h"

namespace lh::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A wheel table of `slots` slots weighing `weight`, paying `coins` more coins slot by slot.
std::string Table(int slots, int weight = 5, int coins = 10) {
  std::string table;
  for (int slot = 0; slot < slots; ++slot) {
    table += fmt::format(R"({}{{"weight": {}, "rewards": [{{"type": 5, "count": {}}}]}})", slot ? ", " : "", weight,
                         coins * (slot + 1));
  }
  return "[" + table + "]";
}

std::string ReplaceFirst(std::string text, std::string_view from, std::string_view to) {
  return text.replace(text.find(from), from.size(), to);
}

constexpr const char* kStreaks = R"({"level": 1, "rewards": [{"type": 1, "gameItem": 1, "count": 1}]},
    {"level": 2, "rewards": [{"type": 1, "gameItem": 0, "count": 1}]},
    {"level": 3, "rewards": [{"type": 1, "gameItem": 1, "count": 1}, {"type": 1, "gameItem": 0, "count": 1}]},
    {"level": 4, "rewards": [{"type": 1, "gameItem": 2, "count": 2}]})";

/// Settings of one table or streak list a line; a fault names the line of its table.
struct Records {
  std::string normal = Table(8);
  std::string ads = Table(8, 3);
  std::string bUser = Table(8, 2, 20);
  std::string streaks =
      std::string(kStreaks) + R"(, {"level": 5, "rewards": [{"type": 1, "gameItem": 9, "count": 3}]})";

  std::string Text() const {
    return fmt::format(R"({{
  "luckyDrawRewardConfig": {{
    "m_normalConfigs": {},
    "m_adsConfigs": {},
    "m_bUserConfigs": {}}},
  "rocketAssistedSetting": {{"m_configs": [{}]}}
}})",
                       normal, ads, bUser, streaks);
  }
};

std::vector<std::string> FaultsOf(const Records& records) {
  return FaultsOf(CheckLuckyDrawAndRocketSettings, {DataUnit("AppData", records.Text())});
}

TEST(LuckyDrawRocketChecks, TheShippedSettingsPass) {
  EXPECT_THAT(FaultsOf(CheckLuckyDrawAndRocketSettings, {ShippedUnit("AppData", "settings/AppData.json")}),
              ElementsAre());
  EXPECT_THAT(FaultsOf(Records{}), ElementsAre());
}

TEST(LuckyDrawRocketChecks, EachBrokenRuleIsNamedOnItsLine) {
  const auto with = [](auto change) {
    Records records;
    change(records);
    return records;
  };
  struct Case {
    Records records;
    const char* fault;
  };
  const Case cases[] = {
      {with([](Records& r) { r.normal = Table(7); }),
       "settings/AppData.json:3: the wheel's m_normalConfigs holds 7 slots, not 8"},
      {with([](Records& r) { r.bUser = Table(9, 2, 20); }), "AppData.json:5: the wheel's m_bUserConfigs holds 9 slots"},
      {with([](Records& r) { r.bUser = ReplaceFirst(Table(8, 2, 20), R"("weight": 2)", R"("weight": 0)"); }),
       "AppData.json:5: slot 1 of the wheel's m_bUserConfigs gives nothing or weighs nothing"},
      {with([](Records& r) { r.bUser = ReplaceFirst(Table(8, 2, 20), R"("count": 20})", R"("count": 0})"); }),
       "AppData.json:5: slot 1 of the wheel's m_bUserConfigs gives nothing"},
      {with([](Records& r) { r.ads = ReplaceFirst(Table(8, 3), R"("count": 10})", R"("count": 11})"); }),
       "AppData.json:4: slot 1 of the wheel's m_adsConfigs gives another prize than its face"},
      {with([](Records& r) { r.streaks = kStreaks; }), "AppData.json:6: the rocket's streak 5 has 0 entries, not one"},
      {with([](Records& r) { r.streaks += R"(, {"level": 5, "rewards": [{"type": 1, "gameItem": 0, "count": 1}]})"; }),
       "AppData.json:6: the rocket's streak 5 has 2 entries"},
      {with([](Records& r) { r.streaks += R"(, {"level": 6, "rewards": [{"type": 1, "gameItem": 0, "count": 1}]})"; }),
       "AppData.json:6: the rocket has a streak of 6, where streaks run from 1 to 5"},
      {with([](Records& r) {
         r.streaks = std::string(kStreaks) + R"(, {"level": 5, "rewards": [{"type": 1, "gameItem": 9, "count": 4}]})";
       }),
       "AppData.json:6: the rocket's streak 5 carries 4 items, where a rocket carries 1 to 3"},
      {with([](Records& r) {
         r.streaks = std::string(kStreaks) + R"(, {"level": 5, "rewards": [{"type": 1, "gameItem": 1, "count": 2}]})";
       }),
       "AppData.json:6: the rocket's streak 5 carries 4 items"},
      {with([](Records& r) {
         r.streaks =
             std::string(kStreaks) +
             R"(, {"level": 5, "rewards": [{"type": 1, "gameItem": 1, "count": 1}, {"type": 1, "gameItem": 9, "count": 2}]})";
       }),
       "AppData.json:6: the rocket's streak 5 carries 4 items"},
      {with([](Records& r) { r.streaks = std::string(kStreaks) + R"(, {"level": 5, "rewards": []})"; }),
       "the rocket's streak 5 carries 0 items"},
      {with([](Records& r) {
         r.streaks = std::string(kStreaks) + R"(, {"level": 5, "rewards": [{"type": 1, "gameItem": 3, "count": 1}]})";
       }),
       "the rocket's streak 5 gives a reward of type 1, item 3, which the board cannot hold"},
      {with([](Records& r) {
         r.streaks = std::string(kStreaks) + R"(, {"level": 5, "rewards": [{"type": 5, "count": 1}]})";
       }),
       "the rocket's streak 5 gives a reward of type 5, item 0"},
      {with([](Records& r) {
         r.streaks = std::string(kStreaks) + R"(, {"level": 5, "rewards": [{"type": 1, "gameItem": 1, "count": 0}]})";
       }),
       "the rocket's streak 5 gives 0 of item 1"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.fault);
    EXPECT_THAT(FaultsOf(entry.records), ElementsAre(HasSubstr(entry.fault)));
  }
}

TEST(LuckyDrawRocketChecks, RecordsThatDoNotReadAreAFaultOfTheAsset) {
  EXPECT_THAT(FaultsOf(CheckLuckyDrawAndRocketSettings,
                       {DataUnit("AppData", R"({"rocketAssistedSetting": {"m_configs": 5}})")}),
              ElementsAre(HasSubstr("settings/AppData.json:1: ")));
}

}  // namespace
}  // namespace lh::bake
