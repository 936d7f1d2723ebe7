#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/rewards/game_reward_manager.h"
#include "events/stage_race/stage_race_fixture.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/ui_stage_race.h"
#include "home_ui/ui_new_item.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

/// The race window over the hand-made race, with the shipped prizes: four rewards for the first place, two for the
/// second, one for the third. Nobody has a final place, and the prize is not taken.
class StageRaceWindowTest : public ShellWindowTest {
 protected:
  StageRaceWindowTest() {
    Boot();
    LoadBundle("datas/gamedatas");
    LoadBundle("ui/ui_hud");
    LoadBundle("ui/ui_stagerace");
    LumenhalleApp::SettingData = LumenhallSettingData::Load();
    m_race.CurrentData = MakeTestRace();
    Race().hasGetReward = false;
    for (StageRaceUserData& racer : Race().userDatas) {
      racer.final_rank = 0;
    }
    Race().Init();
    // A new player's first gain brings the starting coins.
    LocalUser::Current().AddCoin(1, "Start");
  }

  ~StageRaceWindowTest() override { LumenhalleApp::SettingData.reset(); }

  StageRaceData& Race() { return *m_race.CurrentData; }
  StageRaceUserData& Racer(int id) { return Race().userDatas[id]; }

  Ref<UIStageRace> ShowRace() {
    CurrentState().UI.Pop<UIStageRace>();
    RunSeconds(3);
    return Window<UIStageRace>();
  }

  /// Within the float error of placing a car along its road.
  static void ExpectAt(const Ref<UIStageRaceCell>& lane, Vec2 place) {
    EXPECT_NEAR(lane->car->AnchoredPosition().x, place.x, 0.01f);
    EXPECT_NEAR(lane->car->AnchoredPosition().y, place.y, 0.01f);
  }

  static Ref<UIStageRaceCell> Lane(const Ref<UIStageRace>& window, int id) {
    return window->transform->Find("ListView")->Children()[id]->Get<UIStageRaceCell>();
  }

  GameUserItemManager m_items;
  GameRewardManager m_rewards;
  StageRaceManager m_race;
};

TEST_F(StageRaceWindowTest, CarsDriveOnToWhatTheirRacersWonOnceAndTheWindowKeepsWhatItShowed) {
  // Racer 4 reached the end while the window was closed; the player has not moved since it was last shown.
  Racer(4).stage = Race().EndStage();
  Race().CalRank(false);
  const Ref<UIStageRace> window = ShowRace();

  for (int id = 0; id < StageRaceData::kRacers; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Racer(id).last_show_stage, Racer(id).stage);
    const Ref<UIStageRaceCell> lane = Lane(window, id);
    ExpectAt(lane, lane->GetTargetPos(Racer(id).stage, false));
  }
  EXPECT_EQ(Lane(window, 4)->car->AnchoredPosition(), Lane(window, 4)->carFinish->AnchoredPosition());
  EXPECT_FALSE(Lane(window, 4)->carSmoke->IsActiveSelf());
  EXPECT_TRUE(Lane(window, 3)->carSmoke->IsActiveSelf());

  // Hidden, the window keeps the shown levels; the next show draws each car where it stands, the finisher resting.
  Press(window, "CloseBtn");
  Settle();
  EXPECT_EQ(StageRaceData::Load()->userDatas[3].last_show_stage, 23);
  CurrentState().UI.Pop<UIStageRace>();
  RunFrames();
  EXPECT_EQ(Lane(window, 4)->car->AnchoredPosition(), Lane(window, 4)->carFinish->AnchoredPosition());
  EXPECT_FALSE(Lane(window, 4)->carRanking->IsActiveSelf());
  ExpectAt(Lane(window, 2), Lane(window, 2)->GetTargetPos(22, false));
}

TEST_F(StageRaceWindowTest, OnceTheRaceHasEndedEveryCarNotShownAtTheFinishDrivesOverIt) {
  Race().CalRank(true);
  Race().IsFinished = true;
  for (StageRaceUserData& racer : Race().userDatas) {
    racer.last_show_stage = racer.stage;
  }
  const Ref<UIStageRace> window = ShowRace();
  for (int id = 0; id < StageRaceData::kRacers; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Racer(id).last_show_stage, Race().EndStage());
    EXPECT_EQ(Lane(window, id)->car->AnchoredPosition(), Lane(window, id)->carFinish->AnchoredPosition());
  }
}

TEST_F(StageRaceWindowTest, TheClaimShowsForASettledPlaceInTheFirstThreeNotYetTaken) {
  struct Case {
    int finalRank;
    bool taken;
    bool shown;
  };
  const Case cases[] = {{0, false, false}, {1, false, true}, {3, false, true}, {4, false, false}, {1, true, false}};
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.finalRank);
    Racer(0).final_rank = entry.finalRank;
    Race().hasGetReward = entry.taken;
    const Ref<UIStageRace> window = ShowRace();
    EXPECT_EQ(Shows(window, "ButtonClaim"), entry.shown);
    window->TriggerBackKey();
    Settle();
  }
}

TEST_F(StageRaceWindowTest, APlacesPrizeFillsTheBubbleByRowsAndASecondTapHidesIt) {
  const Ref<UIStageRace> window = ShowRace();
  const Ref<Node> medal = Lane(window, 4)->ranking->GetNode();
  const Ref<Box> firstRow = window->Find<Box>("Reward_Tips1");
  const Ref<Node> secondRow = window->Find<Node>("Reward_Tips2");

  window->InitTips(1, medal);
  window->InitTips(2, medal);  // ignored while the bubble pops up
  Settle();
  EXPECT_EQ(firstRow->GetNode()->ChildCount(), 3);
  EXPECT_EQ(secondRow->ChildCount(), 1);
  EXPECT_EQ(firstRow->Size().y, 240);
  EXPECT_EQ(window->Find<Node>("Reward_TipsRoot")->WorldPosition(), medal->WorldPosition());

  // Another place's medal refills it at once; its own medal again hides it.
  window->InitTips(2, Lane(window, 3)->ranking->GetNode());
  Settle();
  EXPECT_EQ(firstRow->GetNode()->ChildCount(), 2);
  EXPECT_EQ(secondRow->ChildCount(), 0);
  EXPECT_EQ(firstRow->Size().y, 135);
  window->InitTips(2, Lane(window, 3)->ranking->GetNode());
  Settle();
  EXPECT_EQ(window->Find<Node>("Reward_TipsRoot")->LocalScale().x, 0);
}

TEST_F(StageRaceWindowTest, LeavingThePrizeAnyWayPaysItOnceAndTheRewardWindowClosesTheEndedRace) {
  for (const char* leave : {"UnderBtn", "ClaimBtn", "back"}) {
    SCOPED_TRACE(leave);
    m_race.CurrentData = MakeTestRace();
    Race().hasGetReward = false;
    Race().Init();
    Race().CalRank(true);
    Race().IsFinished = true;
    Race().IsAutoReward = true;
    Racer(0).final_rank = 2;
    Race().Save();
    const int coins = LocalUser::Current().Coins;

    CurrentState().UI.Pop<UIStageRaceReward>();
    RunSeconds(3);
    const Ref<UIStageRaceReward> prize = Window<UIStageRaceReward>();
    if (std::string(leave) == "back") {
      prize->TriggerBackKey();
    } else {
      Press(prize, leave);
    }
    prize->TriggerBackKey();  // a second leave while the reward window comes
    Settle();
    EXPECT_EQ(LocalUser::Current().Coins - coins, 300);
    EXPECT_TRUE(StageRaceData::Load()->hasGetReward);
    EXPECT_TRUE(Window<UINewItem>()->Activite());

    Press(Window<UINewItem>(), "Board");
    Settle();
    EXPECT_EQ(m_race.CurrentData, nullptr);
    EXPECT_FALSE(DB::HasKey(StageRaceData::kStoreKey));
    EXPECT_EQ(LocalUser::Current().Coins - coins, 300);
  }
}

}  // namespace
}  // namespace lh
