#include <fmt/format.h>

#include <string>

#include "bake/events/settings_units.h"

namespace lh::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kWins = R"({"type": 0, "targetCount": 2})";
constexpr const char* kBuilds = R"({"type": 1, "targetCount": 1})";
constexpr const char* kReds = R"({"type": 2, "targetCount": 30, "elements": 1, "color": 5})";

/// A place that pays 100 coins, drawing among these tasks.
std::string Place(const std::string& tasks = fmt::format("{}, {}, {}", kWins, kBuilds, kReds)) {
  return fmt::format(R"({{"taskRewards": {{"type": 5, "count": 100}}, "levelTask": [{}]}})", tasks);
}

std::vector<std::string> Faults(const std::string& quest) {
  const std::string text = fmt::format(R"({{"designQuestConfig": {}}})", quest);
  return FaultsOf(CheckDesignQuestSettings, {DataUnit("AppData", text)});
}

std::string Quest(int openLevel, const std::string& places) {
  return fmt::format(R"({{"openLevel": {}, "taskDatas": [{}]}})", openLevel, places);
}

std::string ThreePlaces(const std::string& last) {
  return fmt::format("{}, {}, {}", Place(), Place(), last);
}

TEST(DesignQuestChecksTest, ThreePlacesOfThreeTasksOpeningInTime) {
  EXPECT_THAT(FaultsOf(CheckDesignQuestSettings, {ShippedUnit("AppData", "settings/AppData.json")}), IsEmpty());
  EXPECT_THAT(Faults(Quest(58, ThreePlaces(Place()))), IsEmpty());
  EXPECT_THAT(FaultsOf(CheckDesignQuestSettings, {DataUnit("AppData", "{}")}), IsEmpty());
  EXPECT_THAT(Faults(Quest(59, ThreePlaces(Place()))), ElementsAre(HasSubstr("the quest opens at level 59, past 58")));
  EXPECT_THAT(Faults(Quest(15, fmt::format("{}, {}", Place(), Place()))),
              ElementsAre(HasSubstr("the quest has 2 places, not 3")));
  EXPECT_THAT(Faults(Quest(15, ThreePlaces(Place(fmt::format("{}, {}", kWins, kBuilds))))),
              ElementsAre(HasSubstr("quest place 2 draws among 2 tasks, fewer than 3")));
  const std::string unpaid = fmt::format(R"({{"taskRewards": {{"type": 5}}, "levelTask": [{0}, {0}, {0}]}})", kWins);
  EXPECT_THAT(Faults(Quest(15, ThreePlaces(unpaid))), ElementsAre(HasSubstr("quest place 2 pays nothing")));
}

TEST(DesignQuestChecksTest, ATaskNeedsATargetAndPiecesTheQuestCanName) {
  struct Case {
    const char* task;
    const char* fault;  ///< Empty for none.
  };
  const Case cases[] = {
      {R"({"type": 0, "targetCount": 0})", "task 2 of quest place 2 has a target of 0"},
      {R"({"type": 2, "targetCount": 5, "elements": 1, "color": 1})", ""},
      {R"({"type": 2, "targetCount": 5, "elements": 1, "color": 6})",
       "task 2 of quest place 2 collects piece 1 of colour 6, which the quest cannot name"},
      {R"({"type": 2, "targetCount": 5, "elements": 1, "color": 0})", "collects piece 1 of colour 0"},
      {R"({"type": 2, "targetCount": 5, "elements": 3})", ""},
      {R"({"type": 2, "targetCount": 5, "elements": 7})", ""},
      {R"({"type": 2, "targetCount": 5, "elements": 5})", "collects piece 5 of colour 0"},
      {R"({"type": 2, "targetCount": 5, "elements": 8, "color": 5})", "collects piece 8 of colour 5"},
      {R"({"type": 3, "targetCount": 1, "mixBomb1": 6, "mixBomb2": 2})", ""},
      {R"({"type": 3, "targetCount": 1, "mixBomb1": 6, "mixBomb2": 1})",
       "fires pieces 6 and 1, not a pair of specials"},
      {R"({"type": 4, "targetCount": 1})", "is of an unknown type 4"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.task);
    const std::vector<std::string> faults =
        Faults(Quest(15, ThreePlaces(Place(fmt::format("{}, {}, {}", kWins, kBuilds, entry.task)))));
    if (*entry.fault == '\0') {
      EXPECT_THAT(faults, IsEmpty());
    } else {
      EXPECT_THAT(faults, ElementsAre(HasSubstr(entry.fault)));
    }
  }
}

}  // namespace
}  // namespace lh::bake
