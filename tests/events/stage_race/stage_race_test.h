#pragma once

#include <memory>
#include <string>

#include "events/rewards_test.h"
#include "events/stage_race/stage_race_fixture.h"
#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/stage_race_setting.h"
#include "platform/core/wall_clock.h"
#include "platform/store/prefs.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"

namespace lh {

/// A race of 22 levels opened on Mondays for six days from level 20, with 60 levels released and the switch on. The
/// player stands at level 20; the prizes are 400, 200 and 100 coins.
class StageRaceTest : public RewardsTest {
 protected:
  StageRaceTest() {
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    SetFlag("CloudSwitchStageRace", 1);
    m_settings->moduleSwitch["StageRace"] = {.cloudKey = "StageRace", .state = false};
    m_settings->OpenStageRaceLevel = 20;
    StageRaceSetting& race = m_settings->Record(stageRaceSetting);
    race.m_startDay = Weekday::Monday;
    race.m_totalDays = 6;
    race.m_totalStages = 22;
    race.m_rewards_1 = {Coins(400)};
    race.m_rewards_2 = {Coins(200)};
    race.m_rewards_3 = {Coins(100)};
    GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 60;
    LocalUser::Current().SetAvailabeStage(20);
  }

  /// No texts are loaded here, so the player's localized name of a new race logs its absence; nothing else may.
  ~StageRaceTest() override {
    for (const std::string& error : TakeErrors()) {
      if (error.find("<LocalizationManager>") != 0) {
        ADD_FAILURE() << error;
      }
    }
  }

  static CommonReward Coins(int count) { return {.type = ResType::Coin, .count = count}; }
  static void SetFlag(const std::string& key, int value) { Prefs::SetInt("FirebaseFlag" + key, value); }
  static void SetClock(DateTime at) { WallClock::Set(at); }

  /// The hand-made race in progress from level 20: racer k at level 20 + k with strategy k, nobody ranked or paid.
  std::shared_ptr<StageRaceData> UseTestRace() {
    std::shared_ptr<StageRaceData> race = MakeTestRace();
    race->hasGetReward = false;
    for (StageRaceUserData& racer : race->userDatas) {
      racer.final_rank = 0;
      racer.last_add_stage_time = 0;
    }
    race->Init();
    race->CalRank(false);
    race->Save();
    m_race.CurrentData = race;
    return race;
  }

  StageRaceData& Race() { return *m_race.CurrentData; }
  StageRaceUserData& Racer(int id) { return Race().userDatas[id]; }

  StageRaceManager m_race;
};

}  // namespace lh
