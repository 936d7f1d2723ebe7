/*
 * Checks the treasure, sailing and race boards beside the level-start window, with real managers
 * fed by settings and a saved race. The fixture brings the three events up at level 30 and then
 * moves the player to 35, so the boards have progress to show. Each test shows the window, finds a
 * board by its prefab name and compares sizes, texts, sprites and active flags with that state.
 * The sailing streak is written into its manager before a showing, since the board is read after
 * it.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/level_treasure/level_treasure_manager.h"
#include "events/level_treasure/level_treasure_setting.h"
#include "events/setting_sail/setting_sail_manager.h"
#include "events/stage_race/stage_race_fixture.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/stage_race_setting.h"
#include "home/ui_stage.h"
#include "platform/core/wall_clock.h"
#include "platform/render/sprite.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

/// The level-start window of a player at level 35 on the driver's Saturday, with the treasure begun at level 30, the
/// week's race of the race fixture under way, and the sailing on without the rocket, so that it runs every week.
class StageSideBoardsTest : public ShellWindowTest {
 protected:
  // The order matters. Settings and the saved race come first, then the race manager, then
  // DetectActive on the managers while the player is at level 30. The level goes up to 35 only
  // afterwards; raised earlier, the treasure would not begin at 30 and its board would not count
  // five levels.
  StageSideBoardsTest() {
    WallClock::Set(DateTime(2026, 1, 31, 9));
    Boot();
    for (const char* bundle :
         {"effect/effects", "ui/ui_hud", "ui/ui_leveltreasure", "ui/ui_settingsail", "ui/ui_stagerace"}) {
      LoadBundle(bundle);
    }
    SwitchOn();
    LocalUser::Current().AvailabeStage = 30;
    GlobalVars::CurStageNum = 30;
    GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 60;
    HeartManager::AddHeart(HeartManager::MaxHeartCount, "Test");
    SaveRace();
    m_race.emplace();
    m_treasure.DetectActive();
    m_sail.DetectActive();
    m_race->DetectActive();
    // Five levels won since the treasure began.
    LocalUser::Current().AvailabeStage = 35;
  }

  void SwitchOn() {
    m_settings->moduleSwitch["LevelTreasure"] = {.cloudKey = "LevelTreasure", .state = true};
    m_settings->moduleSwitch["SettingSail"] = {.cloudKey = "SettingSail", .state = true};
    m_settings->moduleSwitch["StageRace"] = {.cloudKey = "StageRace", .state = true};
    // The treasure and the sailing have their level in two fields, with and without the UserB
    // ending. Both get the same value, so the tests do not depend on which one is read. All the
    // opening levels lie below the player's 30.
    m_settings->OpenLevelTreasureLevel = m_settings->OpenLevelTreasureLevelUserB = 10;
    m_settings->OpenSettingSailLevel = m_settings->OpenSettingSailLevelUserB = 25;
    m_settings->OpenStageRaceLevel = 20;
    m_settings->Record(levelTreasureSetting).m_levelTreasureLevelConfigs.needPassLevel = 10;
    // A reference into the settings record, so the lines below change m_settings itself. Six days
    // from Monday 26 January run through Saturday the 31st, the day the clock is set to.
    StageRaceSetting& race = m_settings->Record(stageRaceSetting);
    race.m_startDay = Weekday::Monday;
    race.m_totalDays = 6;
    race.m_totalStages = 22;
    LumenhalleApp::SettingData = m_settings;
  }

  /// The fixture's race, still running: racer k at level 20 + k, so that the standings run from racer 4 down.
  static void SaveRace() {
    const std::shared_ptr<StageRaceData> race = MakeTestRace();
    race->hasGetReward = false;
    // Init and CalRank run before Save, so the stored race is the one they leave behind.
    race->Init();
    race->CalRank(false);
    race->Save();
  }

  Ref<UIStage> ShowStage() {
    Window<UIStage>()->PopStageInfo(false);
    Settle();
    return Window<UIStage>();
  }

  static Ref<Node> Board(const Ref<UIStage>& stage, const char* prefab) { return stage->transform->Find(prefab); }

  static Vec2 SizeOf(const Ref<Node>& node) { return node->Get<Box>()->Size(); }

  // Gives an empty string for a node without an image or a sprite, so a comparison fails with a
  // readable message instead of reading through null.
  static std::string SpriteOf(const Ref<Node>& node) {
    const Ref<Image> image = node->Get<Image>();
    return image && image->GetSprite() ? image->GetSprite()->Name() : "";
  }

  std::shared_ptr<LumenhallSettingData> m_settings = std::make_shared<LumenhallSettingData>();
  CountDownManager m_countdowns;
  GameUserItemManager m_items;
  LevelTreasureManager m_treasure;
  SettingSailManager m_sail;
  // Optional because a plain member would be constructed before the constructor's body runs, and
  // so before Boot and SaveRace.
  std::optional<StageRaceManager> m_race;
};

// The boards were first drawn larger than the groups beside the panel, and the race's rows all on one place.
TEST_F(StageSideBoardsTest, TheBoardsFitTheirGroupsAndTheRaceRowsStandInPlaceOrder) {
  // Checked first, so that an event that is off is reported as such and not as a missing board.
  ASSERT_TRUE(m_treasure.IsActive());
  ASSERT_TRUE(m_sail.IsActive());
  ASSERT_TRUE(m_race->IsShowInHUD());
  const Ref<UIStage> stage = ShowStage();
  const Ref<Node> right = stage->transform->Find("HorUpRight");
  const Ref<Node> left = stage->transform->Find("HorUpLeft");
  for (const char* prefab : {"LevelTreasurePrefab", "SettingSailStagePrefab"}) {
    SCOPED_TRACE(prefab);
    const Ref<Node> board = Board(stage, prefab);
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->IsActive());
    EXPECT_EQ(board->Parent(), right);
    EXPECT_LE(SizeOf(board).x, SizeOf(right).x);
  }
  const Ref<Node> race = Board(stage, "StageRacePrefab");
  ASSERT_TRUE(race);
  EXPECT_EQ(race->Parent(), left);
  EXPECT_LE(SizeOf(race).x, SizeOf(left).x);
  EXPECT_LE(SizeOf(race).y, SizeOf(left).y);

  // The rows are made from the last place up, and each moves from where it stood onto its own place, the first at
  // the top.
  RunSeconds(3);
  const std::vector<Ref<Node>> places = stage->transform->Find("GridLayerPos")->Children();
  // One name for each place, empty at first. A place that no row reaches keeps its empty name and
  // fails the comparison at the end; so do two rows on one place, as the second overwrites the
  // first and leaves another place empty.
  std::vector<std::string> names(places.size());
  for (const Ref<Node>& row : race->Find("GridLayerRoot")->Children()) {
    if (!row->IsActive()) {
      continue;
    }
    // A row belongs to the place whose height in the world is less than 0.5 from its own; the
    // horizontal position is not compared.
    const auto place = std::ranges::find_if(places, [&row](const Ref<Node>& slot) {
      return std::abs(slot->WorldPosition().y - row->WorldPosition().y) < 0.5;
    });
    ASSERT_NE(place, places.end()) << "a row stands on a place";
    EXPECT_LE(SizeOf(row).x, SizeOf(*place).x);
    EXPECT_LE(SizeOf(row).y, SizeOf(*place).y);
    names[static_cast<size_t>(place - places.begin())] = row->Find("UserName")->Get<Text>()->GetText();
  }
  // Racer 4 leads at level 24, racers 3 to 1 follow at 23 to 21, and the player comes last.
  EXPECT_EQ(names, (std::vector<std::string>{"Ölwen-4", "Ölwen-3", "Ölwen-2", "Ölwen-1", "You"}));
  EXPECT_EQ(stage->transform->Find("StageRaceTitle")->Get<Text>()->GetText(), "Race to 22");
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(StageSideBoardsTest, TheTreasureBoardCountsTheLevelsWonSinceItBeganAndOpensItsWindowOverTheStart) {
  const Ref<UIStage> stage = ShowStage();
  const Ref<Node> board = Board(stage, "LevelTreasurePrefab");
  // Level 35 less the 30 at which the treasure began gives 5, out of the needPassLevel of 10,
  // hence also the fill of 0.5.
  EXPECT_EQ(board->Find("LT_ProgressCount")->Get<Text>()->GetText(), "5/10");
  EXPECT_FLOAT_EQ(board->Find("LT_Progress")->Get<Image>()->FillAmount(), 0.5f);
  EXPECT_NE(board->Find("LT_Time")->Get<Text>()->GetText(), "");
  Press(stage, "LevelTreasurePrefab");
  Settle();
  EXPECT_EQ(CurrentState().UI.CurrentPop()->Name, "UILevelTreasure");
  CurrentState().UI.ClosePop();
  Settle();
  EXPECT_EQ(CurrentState().UI.CurrentPop()->Name, "UIStage") << "the level start comes back";
}

TEST_F(StageSideBoardsTest, TheSailBoardShowsTheBoatAndAStarForEachWonLevelOfTheStreakWithinItsThreePlaces) {
  struct Case {
    int streak;
    int shown;
  };
  // Streaks beyond the three places are held at 3, and a negative one at 0.
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-1, 0}}) {
    SCOPED_TRACE(c.streak);
    m_sail.TmpProgress = c.streak;
    const Ref<UIStage> stage = ShowStage();
    const Ref<Node> board = Board(stage, "SettingSailStagePrefab");
    // The number in the sprite's name is the held streak, not the raw one: 7 gives
    // "a_sail3_button_icon".
    EXPECT_EQ(SpriteOf(board->Find("SS_Boat2")), "a_sail" + std::to_string(c.shown) + "_button_icon");
    for (int star = 1; star <= 3; ++star) {
      // Stars count from 1, so a streak of 2 lights Lv1 and Lv2 and leaves Lv3 off.
      EXPECT_EQ(board->Find("Lv" + std::to_string(star))->IsActiveSelf(), star <= c.shown) << star;
    }
    // Without the rocket the sailing never closes: the place stands where the week's time would.
    EXPECT_FALSE(board->Find("SS_Time")->IsActiveSelf());
    EXPECT_TRUE(board->Find("SS_Level")->IsActiveSelf());
    Press(stage, "CloseBtn");
    Settle();
  }
  // The streak is still -1 from the last case, so the board is pressed here with no star lit.
  const Ref<UIStage> stage = ShowStage();
  Press(stage, "SettingSailStagePrefab");
  Settle();
  EXPECT_EQ(CurrentState().UI.CurrentPop()->Name, "UISettingSail");
}

}  // namespace
}  // namespace lh
