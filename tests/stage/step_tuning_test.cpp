/*
 * Checks the ways a stage's step count is tuned: tables for each dimension, a cut for fast
 * players, a cut by the stage's grade, and the remote table of the step draw. Start supplies the
 * bundled configs, flags stand in for remote values, and App::LT gives the player's day. Loaded
 * configs are kept, so a changed flag takes effect after a reset or a new Init. The last test runs
 * the same loaders on the shipped bundles.
 */
#include "framework/framework_test.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "stage/config/add_step_draw_setting.h"
#include "stage/config/match_config.h"
#include "stage/dynamic_stage.h"
#include "stage/fix_stage_step_manager.h"
#include "stage/stage_bundle_test.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kSpeedRules[] =
    R"({"PassSpeedConfigs": [{"checkLevel": 50, "ltPhase": [3, 7, 14]}], "hardfloat": [0.05, 0.1, 0.2]})";
// Stage 1 is listed twice, and its first grade, 1.5, is the one that counts.
constexpr char kGrades[] = R"({"StageLevels": [{"Stage": 1, "Level": 1.5}, {"Stage": 2, "Level": 2},
    {"Stage": 3, "Level": 3.9}, {"Stage": 4, "Level": 4}, {"Stage": 1, "Level": 4}]})";

class StepTuningTest : public StageBundleTest {
 protected:
  FixStageStepManager m_steps;
  DynamicStage m_dynamic;
};

TEST_F(StepTuningTest, NewLevelsTakeTheHardTableWhereThereIsOne) {
  Start({{"StageStepConfig_1", R"({"StageSteps": [{"stage": 5, "step": 30}, {"stage": 200, "step": 31}]})"},
         {"HardStageStepConfig_1", R"({"StageSteps": [{"stage": 5, "step": 20}, {"stage": 200, "step": 21}]})"},
         {"StageStepConfig_2", R"({"StageSteps": [{"stage": 200, "step": 32}]})"}});
  // Dimension 1 is repeated and 3 has no table. Together with the second LoadConfig this shows
  // that the missing table is reported once.
  m_settings->stepConfigDimension = {1, 2, 1, 3};
  m_settings->DefaultStageToRoom.MaxStageCount = 200;
  m_settings->StageToRoomConfig.upgradeDate = "2026-01-20";
  m_steps.LoadConfig();
  m_steps.LoadConfig();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can not find <StageStepConfig_3>!")));

  EXPECT_EQ(m_steps.GetFixStageStep(5, 1), 30);
  // Stage 200 is the newest, so dimension 1 takes 21 from the hard table, while stage 5 keeps its
  // normal 30. Dimension 2 has no hard table and uses 32.
  EXPECT_EQ(m_steps.GetFixStageStep(200, 1), 21);
  EXPECT_EQ(m_steps.GetFixStageStep(200, 2), 32);
  // Zero stands for no entry, whether the stage or the whole table is missing.
  EXPECT_EQ(m_steps.GetFixStageStep(6, 1), 0);
  EXPECT_EQ(m_steps.GetFixStageStep(5, 3), 0);
  EXPECT_EQ(m_steps.GetReduceStep(30), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Error pass speed config!")));
}

TEST_F(StepTuningTest, AFastPlayerLosesAShareOfTheSteps) {
  Start({{"PassSpeedCheckConfig", kSpeedRules}});
  App::developMode = false;
  m_steps.LoadConfig();
  App::LT = 1;
  m_steps.CheckPassSpeed();
  // Nothing is judged yet, as the player has not come to the checkLevel of 50.
  EXPECT_EQ(m_steps.CurrentHardLevel(), 0);

  LocalUser::Current().AvailabeStage = 50;
  // The fewer days it took to reach stage 50, the higher the level: up to 3 days gives 3, up to 7
  // gives 2, up to 14 gives 1, and more gives 0. Of 25 steps the shares are 5, 2.5 and 1.25, which
  // take away 5, 2 and 1.
  for (const auto& [days, level, taken] : {std::tuple(3, 3, 5), {20, 0, 0}, {10, 1, 1}, {5, 2, 2}}) {
    App::LT = days;
    m_steps.CheckPassSpeed();
    EXPECT_EQ(m_steps.CurrentHardLevel(), level) << days;
    EXPECT_EQ(m_steps.GetReduceStep(25), taken) << days;
  }
  EXPECT_THAT(TakeReports("app"), ElementsAre("StartPassSpeedCheck"));

  // There are three shares, so level 5 is out of range. Asking for the cut sets the level to 2,
  // which takes 0.1 * 30 = 3.
  m_steps.SetCurrentHardLevel(5);
  EXPECT_EQ(m_steps.GetReduceStep(30), 3);
  EXPECT_EQ(m_steps.CurrentHardLevel(), 2);
  m_steps.ResetLevel();
  EXPECT_EQ(m_steps.GetReduceStep(30), 0);
}

TEST_F(StepTuningTest, RemoteSpeedRulesHoldUnlessMalformed) {
  Start({{"PassSpeedCheckConfig", kSpeedRules}});
  const std::pair<std::string, int> takenByFlag[] = {
      {R"({"hardfloat": [0, 0.5]})", 15}, {R"({"hardfloat": [0.5]})", 0}, {"{}", 0}, {"{oops", 3}};
  for (const auto& [flag, taken] : takenByFlag) {
    SetFlag("PassSpeedCheckConfig", flag);
    // LoadConfig keeps what it has, so without the reset the next flag would not be read.
    m_steps.ResetConfig();
    m_steps.LoadConfig();
    m_steps.SetCurrentHardLevel(2);
    EXPECT_EQ(m_steps.GetReduceStep(30), taken) << flag;
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("PassSpeedCheckConfig is malformed")));

  EXPECT_FALSE(m_steps.IsCheckPassSpeedActive());
  m_loader->Skin = &AppSkin::Skin3();
  EXPECT_TRUE(m_steps.IsCheckPassSpeedActive());
  SetFlag("OpenPassSpeedReduceStep", 2);
  EXPECT_FALSE(m_steps.IsCheckPassSpeedActive());
}

TEST_F(StepTuningTest, GradesCutTheStepsDownToAFloor) {
  // Asking before the bundle is there gives an empty list, which must not be kept, as the grades
  // are needed below.
  EXPECT_THAT(m_dynamic.GetStageLevelData().StageLevels, IsEmpty());
  Start({{"StageLevelConfig", kGrades}});
  App::LT = 2;
  // Day 2 alone is not enough; the flag has to be set too. The last check shows the reverse, with
  // the flag set on day 1.
  EXPECT_EQ(m_dynamic.GetVanguardUserStep(1, 30), 30);
  SetFlag("DynamicStageAB", 1);

  // The columns are stage, steps, vanguard result and league result. Stage 2 has grade 2, so 30
  // becomes 27 or 25, but 22 would fall to 19 or 17 and is held at 20. The vanguard floor even
  // lifts the 15 steps of stage 1 to 20. Stage 5 has no grade and is left alone.
  const std::tuple<int, int, int, int> cases[] = {{1, 30, 25, 30}, {2, 30, 27, 25}, {3, 30, 28, 27}, {4, 30, 29, 28},
                                                  {5, 15, 15, 15}, {1, 15, 20, 15}, {2, 22, 20, 20}};
  for (const auto& [stage, steps, vanguard, league] : cases) {
    EXPECT_EQ(m_dynamic.GetVanguardUserStep(stage, steps), vanguard) << stage;
    EXPECT_EQ(m_dynamic.GetLeagueStep(stage, steps), league) << stage;
  }
  App::LT = 1;
  EXPECT_EQ(m_dynamic.GetVanguardUserStep(1, 30), 30);
}

TEST_F(StepTuningTest, FiftyFiveStagesOnTheFirstDayProveAPlayerStrong) {
  Start({{"StageLevelConfig", kGrades}});
  m_settings->moduleSwitch["DynamicStage"] = {"DynamicStage", true};
  DB::SetInt(DynamicStage::Key_PlayedStage, 53);
  App::LT = 2;
  m_dynamic.Init();
  // A stage played on day 2 must not count. If it did, the first one on day 1 would already bring
  // the total from 54 to 55.
  m_dynamic.AddPlayedStage();

  App::LT = 1;
  m_dynamic.Init();
  m_dynamic.AddPlayedStage();
  EXPECT_FALSE(m_dynamic.IsVanguardUser());
  m_dynamic.AddPlayedStage();
  EXPECT_TRUE(m_dynamic.IsVanguardUser());
  m_dynamic.AddPlayedStage();
  // One report is expected, although a further stage was played after the player had qualified.
  EXPECT_THAT(TakeReports("design"), ElementsAre("DynamicStageUser"));
  // Another object gives the same answer, so the result is not held in m_dynamic alone.
  EXPECT_TRUE(DynamicStage::Instance().IsVanguardUser());

  // Turning the module off takes the status away at the next Init, even from a player who has
  // earned it.
  m_settings->moduleSwitch["DynamicStage"].state = false;
  m_dynamic.Init();
  EXPECT_FALSE(m_dynamic.IsVanguardUser());
}

TEST_F(StepTuningTest, TheDrawTakesASoundRemoteTableAndKeepsIt) {
  Start({{"StageVersion", "1"}});
  m_settings->Record(addStepDrawConfig).m_configs = {{7, {}}};
  SetFlag("AddStepDrawCloudConfig", "{oops");
  // With a malformed flag the draw falls back on the table in the settings, whose weight is 7.
  EXPECT_EQ(AddStepDrawSetting::Instance().m_configs.at(0).weight, 7);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AddStepDrawCloudConfig is malformed")));

  SetFlag("AddStepDrawCloudConfig", R"({"m_configs": [{"weight": 9}]})");
  // The table is already chosen, so the new flag has no effect until Init reads it.
  EXPECT_EQ(AddStepDrawSetting::Instance().m_configs.at(0).weight, 7);
  AddStepDrawSetting::Init();
  EXPECT_EQ(AddStepDrawSetting::Instance().m_configs.at(0).weight, 9);
}

using ShippedTuningTest = FrameworkTest;

// The checks on shipped data ask for bounds rather than exact values, so that tuning can change
// without touching this test.
TEST_F(ShippedTuningTest, LoadsWithoutAnError) {
  StartApp();
  App::developMode = true;
  // The bundles are loaded before the settings and configs, which are read from them.
  LoadBundle("datas/gamedatas");
  LoadBundle("datas/stage");
  LumenhalleApp::SettingData = LumenhallSettingData::Load();

  const auto match = MatchConfig::Load();
  EXPECT_THAT(match->bombCoinConfig, testing::Contains(testing::Field(&BombCoinConfig::weight, testing::Gt(0))));
  EXPECT_LT(match->StepRewardInterval, 1);

  StageData::LoadStageVersion();
  EXPECT_GT(StageData::DataVersion(), 0);
  EXPECT_FALSE(DynamicStage::Instance().GetStageLevelData().StageLevels.empty());

  FixStageStepManager steps;
  steps.LoadConfig();
  // Level 0 takes no steps away, so the shipped shares can be checked from level 1 upward.
  steps.SetCurrentHardLevel(1);
  EXPECT_GT(steps.GetFixStageStep(1, StageData::kDefaultDimension), 0);
  EXPECT_GT(steps.GetReduceStep(30), 0);
}

}  // namespace
}  // namespace lh
