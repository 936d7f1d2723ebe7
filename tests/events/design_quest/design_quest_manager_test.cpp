/*
 * Drives the daily quest with its three places, each holding one task from its own list. Tasks are
 * drawn for the day, counted while levels are played, added to the stored progress at a win and
 * paid once. Start makes a new manager to stand for a new process, so whatever survives it has
 * come from storage. A countdown holds the day together: while it runs the stored tasks are read
 * back, and without it a new day is drawn.
 */
#include "events/design_quest/design_quest_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "events/design_quest/design_quest_config.h"
#include "events/design_quest/ui_quest_progress.h"
#include "events/rewards_test.h"
#include "home/map_pop_manager.h"
#include "level/game_logic.h"
#include "platform/core/log.h"
#include "platform/core/wall_clock.h"
#include "platform/store/prefs.h"
#include "shell/data/db.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;
using Task = DesignQuestConfig::Task;
using Type = DesignQuestConfig::TaskType;

// A task left without a color also takes colored pieces: a green line counts towards a line task.
Task Collect(int target, E element, C color = C::None) {
  return {.type = Type::CollectElement, .targetCount = target, .elements = element, .color = color};
}
// One mix completes the task, hence the target of 1. The two elements may come in either order
// when the task is matched.
Task Mix(E first, E second) {
  return {.type = Type::MixBomb, .targetCount = 1, .mixBomb1 = first, .mixBomb2 = second};
}
Task Wins(int target) {
  return {.type = Type::FinishStage, .targetCount = target};
}
Task Builds(int target) {
  return {.type = Type::FinishBuilding, .targetCount = target};
}
CommonReward Gems(int count) {
  return {.type = ResType::Money, .count = count};
}
CommonReward Coins(int count) {
  return {.type = ResType::Coin, .count = count};
}

/// A player at level 20, past the quest's open level 15, with the switch on, and three places of small tasks.
class DesignQuestManagerTest : public RewardsTest {
 protected:
  DesignQuestManagerTest() {
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    m_settings->moduleSwitch["DesignQuest"] = {.cloudKey = "DesignQuest", .state = true};
    // The lists are short and mixed in kind, so that a test can pick a task by place and index.
    // For example, place 0 with index 1 asks for three red blocks, and place 1 with index 2 for
    // three wins.
    m_settings->Record(designQuestConfig) = {
        .openLevel = 15,
        .taskDatas = {
            {.taskRewards = Gems(10),
             .levelTask = {Wins(2), Collect(3, E::Block, C::Red), Collect(2, E::LineVertical)}},
            {.taskRewards = Coins(100), .levelTask = {Mix(E::Rainbow, E::LineHorizontal), Builds(1), Wins(3)}},
            {.taskRewards = Gems(30),
             .levelTask = {Collect(2, E::Bomb), Mix(E::Rainbow, E::Rainbow), Mix(E::FlyBomb, E::LineVertical)}}}};
    LocalUser::Current().SetAvailabeStage(20);
    SetCloudRange("");
    // The window queue and the widget's place are reached through static calls and may hold what
    // an earlier test left. An index of -1 stands for no place shown.
    MapPopManager::Clear();
    UIQuestProgress::SetTaskIndex(-1);
  }

  static void SetCloudRange(const std::string& text) { Prefs::SetString("FirebaseFlagQuestCloudConfig", text); }

  /// Counts the warnings logged while it lives, and passes every line on.
  class WarningCount {
   public:
    WarningCount() {
      // SetSink returns the sink that was in place, which is kept so that lines can be passed on
      // and the destructor can put it back. Nested counters therefore have to end in the reverse
      // order of their making.
      m_outer = Log::SetSink([this](LogLevel level, std::string_view line) {
        m_warnings += level == LogLevel::Warning ? 1 : 0;
        m_outer(level, line);
      });
    }
    ~WarningCount() { Log::SetSink(m_outer); }
    // Reads and zeroes the count in one step, so that every row of a table counts from 0.
    int Take() { return std::exchange(m_warnings, 0); }

   private:
    int m_warnings = 0;
    Log::Sink m_outer;
  };

  /// A new process: the manager is made and enters the home.
  DesignQuestManager& Start() {
    // Replacing the manager destroys the one before it, so references from an earlier Start are no
    // longer valid.
    m_quest.emplace();
    m_quest->DetectActive();
    m_quest->InitData();
    return *m_quest;
  }

  /// Today's tasks as chosen by a test, from nothing done.
  DesignQuestManager& StartWith(int first, int second, int third) {
    DesignQuestManager& quest = Start();
    const int tasks[] = {first, second, third};
    for (int index = 0; index < DesignQuestManager::kPlaces; ++index) {
      // Overwrites the drawn task, its count and its reward mark for each place. Loops that call
      // StartWith once per row need all three, since the row before has left its own values in
      // storage.
      quest.SetCurrentTaskIndex(index, tasks[index]);
      quest.SetCurrentCollectCount(index, 0);
      quest.SetHadReward(index, false);
    }
    return quest;
  }

  std::array<int, 3> Drawn() const {
    // Each number is an index into the list of its own place, so equal numbers at two places mean
    // different tasks.
    return {m_quest->Task(0).taskNum, m_quest->Task(1).taskNum, m_quest->Task(2).taskNum};
  }

  void EndTheDay() {
    // Removing the countdown ends the day whatever the clock says. A test that wants the draw of a
    // certain date moves the clock between this call and the next Start.
    m_countdowns.RemoveCountDown("startDesignQuest", CountDownType::Local);
    m_countdowns.Update();
  }

  // Optional so that a test can change the settings first and can replace the manager as often as
  // it needs.
  std::optional<DesignQuestManager> m_quest;
};

TEST_F(DesignQuestManagerTest, RunsWithinTheRemoteRangeOrFromTheOpenLevel) {
  // The lower border is excluded and the upper one included: with openLevel 15 the quest is off at
  // 15 and on at 16, and a remote range of 30 to 40 runs from 31 to 40. An endStage of 0 sets no
  // upper limit, as level 900 shows. Blank remote text counts as no range and stays silent, while
  // text that cannot be read falls back to the open level with one warning.
  struct Case {
    std::string remote;
    bool on;
    int level;
    bool finishedAll;
    bool active;
    int warnings;
  };
  const Case cases[] = {
      {"", true, 15, false, false, 0},
      {"", true, 16, false, true, 0},
      {"", false, 16, false, false, 0},
      {"", true, 16, true, false, 0},
      {R"({"startStage": 30, "endStage": 40})", true, 30, false, false, 0},
      {R"({"startStage": 30, "endStage": 40})", true, 31, false, true, 0},
      {R"({"startStage": 30, "endStage": 40})", true, 40, false, true, 0},
      {R"({"startStage": 30, "endStage": 40})", true, 41, false, false, 0},
      {R"({"startStage": 30, "endStage": 0})", true, 900, false, true, 0},
      {"  \n", true, 16, false, true, 0},
      {"{not a range", true, 16, false, true, 1},
  };
  // A range that does not read falls back as any remote value does: a warning, and no error.
  WarningCount warnings;
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.remote << " at " << entry.level);
    SetCloudRange(entry.remote);
    m_settings->moduleSwitch["DesignQuest"].state = entry.on;
    LocalUser::Current().SetAvailabeStage(entry.level);
    LocalUser::Current().FinishAllStage = entry.finishedAll;
    // A manager of its own instead of Start(): InitData is not called, so no row draws or loads a
    // day.
    DesignQuestManager quest;
    quest.DetectActive();
    EXPECT_EQ(quest.IsActive(), entry.active);
    EXPECT_EQ(warnings.Take(), entry.warnings);
  }
}

TEST_F(DesignQuestManagerTest, APlaceWithoutCandidatesKeepsTheQuestOff) {
  // Two shapes of the same gap: first the third place has an empty list, then the place itself is
  // gone. Either way Start logs one error and the quest stays off.
  m_settings->Record(designQuestConfig).taskDatas[2].levelTask.clear();
  EXPECT_FALSE(Start().IsActive());
  EXPECT_EQ(TakeErrors().size(), 1U);
  m_settings->Record(designQuestConfig).taskDatas.pop_back();
  EXPECT_FALSE(Start().IsActive());
  EXPECT_EQ(TakeErrors().size(), 1U);
}

TEST_F(DesignQuestManagerTest, TheDayOfTheYearDrawsTheSameDifferentTasksForEveryone) {
  Start();
  const std::array<int, 3> today = Drawn();
  EXPECT_EQ(std::set<int>(today.begin(), today.end()).size(), 3U);
  // The stored day has to go first. Otherwise the second Start could read the same tasks back, and
  // their equality would say nothing about the draw.
  m_quest->ClearData();
  EndTheDay();
  // 31 January is day 31 of the year in 2026 and in 2031 alike, so another year and another hour
  // must not change the draw.
  WallClock::Set(DateTime(2031, 1, 31, 23));
  Start();
  EXPECT_EQ(Drawn(), today);
  std::set<std::array<int, 3>> days;
  // Three different numbers from 0 to 2 can come in just six orders, so repeats within 20 days are
  // expected, and the check asks for no more than a second outcome.
  for (int day = 1; day <= 20; ++day) {
    EndTheDay();
    WallClock::Set(DateTime(2026, 3, day, 8));
    Start();
    days.insert(Drawn());
  }
  EXPECT_GT(days.size(), 1U);
}

TEST_F(DesignQuestManagerTest, NoBuildingTaskWhileNothingIsLeftToBuild) {
  const auto drawsBuilding = [this] {
    // The building task is one of three at place 1, so forty seeds give it ample room to turn up.
    // The same forty run again after SetFinishAllArea(true), where it must not appear at all.
    for (int seed = 1; seed <= 40; ++seed) {
      m_quest->RefreshTasks(seed);
      if (m_quest->GetTaskData(1).type == Type::FinishBuilding) {
        return true;
      }
    }
    return false;
  };
  Start();
  EXPECT_TRUE(drawsBuilding());
  LocalUser::Current().SetFinishAllArea(true);
  EXPECT_FALSE(drawsBuilding());
}

TEST_F(DesignQuestManagerTest, TasksAndProgressHoldUntilTheDayEnds) {
  StartWith(0, 2, 1);
  m_quest->TriggerFinishStage();
  m_quest->SetHadReward(2, true);
  // Ten minutes before midnight of the same day, so Start has to read the tasks back and not draw
  // new ones.
  WallClock::Set(DateTime(2026, 1, 31, 23, 50));
  Start();
  EXPECT_EQ(Drawn(), (std::array<int, 3>{0, 2, 1}));
  EXPECT_EQ(m_quest->GetTaskProgressText(0), "1/2");
  // Place 2 has counted nothing towards its pair, so it is the stored reward mark that makes it
  // finished here.
  EXPECT_TRUE(m_quest->IsTaskFinished(2));
  m_quest->InitData();  // A second home entry of the process reads nothing again.
  EXPECT_EQ(m_quest->Task(0).collectedCount, 1);

  EndTheDay();
  Start();
  EXPECT_EQ(m_quest->Task(0).collectedCount, 0);
  EXPECT_FALSE(m_quest->IsTaskFinished(2));
  EXPECT_TRUE(m_countdowns.HasCountDown("startDesignQuest", CountDownType::Local));
}

TEST_F(DesignQuestManagerTest, AStoredTaskPastItsListIsDrawnAnew) {
  StartWith(0, 1, 2);
  // Lists that changed since the task was stored are no fault of the game's: a warning, and no error.
  WarningCount warnings;
  // Each place has three tasks: 3 is the first index past the end, 99 is far beyond it and -5 lies
  // below 0. The count of 7 belongs to the dropped task and must not pass to its successor, so it
  // returns to 0 and the new index is stored in place of the old one.
  for (const int stored : {3, 99, -5}) {
    SCOPED_TRACE(stored);
    DB::SetInt("quest_task_index1", stored);
    DB::SetInt("quest_collect_count1", 7);
    Start();
    EXPECT_GE(m_quest->Task(1).taskNum, 0);
    EXPECT_LT(m_quest->Task(1).taskNum, 3);
    EXPECT_EQ(m_quest->Task(1).collectedCount, 0);
    EXPECT_EQ(DB::GetInt("quest_task_index1"), m_quest->Task(1).taskNum);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(warnings.Take(), 1);
  }
}

TEST_F(DesignQuestManagerTest, AnInactiveQuestDropsItsDay) {
  StartWith(0, 1, 2);
  // Level 10 is below the open level of 15, so the next Start finds the quest off and drops its
  // stored tasks and its countdown.
  LocalUser::Current().SetAvailabeStage(10);
  Start();
  m_countdowns.Update();
  EXPECT_FALSE(DB::HasKey("quest_task_index0"));
  EXPECT_FALSE(m_countdowns.HasCountDown("startDesignQuest", CountDownType::Local));
  // A win reported while the quest is off must not bring a count back into storage.
  m_quest->TriggerFinishStage();
  EXPECT_FALSE(DB::HasKey("quest_collect_count0"));
}

/// The board's hooks, within a level in play.
class DesignQuestLevelTest : public DesignQuestManagerTest {
 protected:
  // Pieces count only during play, so the tests here begin from the playing state.
  DesignQuestLevelTest() { m_level.m_gameFlow = TGameFlow::EGameState_Playing; }

  /// Every place's count after one level that fires the given hooks and ends.
  std::array<int, 3> PlayLevel(const std::function<void(DesignQuestManager&)>& moves, bool won) {
    // The hooks for pieces and pairs fill temporary counts. The reset first drops what a lost
    // level may have left there. At a win, TriggerFinishStage counts the level itself and
    // CollectTaskTarget adds the temporary counts to the stored ones. A lost level skips both
    // calls, so its pieces are gone.
    m_quest->ResetTaskTempTarget();
    moves(*m_quest);
    if (won) {
      m_quest->TriggerFinishStage();
      m_quest->CollectTaskTarget();
    }
    return {m_quest->Task(0).collectedCount, m_quest->Task(1).collectedCount, m_quest->Task(2).collectedCount};
  }

  // Its m_gameFlow decides whether the hooks count a piece.
  GameLogic m_level;
};

TEST_F(DesignQuestLevelTest, PiecesAndPairsCountTowardsTheirTasksAtTheWin) {
  // first and third are task indexes for places 0 and 2. Place 1 always has index 2, three wins,
  // so the middle count is 1 in every row; place 0 with index 0 also counts wins, so its 1 comes
  // from the win too. A red block counts for the red task, but pink and colorless ones do not.
  // Lines match in either direction, so a horizontal one counts for a task that names
  // LineVertical. A fly bomb mixed with a plain bomb fits no pair asked for here.
  struct Case {
    int first;
    int third;
    E element;
    C color;
    E bomb1;
    E bomb2;
    std::array<int, 3> counts;
  };
  // Place 1 wins three levels; the other two vary.
  const Case cases[] = {
      {1, 0, E::Block, C::Red, E::None, E::None, {1, 1, 0}},
      {1, 0, E::Block, C::Pink, E::None, E::None, {0, 1, 0}},
      {1, 0, E::Block, C::None, E::None, E::None, {0, 1, 0}},
      {2, 0, E::LineHorizontal, C::Green, E::None, E::None, {1, 1, 0}},
      {2, 0, E::LineVertical, C::None, E::None, E::None, {1, 1, 0}},
      {2, 0, E::Bomb, C::None, E::None, E::None, {0, 1, 1}},
      {0, 0, E::None, C::None, E::None, E::None, {1, 1, 0}},
      {0, 2, E::None, C::None, E::LineVertical, E::FlyBomb, {1, 1, 1}},
      {0, 2, E::None, C::None, E::FlyBomb, E::LineHorizontal, {1, 1, 1}},
      {0, 2, E::None, C::None, E::FlyBomb, E::Bomb, {1, 1, 0}},
      {0, 1, E::None, C::None, E::Rainbow, E::Rainbow, {1, 1, 1}},
      {0, 1, E::None, C::None, E::Rainbow, E::LineVertical, {1, 1, 0}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.first << " " << entry.third << " " << EnumName(entry.element) << " "
                                    << EnumName(entry.bomb1) << " " << EnumName(entry.bomb2));
    StartWith(entry.first, 2, entry.third);
    const auto moves = [&entry](DesignQuestManager& quest) {
      if (entry.element != E::None) {
        quest.TriggerCollectElement(entry.element, entry.color);
      }
      if (entry.bomb1 != E::None) {
        quest.TriggerMixBomb(entry.bomb1, entry.bomb2);
      }
    };
    EXPECT_EQ(PlayLevel(moves, true), entry.counts);
  }
}

TEST_F(DesignQuestLevelTest, ARainbowAndAnyLineFireTheLinePair) {
  // Index 0 at place 1 asks for a rainbow with LineHorizontal. The mix passes a vertical line, and
  // passes it first, so neither direction nor order may matter.
  StartWith(0, 0, 0);
  const auto vertical = [](DesignQuestManager& quest) { quest.TriggerMixBomb(E::LineVertical, E::Rainbow); };
  EXPECT_EQ(PlayLevel(vertical, true)[1], 1);
}

TEST_F(DesignQuestLevelTest, OnlyAWonLevelInPlayCountsAndATaskStopsAtItsTarget) {
  StartWith(1, 2, 0);
  const auto fiveReds = [](DesignQuestManager& quest) {
    for (int piece = 0; piece < 5; ++piece) {
      quest.TriggerCollectElement(E::Block, C::Red);
    }
  };
  EXPECT_EQ(PlayLevel(fiveReds, false), (std::array<int, 3>{0, 0, 0}));
  m_level.m_gameFlow = TGameFlow::EGameState_EffectTime;
  // Outside play the five pieces are ignored, yet the win still counts: place 1 goes to 1 while
  // place 0 stays at 0.
  EXPECT_EQ(PlayLevel(fiveReds, true), (std::array<int, 3>{0, 1, 0}));
  m_level.m_gameFlow = TGameFlow::EGameState_Playing;
  // Five reds against a target of 3 stop at 3, and the second win brings place 1 to 2.
  EXPECT_EQ(PlayLevel(fiveReds, true), (std::array<int, 3>{3, 2, 0}));
  EXPECT_EQ(m_quest->GetTaskProgressText(0), "3/3");
  EXPECT_EQ(PlayLevel(fiveReds, true), (std::array<int, 3>{3, 3, 0}));
  // A fourth win leaves place 1 at its target of 3.
  EXPECT_EQ(PlayLevel(fiveReds, true), (std::array<int, 3>{3, 3, 0}));
  EXPECT_TRUE(MapPopManager::HasWindow("UIDesignQuest"));
}

TEST_F(DesignQuestManagerTest, TheWidgetFollowsThePlaceThatCameFurthest) {
  // The steps run in order on one manager, so each row depends on those before it and cannot be
  // moved alone. Places are compared by the share of their target, not by the bare count: 1 of 2
  // at place 2 overtakes 1 of 3 at place 0, and 2 of 3 takes the lead back.
  struct Step {
    int place;
    int count;
    int shown;  ///< The widget's place after the step.
  };
  // Targets 3, 3 and 2.
  const Step steps[] = {
      {0, 1, 0},  // Nothing shown yet.
      {1, 1, 0},  // As far, not further.
      {2, 1, 2},  // A half beats a third.
      {0, 2, 0},  // Two thirds beat a half.
      {2, 0, 0},  // A count that falls moves nothing.
      {1, 3, 0},  // A finished task queues the quest window instead.
  };
  StartWith(1, 2, 0);
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.place << " to " << step.count);
    // Setting a count is enough to move the widget and to queue the window; no level has to be
    // played.
    m_quest->SetCurrentCollectCount(step.place, step.count);
    EXPECT_EQ(UIQuestProgress::GetTaskIndex(), step.shown);
  }
  EXPECT_TRUE(MapPopManager::HasWindow("UIDesignQuest"));
}

TEST_F(DesignQuestManagerTest, AFinishedTaskPaysOnceWithItsMarkStored) {
  StartWith(0, 1, 2);
  // One win of the two that place 0 needs, so nothing is ready and the claim below has to be
  // refused.
  m_quest->TriggerFinishStage();
  EXPECT_TRUE(m_quest->CheckTaskFinishIndex().empty());
  EXPECT_FALSE(m_quest->AcceptTaskReward(0));
  m_quest->TriggerFinishStage();
  // A pair has a target of 1, so a count of 1 finishes it.
  m_quest->SetCurrentCollectCount(2, 1);
  EXPECT_EQ(m_quest->CheckTaskFinishIndex(), (std::vector<int>{0, 2}));
  // Whatever the refused early claim has logged is dropped here, so that the two errors at the end
  // stand for the two repeated claims on place 2.
  TakeErrors();

  EXPECT_TRUE(m_quest->AcceptTaskReward(2));
  EXPECT_EQ(MoneyGained(), 30);
  EXPECT_EQ(DB::GetInt("quest_had_reward2"), 1);
  EXPECT_FALSE(m_quest->AcceptTaskReward(2));
  Start();  // The mark outlives a restart between the credit and its showing.
  EXPECT_FALSE(m_quest->AcceptTaskReward(2));
  EXPECT_TRUE(m_quest->AcceptTaskReward(0));
  // A running total: 30 gems from place 2 and 10 from place 0.
  EXPECT_EQ(MoneyGained(), 40);
  EXPECT_TRUE(m_quest->CheckTaskFinishIndex().empty());
  EXPECT_EQ(TakeErrors().size(), 2U);
}

TEST_F(DesignQuestManagerTest, IconsNameTheTask) {
  // The icon follows what the task asks for and not its place: at place 1 a rainbow with a line
  // and a bomb with a rainbow share one icon. The blue block has none, so its name is empty.
  struct Case {
    int place;
    int task;
    const char* icon;
  };
  // Appended at index 3 before Start makes the manager, so that indexes 0 to 2 keep their meaning.
  m_settings->Record(designQuestConfig).taskDatas[0].levelTask.push_back(Collect(4, E::Block, C::Blue));
  m_settings->Record(designQuestConfig).taskDatas[1].levelTask.push_back(Mix(E::Bomb, E::Rainbow));
  const Case cases[] = {
      {0, 0, "quest_icon_4"},  {0, 1, "quest_icon_13"}, {0, 2, "quest_icon_7"}, {0, 3, ""},
      {1, 0, "quest_icon_3"},  {1, 1, "quest_icon_1"},  {1, 3, "quest_icon_3"}, {2, 0, "quest_icon_8"},
      {2, 1, "quest_icon_14"}, {2, 2, "quest_icon_2"},
  };
  Start();
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.place << " " << entry.task);
    m_quest->SetCurrentTaskIndex(entry.place, entry.task);
    EXPECT_EQ(m_quest->GetTaskIcon(entry.place), entry.icon);
  }
  EXPECT_EQ(DesignQuestManager::GetElementName(E::Block, C::Blue), "");
}

}  // namespace
}  // namespace lh
