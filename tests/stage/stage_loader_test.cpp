/*
 * Checks which level file LoadStage picks for a stage number and a player, and what it reports
 * when there is none it can use. File names end in the dimension, so Stage1_3 is stage 1 in
 * dimension 3. Each level made here has its own TotalStep, and the step count read back tells
 * which file was taken.
 */
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "stage/stage_bundle_test.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class StageLoaderTest : public StageBundleTest {
 protected:
  StageLoaderTest() { GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 3; }

  /// The steps tell the files apart.
  static std::string Level(int steps) {
    // The number 99 is deliberately wrong, since a loaded stage must carry the number it was
    // loaded as.
    return R"({"StageNum": 99, "ColorCount": 4, "Datas": {"values": [{"Grids": [{}]}]}, "TotalStep": )" +
           std::to_string(steps) + "}";
  }

  // Dereferences the result unchecked, so it suits stages that are expected to load.
  static int StepsOf(int stage) { return StageData::LoadStage(stage, 0)->TotalStep; }
};

TEST_F(StageLoaderTest, HoldsTheNumberToTheReleasedStages) {
  Start({{"Stage1_1", Level(11)}, {"Stage3_1", Level(31)}, {"Stage4_1", Level(41)}});
  // Numbers outside the range are moved to its ends: 0 loads stage 1 with an error, and 4 loads
  // stage 3. With DevelopPackage on, the upper limit is lifted and stage 4 loads.
  EXPECT_EQ(StepsOf(0), 11);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("关卡数小于1")));
  EXPECT_EQ(StageData::LoadStage(4, 0)->StageNum, 3);
  m_loader->DevelopPackage = true;
  EXPECT_EQ(StepsOf(4), 41);
}

TEST_F(StageLoaderTest, AMissingOrUnsoundFileGivesNothing) {
  Start({{"Stage2_1", R"({"ColorCount": 0})"}});
  EXPECT_FALSE(StageData::LoadStage(1, 0));
  EXPECT_FALSE(StageData::LoadStage(2, 0));
  // Stage 3 has no file either, but under a debug dimension the report reads differently from that
  // for stage 1.
  App::DebugDimension = 5;
  EXPECT_FALSE(StageData::LoadStage(3, 0));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the stage 1file is null"),
                                        AllOf(HasSubstr("Not found StageData:2"), HasSubstr("ColorCount")),
                                        HasSubstr("Not found StageData:3")));
}

TEST_F(StageLoaderTest, TheLastActiveCohortDecidesAndFallsBackToTheDefault) {
  Start({{"Stage1_1", Level(11)}, {"Stage1_2", Level(12)}, {"Stage1_3", Level(13)}, {"Stage2_1", Level(21)}});
  SetFlag("StageDimension", R"({"dimensions": [
    {"dimension": 2, "analyticsTag": "A", "startStage": 1, "endStage": 9},
    {"dimension": 3, "analyticsTag": "B", "startStage": 1, "endStage": 9, "activeToAll": 1},
    {"dimension": 4, "analyticsTag": "C", "startStage": 5, "endStage": 9}]})");
  // Cohorts A and B both hold and C starts at stage 5, so B, the later one, decides on dimension
  // 3. Stage 2 has no file there and falls back to dimension 1, while DimensionCode stays at 3.
  // The report names A all the same.
  EXPECT_EQ(StepsOf(1), 13);
  EXPECT_EQ(GlobalVars::CurStageDimension, 3);
  EXPECT_EQ(StepsOf(2), 21);
  EXPECT_EQ(GlobalVars::CurStageDimension, 1);
  EXPECT_EQ(StageData::DimensionCode, 3);
  EXPECT_THAT(TakeReports("design"), ElementsAre("Stage:Dimension:A"));

  SetFlag("StageDimension", "{oops");
  // A malformed flag is reported and the cohorts read earlier stay in force.
  StageData::InitDimensions();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("StageDimension is malformed")));
  EXPECT_EQ(StepsOf(1), 13);

  // Stage 10 lies past the endStage of 9, so the player leaves the cohort and gets the default
  // file, although the stage loaded is still 1.
  DB::SetInt("AvailabeStage", 10);
  EXPECT_EQ(StepsOf(1), 11);
}

class StageVersionTest : public StageBundleTest,
                         public testing::WithParamInterface<std::tuple<const char*, int, std::string>> {};

TEST_P(StageVersionTest, IsStoredOnlyIfItIsAnInteger) {
  const auto& [text, stored, error] = GetParam();
  Start({{"StageVersion", text}});
  // Storing 4 first shows that refused text leaves the old version alone. A trailing line break is
  // accepted, but a blank or a fraction is not.
  StageData::SetDataVersion(4);
  StageData::LoadStageVersion();
  EXPECT_EQ(DB::GetInt("GameDataVersion"), stored);
  if (!error.empty()) {
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error)));
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, StageVersionTest,
                         testing::Values(std::tuple("17\n", 17, ""), std::tuple(" ", 4, "Can not read StageVersion"),
                                         std::tuple("1.5", 4, "content: 1.5")));

}  // namespace
}  // namespace lh
