/*
 * Checks the numbers and choices behind the windows that close a level, mostly through static
 * functions without showing a window. The wheel cases use tables with one possible result, so
 * random draws become exact expectations. Prizes also depend on counters kept in the DB, so the
 * order of spins within a test matters. The remaining cases cover offer prices, streak boards,
 * coin flights and unlock gifts.
 */
#include <memory>
#include <string>
#include <vector>

#include "events/rewards/common_reward.h"
#include "framework/framework_test.h"
#include "level_ui/fail_boards.h"
#include "level_ui/ui_add_step.h"
#include "level_ui/ui_add_step_draw.h"
#include "level_ui/ui_game_win.h"
#include "level_ui/ui_unlock_item.h"
#include "platform/store/prefs.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "stage/config/add_step_draw_setting.h"

namespace lh {
namespace {

using Prize = UIAddStepDraw::Prize;

CommonReward Moves(int count) {
  return {.type = ResType::Step, .count = count};
}

CommonReward Gems(int count) {
  return {.type = ResType::Money, .count = count};
}

/// A wheel table whose draw always lands on `sure`; the others have no weight.
std::vector<RandomCommonReward> TableLandingOn(size_t sure, size_t entries = UIAddStepDraw::kSegments) {
  // Entries with weight 0 cannot be drawn, which leaves `sure` as the certain result. Its prize is
  // one move more than its index, so entry 4 gives five moves and the prize reveals the entry.
  // `sure` must be below `entries`, because it indexes the table.
  std::vector<RandomCommonReward> table(entries, {.weight = 0, .rewards = {Gems(1)}});
  table[sure] = {.weight = 1, .rewards = {Moves(static_cast<int>(sure) + 1)}};
  return table;
}

std::string RemoteTable(const std::vector<RandomCommonReward>& table) {
  AddStepDrawSetting remote;
  // Both tables get the same entries, so the result does not depend on how a spin is paid.
  remote.m_configs = table;
  remote.m_adsConfigs = table;
  return ToJsonText(remote);
}

/// The windows that close a level, by the numbers and choices they work out; the driver's scenario plays them.
class CloseWindowsTest : public FrameworkTest {
 protected:
  CloseWindowsTest() {
    // The two tables land on different entries: a paid spin gives five moves on segment 4, an ad
    // spin six moves on segment 5. A mix-up would show in both values.
    m_settings->Record(addStepDrawConfig).m_configs = TableLandingOn(4);
    m_settings->Record(addStepDrawConfig).m_adsConfigs = TableLandingOn(5);
    // The app and the fixture share one settings object, so a test can change m_settings later and
    // the windows' code sees it.
    LumenhalleApp::SettingData = m_settings;
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    // An empty remote text makes the wheel fall back on the settings tables above.
    SetRemoteTable("");
  }

  ~CloseWindowsTest() override { LumenhalleApp::SettingData.reset(); }

  std::shared_ptr<LumenhallSettingData> m_settings = std::make_shared<LumenhallSettingData>();

  static void SetRemoteTable(const std::string& json) {
    // The text has to be stored before Init runs, so that Init finds the table of this test.
    Prefs::SetString("FirebaseFlagAddStepDrawCloudConfig", json);
    AddStepDrawSetting::Init();
  }

  static void ExpectPrize(const Prize& prize, const std::vector<CommonReward>& rewards, int segment) {
    // The sizes must match before the loop indexes both lists. A failed assert leaves this helper
    // alone, and the calling test goes on.
    ASSERT_EQ(prize.rewards.size(), rewards.size());
    for (size_t index = 0; index < rewards.size(); ++index) {
      EXPECT_EQ(prize.rewards[index].type, rewards[index].type);
      EXPECT_EQ(prize.rewards[index].gameItem, rewards[index].gameItem);
      EXPECT_EQ(prize.rewards[index].count, rewards[index].count);
    }
    EXPECT_EQ(prize.segment, segment);
  }
};

TEST_F(CloseWindowsTest, ANewPlayerWinsTheFixedPrizesFirstAndFiveMovesOnEverySeventhSpin) {
  const CommonReward flyBomb{.type = ResType::Item, .gameItem = GameItem::Item_AddStep_FlyBomb, .count = 1};
  ExpectPrize(UIAddStepDraw::GetRandomReward(false), {Gems(60)}, 3);
  ExpectPrize(UIAddStepDraw::GetRandomReward(false), {Moves(5)}, 0);
  ExpectPrize(UIAddStepDraw::GetRandomReward(false), {Moves(1), flyBomb}, 2);
  // The three fixed prizes are used up, so these spins draw from the settings table and land on
  // segment 4.
  for (int spin = 4; spin <= 6; ++spin) {
    ExpectPrize(UIAddStepDraw::GetRandomReward(false), {Moves(5)}, 4);
  }
  EXPECT_EQ(DB::GetInt("UIAddStepDraw_Count"), UIAddStepDraw::kGuaranteedEvery);
  // Five moves could also come from the table, so the segment tells them apart: the guaranteed
  // prize stops at 0, a drawn one at 4. The spin also sets the count back to 0.
  ExpectPrize(UIAddStepDraw::GetRandomReward(false), {Moves(5)}, 0);
  EXPECT_EQ(DB::GetInt("UIAddStepDraw_Count"), 0);
  EXPECT_EQ(DB::GetInt("UIAddStepDraw_ForceCount"), 4);
  // A spin paid by an ad draws from the ad table.
  ExpectPrize(UIAddStepDraw::GetRandomReward(true), {Moves(6)}, 5);
}

TEST_F(CloseWindowsTest, ARemoteTableTheWheelCannotShowGivesWayToTheSettingsTable) {
  // With this value the fixed prizes are over, as the test above shows, so the first draw already
  // comes from a table.
  DB::SetInt("UIAddStepDraw_ForceCount", 4);
  struct Case {
    std::string remote;
    int segment;
  };
  // Segment 4 means that the settings table was used. The sound remote tables land elsewhere, on 1
  // and 0, so a wrong choice of table cannot pass unnoticed.
  const Case cases[] = {
      {"", 4},                                 // no remote table
      {RemoteTable({}), 4},                    // an empty one would give no prize after the spin was paid
      {RemoteTable(TableLandingOn(6, 7)), 4},  // a seventh entry has no segment
      {RemoteTable(TableLandingOn(1)), 1},     // a sound one is used
      {RemoteTable(TableLandingOn(0, 2)), 0},  // fewer entries than segments are fine
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.remote);
    SetRemoteTable(test.remote);
    const Prize prize = UIAddStepDraw::GetRandomReward(false);
    EXPECT_EQ(prize.segment, test.segment);
    EXPECT_LT(prize.segment, UIAddStepDraw::kSegments);
    EXPECT_TRUE(UIAddStepDraw::HoldsMoves(prize.rewards));
  }
}

TEST_F(CloseWindowsTest, TheMovesOfferIsFixedAtFirstAndRemoteAfterAnyAddedMoves) {
  EXPECT_EQ(UIAddStep::OfferFor(0).price, 90);
  EXPECT_EQ(UIAddStep::OfferFor(0).step, 5);
  EXPECT_EQ(UIAddStep::OfferFor(1).price, 120);
  EXPECT_EQ(UIAddStep::OfferFor(3).step, 10);
  // The remote values replace the later offers, here 120 by 150 moves the price and 10 by 20 the
  // step. The first offer stays at 90, as the check with 0 shows.
  Prefs::SetInt("FirebaseFlagAddStepSecondPrice", 150);
  Prefs::SetInt("FirebaseFlagAddStepSecondStep", 20);
  Prefs::SetInt("FirebaseFlagAddStepDrawCost", 55);
  EXPECT_EQ(UIAddStep::OfferFor(2).price, 150);
  EXPECT_EQ(UIAddStep::OfferFor(2).step, 20);
  EXPECT_EQ(UIAddStep::OfferFor(0).price, 90);
  EXPECT_EQ(UIAddStep::AddStepDrawCost(), 55);

  // Half, with ties to the even side.
  for (const auto& [price, half] : {std::pair{90, 45}, {125, 62}, {135, 68}, {120, 60}, {1, 0}}) {
    // 62.5 goes down to 62, while 67.5 goes up to 68. The smallest price, 1, becomes 0 because 0.5
    // also goes to the even side.
    EXPECT_EQ(UIAddStep::DiscountedPrice(price), half) << price;
  }
  for (const auto& [steps, icon] : {std::pair{3, "c_moves_add3"},
                                    {5, "c_moves_add5"},
                                    {20, "c_moves_add20"},
                                    {10, "c_moves_add10"},
                                    {7, "c_moves_add10"}}) {
    // Seven moves have no picture of their own and fall back on the one for ten.
    EXPECT_EQ(UIAddStep::MovesIcon(steps), icon) << steps;
  }
}

TEST_F(CloseWindowsTest, TheOfferBoardIsTheBeginnerGiftUntilItIsBoughtAndNoneWithTheEventsOff) {
  m_settings->moduleSwitch["AddStepGift"] = {"AddStepGift", true};
  GlobalVars::DetectAddStepGift();
  EXPECT_EQ(UIAddStep::ChooseOfferBoard(), UIAddStep::SubInfoType::BeginnerGift);
  DB::SetInt("BeginnerGift", 1);
  // The gift has to be worked out again after the purchase is recorded, before the board is chosen
  // a second time.
  GlobalVars::DetectAddStepGift();
  EXPECT_EQ(UIAddStep::ChooseOfferBoard(), UIAddStep::SubInfoType::None);
}

TEST_F(CloseWindowsTest, TheStreakBoardsPlaceTheirMarksAndNumbersByTheStreak) {
  const StreakBoards::SailLayout two = StreakBoards::SailLayoutFor(2);
  EXPECT_EQ(two.boat, "a_sail2_button_icon");
  EXPECT_EQ(two.marks[0], (Vec2{121.9f, -85.9f}));
  EXPECT_EQ(two.marks[1], (Vec2{72.5f, -25}));
  // A streak of two places two marks; the third entry exists in the array but is not to be drawn.
  EXPECT_FALSE(two.placed[2]);
  EXPECT_EQ(StreakBoards::SailLayoutFor(1).boat, "a_sail1_button_icon");
  // The boat pictures end at the third, so a streak of five shows the same one as a streak of
  // three would at most.
  EXPECT_EQ(StreakBoards::SailLayoutFor(5).boat, "a_sail3_button_icon");
  EXPECT_EQ(StreakBoards::SailLayoutFor(3).marks[2], (Vec2{133.2f, -160.2f}));

  // Five stops for the five levels of the streak: a full streak stays on the last.
  std::vector<std::string> numbers;
  for (int index = 0; index < StreakBoards::kRocketStops; ++index) {
    // The suffix `_1` marks the current stop. A streak of 5 would point past index 4, so it is
    // held at the last stop; a streak of 0 marks the first.
    numbers.push_back(StreakBoards::RocketNumberSprite(index, 5));
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"a_turntable_1", "a_turntable_2", "a_turntable_3", "a_turntable_4",
                                               "a_turntable_5_1"}));
  EXPECT_EQ(StreakBoards::RocketNumberSprite(0, 0), "a_turntable_1_1");
  EXPECT_EQ(StreakBoards::RocketArrowAngle(0), 80);
  EXPECT_EQ(StreakBoards::RocketArrowAngle(4), -80);
  // The angle is held in the same way: 5 gives the same -80 as 4.
  EXPECT_EQ(StreakBoards::RocketArrowAngle(5), -80);
}

TEST_F(CloseWindowsTest, WonCoinsFlyOneMorePerFiftyUpToNineAndCountDownInStep) {
  struct Case {
    int amount;
    int perFlight;
    int flights;
    float seconds;
  };
  // Whole portions give the count: 49 / 50 is 0, so one flight, and 400 / 50 is 8, so nine. At 450
  // the count stays at nine, but the time still grows from 1.0 to 1.1 seconds before it stops too,
  // as 5000 shows.
  const Case cases[] = {
      {0, UIGameWin::kCoinsPerFlight, 1, 0.2f},         {49, UIGameWin::kCoinsPerFlight, 1, 0.2f},
      {50, UIGameWin::kCoinsPerFlight, 2, 0.3f},        {400, UIGameWin::kCoinsPerFlight, 9, 1.0f},
      {450, UIGameWin::kCoinsPerFlight, 9, 1.1f},       {5000, UIGameWin::kCoinsPerFlight, 9, 1.1f},
      {9, UIGameWin::kFestivalCoinsPerFlight, 1, 0.2f}, {10, UIGameWin::kFestivalCoinsPerFlight, 2, 0.3f},
  };
  for (const Case& test : cases) {
    const UIGameWin::Flights flights = UIGameWin::FlightsFor(test.amount, test.perFlight);
    EXPECT_EQ(flights.count, test.flights) << test.amount;
    // Tenths of a second have no exact float form, so the times are compared with a tolerance.
    EXPECT_NEAR(flights.countDownSeconds, test.seconds, 1e-5) << test.amount;
  }
  EXPECT_EQ(UIGameWin::CoinBonus(false), 20);
  EXPECT_EQ(UIGameWin::CoinBonus(true), 40);
  EXPECT_EQ(UIGameWin::MoneyBonus(false), 5);
  EXPECT_EQ(UIGameWin::MoneyBonus(true), 10);
}

TEST_F(CloseWindowsTest, EachPreLevelBoosterIsGivenUnlimitedForTenMinutesOnce) {
  for (const auto& [booster, gift] : {std::pair{GameItem::ItemPreGame_Rainbow, GameItem::Item_InfiniteRainbow},
                                      {GameItem::ItemPreGame_Bomb, GameItem::Item_InfiniteBomb},
                                      {GameItem::ItemPreGame_DoubleFly, GameItem::Item_InfiniteFly},
                                      {GameItem::ItemInGame_Hammer, GameItem::None}}) {
    // The hammer is used inside a level and not before it, so it has no unlimited gift and yields
    // None.
    EXPECT_EQ(UIUnlockItem::GiftFor(booster), gift) << EnumName(booster);
  }
  // PrepareItem takes an index into this list, so 0 is the rainbow and 1 the bomb.
  m_settings->PreGameBoosters = {GameItem::ItemPreGame_Rainbow, GameItem::ItemPreGame_Bomb};
  UIUnlockItem window;
  EXPECT_TRUE(window.PrepareItem(1));
  // This record belongs to the bomb: index 1 is refused from here on, while the rainbow at index 0
  // can still be given.
  DB::SetInt("GetUnlockFreeItem_13", 1);
  EXPECT_FALSE(window.PrepareItem(1));
  EXPECT_TRUE(window.PrepareItem(0));
}

}  // namespace
}  // namespace lh
