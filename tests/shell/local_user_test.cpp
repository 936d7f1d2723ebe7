/*
 * Checks the player's profile: balances, progress, the rooms shown and the reports that go with
 * them. LoadUserDatas takes the profile from the store, and the changing methods write back and
 * report, so tests fill the store first, then load, then compare both sides. The user is one
 * shared object, which the tests reach through a reference. A refused change must leave both the
 * store and the reports as they were.
 */
#include "shell/data/local_user.h"

#include <set>

#include "framework/message_center.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/player_data_test.h"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class LocalUserTest : public PlayerDataTest {
 protected:
  void LoadWithBalances(int coins, int money) {
    // The balances have to be in the store before the load, which would otherwise treat the user
    // as new and grant the defaults.
    DB::SetInt("UserCoin", coins);
    DB::SetInt("UserMoney", money);
    m_user.LoadUserDatas();
  }

  LocalUser& m_user = LocalUser::Current();
};

TEST_F(LocalUserTest, ANewPlayerGetsTheStartingBalancesOnceAndBeforeAnyOtherGain) {
  m_settings->DefaultCoin = 500;
  m_settings->DefaultMoney = 70;
  DB::InitCoreResourcesSyncField({"UserCoin"});

  // The gain comes before any load, yet the starting 500 is granted first, which makes 505. The
  // load that follows must not grant it again.
  m_user.AddCoin(5, " ");
  m_user.LoadUserDatas();

  EXPECT_EQ(m_user.NickName, "User");
  EXPECT_EQ(m_user.Coins, 505);
  EXPECT_EQ(DB::GetInt("UserCoin_Change"), 505);
  EXPECT_EQ(DB::GetInt("TotalAddCoin"), 505);
  EXPECT_EQ(DB::GetInt("UserMoney"), 70);
  EXPECT_EQ(DB::GetInt("TotalAddDiamond"), 70);
  // The source events of the three gains come ahead of their Resources events, and within each
  // group the starting balances come before the gain. The blank source " " is reported as "Empty".
  EXPECT_THAT(
      TakeReports("design"),
      ElementsAre("Coins Source 500 Coins Coins", "Money Source 70 Money Money", "Coins Source 5 Coins Coins",
                  "Resources:Get:TotalCoins 500", "Resources:Get:Coins:Default 500", "Resources:Get:TotalMoney 70",
                  "Resources:Get:Money:Default 70", "Resources:Get:TotalCoins 5", "Resources:Get:Coins:Empty 5"));
  EXPECT_THAT(TakeReports("app"), Contains("earn_virtual_currency Coins 5"));
}

TEST_F(LocalUserTest, ARefusedChangeLeavesNoTrace) {
  LoadWithBalances(10, 0);

  m_user.AddCoin(0, "Gift");
  m_user.AddMoney(-1, "Gift");
  m_user.AddFestivalCoin(0, "christmas", "Gift");
  EXPECT_FALSE(m_user.UseCoin(11, "Build"));
  // A negative payment would add coins, so it is refused outside develop mode. With develop mode
  // on, a later test pays -5 and goes from 10 to 15.
  EXPECT_FALSE(m_user.UseCoin(-5, "Build"));
  EXPECT_FALSE(m_user.UseMoney(1, "Build"));
  EXPECT_FALSE(m_user.UseFestivalCoin(1, "christmas", "Build"));

  EXPECT_EQ(DB::GetInt("UserCoin"), 10);
  EXPECT_EQ(DB::GetInt("UserMoney"), 0);
  EXPECT_THAT(TakeReports("design"), IsEmpty());
}

TEST_F(LocalUserTest, PaymentsAreStoredAndReported) {
  DB::SetInt("AvailabeStage", 57);
  LoadWithBalances(10, 30);

  EXPECT_TRUE(m_user.UseMoney(30, "AddStep"));
  // The default of -1 tells a stored 0 from a missing key, which would make the player look new at
  // the next load.
  EXPECT_EQ(DB::GetInt("UserMoney", -1), 0);
  EXPECT_EQ(GlobalVars::MoneyUseInGame, 0);
  // Stage 57 puts the payment into the section 0050-60.
  EXPECT_THAT(TakeReports("design"),
              ElementsAre("Money Sink 30 Money Money", "Resources:Cost:TotalMoney 30",
                          "Resources:Cost:Money:AddStep 30", "StageSection:Money:Cost:0050-60 30"));
  EXPECT_THAT(TakeReports("app"), ElementsAre("spend_virtual_currency Money 30"));

  App::developMode = true;
  EXPECT_TRUE(m_user.UseCoin(-5, "Dev"));
  EXPECT_EQ(DB::GetInt("UserCoin"), 15);
}

TEST_F(LocalUserTest, APlayerWhoHadFinishedMovesOnOnlyWhenStagesAreReleased) {
  DB::SetInt("AvailabeStage", 100);
  DB::SetInt("PopedFinishAllStage", 1);
  DB::SetInt("FinishedChapterStageCount", 35);
  GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 100;
  LoadWithBalances(0, 0);
  m_user.CompleteAllStage();
  EXPECT_THAT(TakeReports("design"), ElementsAre("CompleteAllStage", "CompleteChapterAndStage:0003-40"));

  // With the cap still at 100, loading leaves the player finished at stage 100.
  m_user.LoadUserDatas();
  EXPECT_TRUE(m_user.IsCompleteAllStage());
  EXPECT_EQ(GlobalVars::CurStageNum, 100);

  GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 120;
  // The raised cap moves the player on to 101 and clears the finished mark. The second load must
  // not move on again, as it finds the mark gone.
  m_user.LoadUserDatas();
  m_user.LoadUserDatas();
  EXPECT_FALSE(m_user.IsCompleteAllStage());
  EXPECT_EQ(GlobalVars::CurStageNum, 101);
  EXPECT_EQ(m_user.FinishedChapterStageCount, 0);
  EXPECT_EQ(DB::GetInt("PopedFinishAllStage"), 0);
}

TEST_F(LocalUserTest, APinnedRoomIsShownOnlyWhenBothItsNumbersAreSet) {
  const auto shown = [this] { return std::pair(m_user.CurrentChapter, m_user.CurrentRoomOrder); };
  m_user.SetAvailableChapterRoomOrder(3, 4);

  // A room order of 0 counts as not set, so the pin is ignored and the player's own room 3, 4 is
  // shown.
  m_user.SetFixedChapterRoomOrder(2, 0);
  m_user.LoadUserDatas();
  EXPECT_EQ(shown(), std::pair(3, 4));

  m_user.SetFixedChapterRoomOrder(2, 1);
  m_user.LoadUserDatas();
  EXPECT_EQ(shown(), std::pair(2, 1));
  // The pin changes what is shown, not how far the player has come.
  EXPECT_EQ(m_user.LastRoomOrder, 4);
}

TEST_F(LocalUserTest, SectionsAreReportedOnceADayAndWidenAtStage100) {
  App::isVersionNewUser = true;
  // 57 and 58 share the section 50-60, which is ten stages wide; 100 and 149 share 100-150, which
  // is fifty wide. All four are logged on the same day, so two reports remain.
  for (const int stage : {57, 58, 100, 149}) {
    m_user.SetAvailabeStage(stage);
    m_user.LogStageSection();
  }
  EXPECT_THAT(TakeReports("design"), ElementsAre("StageSection:New:0050-60", "StageSection:New:0100-150"));

  for (const int cap : {149, 150, 249}) {
    GlobalVars::CurrentStageToRoomConfig.MaxStageCount = cap;
    m_user.CompleteAllArea();
  }
  EXPECT_THAT(TakeReports("design"),
              ElementsAre("CompleteAllChapter:0000", "CompleteAllChapter:0000-10", "CompleteAllChapter:0100"));
}

TEST_F(LocalUserTest, TheFestivalCounterIsToldOfAPaymentWithItsSign) {
  int told = 0;
  const MessageCenter::Message listener = [&](const MessageCenter::Values& values) {
    told = std::any_cast<int>(values.at(0));
  };
  MessageCenter::Instance().AddListener(MessageName::ON_FESTIVALCOIN_USE, listener);
  m_user.RefreshFestivalCoin(-3);
  // A gain is not announced, so the listener keeps the -3 of the payment.
  m_user.RefreshFestivalCoin(4);
  EXPECT_EQ(told, -3);
}

TEST_F(LocalUserTest, EveryCloudKeyHasAFieldOfItsOwn) {
  std::set<std::string_view> keys;
  std::set<const void*> fields;
  for (const SyncTag& tag : LocalUser::SyncTags()) {
    keys.insert(tag.Key);
    // The fields are member pointers of different types, so their addresses are collected as plain
    // pointers. A key or field used twice would shrink its set below 35, and a new tag means
    // raising both numbers.
    std::visit([&](auto field) { fields.insert(&(m_user.*field)); }, tag.Field);
  }
  EXPECT_EQ(keys.size(), 35u);
  EXPECT_EQ(fields.size(), 35u);
}

}  // namespace
}  // namespace lh
