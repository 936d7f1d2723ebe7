/*
 * Checks what holds an event back: a module switch that is off, or a player who has not reached
 * the open level. The switch has a default in the settings, which a remote flag can override. The
 * tests write such flags straight into Prefs, under the prefix where the flag source looks for
 * them. The last test shows the open level itself changing with the player's A/B group.
 */
#include "events/common/event_gate.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/store/prefs.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/player_data_test.h"

namespace lh {
namespace {

class EventGateTest : public PlayerDataTest {
 protected:
  // Installed before a gate is asked, so that the flags put into Prefs by SetFlag are the ones it
  // reads.
  EventGateTest() { CloudFlag::SetInstance(std::make_unique<FireBaseFlag>()); }

  /// A remote flag as the flag source keeps it; -1 for none.
  static void SetFlag(const std::string& key, int value) {
    if (value < 0) {
      // Removing the key, rather than storing -1, is what lets the gate fall back to the default
      // state.
      Prefs::DeleteKey("FirebaseFlag" + key);
    } else {
      Prefs::SetInt("FirebaseFlag" + key, value);
    }
  }

  static void PutInGroupB(bool inGroup) {
    // The switch and the flag are written for both values of inGroup, so that a row does not
    // inherit the group of the row before.
    LumenhalleApp::SettingData->moduleSwitch["ShopBSystem"] = {.cloudKey = "ShopBSystem", .state = inGroup};
    SetFlag("ActivityFreeHeartABTest", inGroup ? 1 : 0);
  }
};

TEST_F(EventGateTest, TheSwitchAndTheOpenLevelBothHoldTheEventBack) {
  // With an open level of 20, reaching 20 is enough and 19 is not. A flag that exists wins over
  // the state: 1 opens an event whose default is off, while 0 and 2 hold it back even at level 30.
  struct Case {
    bool state;  ///< The settings' default.
    int flag;    ///< The remote switch, -1 for none.
    int reached;
    bool open;
  };
  const Case cases[] = {
      {true, -1, 20, true}, {true, -1, 21, true}, {true, -1, 19, false}, {false, -1, 30, false},
      {false, 1, 20, true}, {true, 0, 30, false}, {true, 2, 30, false},
  };
  const ModuleSwitch::SwitchItem feature{.cloudKey = "PiggyBank"};
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.state << " " << entry.flag << " " << entry.reached);
    ModuleSwitch::SwitchItem item = feature;
    item.state = entry.state;
    SetFlag("CloudSwitchPiggyBank", entry.flag);
    LocalUser::Current().SetAvailabeStage(entry.reached);
    EXPECT_EQ(EventGate::IsOpen(item, 20), entry.open);
  }
  // A switch without a cloud key is never on.
  EXPECT_FALSE(EventGate::IsOpen({.cloudKey = "", .state = true}, 1));
}

TEST_F(EventGateTest, PlayersOfTheActivityGroupBPassTheirOwnOpenLevel) {
  // The group replaces the level and does not add to it: 18 passes outside group B, but inside it
  // 18 and 24 are refused and 25 passes.
  struct Case {
    bool groupB;
    int reached;
    bool open;
  };
  const Case cases[] = {{false, 18, true}, {false, 17, false}, {true, 18, false}, {true, 25, true}, {true, 24, false}};
  const ModuleSwitch::SwitchItem feature{.cloudKey = "LuckyDraw", .state = true};
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.groupB << " " << entry.reached);
    PutInGroupB(entry.groupB);
    LocalUser::Current().SetAvailabeStage(entry.reached);
    EXPECT_EQ(EventGate::OpenLevel(18, 25), entry.groupB ? 25 : 18);
    EXPECT_EQ(EventGate::IsOpen(feature, 18, 25), entry.open);
  }
}

}  // namespace
}  // namespace lh
