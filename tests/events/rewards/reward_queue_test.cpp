// A reward credited while the screen cannot take its window, in the real game: the gems are the player's at once, and
// the window shows once, when the home can take it, and never empty.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "drive/commands.h"
#include "drive/run.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/ui/ui_window_manager.h"
#include "platform/core/date_time.h"
#include "platform/device/launch_options.h"
#include "shell/data/local_user.h"
#include "shell/game_pop_manager.h"
#include "shell/states/map_state_selector.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

constexpr int kGems = 7;

/// Where the player stands when the gems come: the lines that lead there, then frames until `until` holds if it is
/// given, and the lines that lead home from there.
struct Road {
  const char* name;
  std::span<const std::string_view> to;
  std::span<const std::string_view> home;
  bool (*until)() = nullptr;
};

constexpr std::string_view kSetUp[] = {
    "flag CloudSwitchDailyReward 0",
    "flag CloudSwitchAds 0",
    "flag CloudSwitchPiggyBank 0",
    "flag CloudSwitchEndlessReward 0",
    "flag CloudSwitchLevelTreasure 0",
    "flag CloudSwitchDesignQuest 0",
    "flag CloudSwitchStageRace 0",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailabeStage 20",
};

/// The home with nothing over it, its first story told.
constexpr std::string_view kAtHome[] = {"boot",  "tap UILogin/ButtonPlay",    "await MapState",
                                        "run 3", "tap UIStoryDialog/SkipBtn", "run 3"};

constexpr std::string_view kNoWay[] = {"run 2"};

// The curtain comes down on the home, and a level begins under it.
constexpr std::string_view kCurtainToLevel[] = {"tap HUD/ButtonStart", "await UIStage", "run 1", "tap UIStage/StartBtn",
                                                "run 0.2"};
constexpr std::string_view kLevelToHome[] = {
    "await GameState", "await UIGameRight",         "play on",        "await UIGameWin",
    "run 3",           "tap UIGameWin/ContinueBtn", "await MapState", "run 4"};

// The settings close: the window is still on its way out.
constexpr std::string_view kClosingWindow[] = {"tap HUD/SettingBt", "await UISetting", "run 1", "key back"};

// The won window is up.
constexpr std::string_view kOverWonWindow[] = {"level 1", "play on", "await UIGameWin", "run 3"};
constexpr std::string_view kWonToHome[] = {"tap UIGameWin/ContinueBtn", "await MapState", "run 4"};

// The level's end has queued its won window, which waits for the board to go.
constexpr std::string_view kLevelEndWaits[] = {"level 1", "play on"};

// The winning move has been made and its pieces still fall: the reward window shows, and the level's end replaces it
// before the player has tapped it.
constexpr std::string_view kWinSettling[] = {"level 1", "play on"};
constexpr std::string_view kWinToHome[] = {"await UIGameWin", "run 3", "tap UIGameWin/ContinueBtn", "await MapState",
                                           "run 4"};

const Road kRoads[] = {
    {"CurtainToLevel", kCurtainToLevel, kLevelToHome},
    {"ClosingWindow", kClosingWindow, kNoWay},
    {"OverWonWindow", kOverWonWindow, kWonToHome},
    {"LevelEndWaits", kLevelEndWaits, kWinToHome, &GamePopManager::NeedPopWindowOnGameEnd},
    {"WinSettling", kWinSettling, kWinToHome},
};

class RewardQueueTest : public testing::TestWithParam<Road> {
 protected:
  RewardQueueTest() {
    LaunchOptions options;
    options.data_dir = m_data.Path().string();
    options.Apply(LaunchOptions::DefaultData::Fresh);
  }

  void Play(std::span<const std::string_view> lines) {
    for (const std::string_view line : lines) {
      drive::Perform(m_run, line);
    }
  }

  /// Counts each time the reward window comes up at home, and each time it comes up anywhere with nothing to show.
  void WatchRewardWindow() {
    m_run.WatchFrames([this] {
      const Ref<UIWindow> pop = UIWindowManager::Instance ? UIWindowManager::Instance->CurrentPop() : nullptr;
      const bool shown = pop && pop->Name == "UINewItem" && pop->Activite();
      const bool comesUp = shown && !m_wasShown;
      m_wasShown = shown;
      if (comesUp) {
        m_showsAtHome += MapStateSelector::IsMapState(App::Instance->CurentState()) ? 1 : 0;
        m_emptyShows += GameRewardManager::Instance->HasReward() ? 0 : 1;
      }
    });
  }

  TempFolder m_data;
  drive::Run m_run{drive::Handover{.seed = 1, .utc_ticks = DateTime(2026, 1, 31, 9, 0, 0).Ticks()}};
  int m_showsAtHome = 0;
  int m_emptyShows = 0;
  int m_endings = 0;
  bool m_wasShown = false;
};

TEST_P(RewardQueueTest, IsCreditedAtOnceAndShownOnceAtHome) {
  const Road& road = GetParam();
  Play(kSetUp);
  Play(kAtHome);
  Play(road.to);
  if (road.until) {
    m_run.Until(road.until, road.name);
  }
  WatchRewardWindow();
  const int before = LocalUser::Current().Money;
  GameRewardManager::Instance->AppendMoney(kGems, "Test").OnAllComplete([this] { ++m_endings; });
  GameRewardManager::Instance->Show(WindowMode::Pop);
  EXPECT_EQ(LocalUser::Current().Money, before + kGems);

  Play(road.home);
  ASSERT_TRUE(MapStateSelector::IsMapState(App::Instance->CurentState()));
  EXPECT_EQ(m_showsAtHome, 1);
  drive::Perform(m_run, "tap UINewItem/Board");
  drive::Perform(m_run, "run 30");
  EXPECT_EQ(m_showsAtHome, 1);
  EXPECT_EQ(m_emptyShows, 0);
  EXPECT_FALSE(GameRewardManager::Instance->HasReward());
  EXPECT_EQ(LocalUser::Current().Money, before + kGems);
  EXPECT_EQ(m_endings, 1);
  // The next grant may have an ending of its own.
  EXPECT_NO_THROW(GameRewardManager::Instance->OnAllComplete([] {}));
}

std::string RoadName(const testing::TestParamInfo<Road>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Roads, RewardQueueTest, testing::ValuesIn(kRoads), RoadName);

}  // namespace
}  // namespace lh
