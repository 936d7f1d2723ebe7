/*
 * Tests the game's timekeeping on clocks moved by hand: delayed calls, countdowns kept in prefs,
 * the daily gate and the return of lives. A restart is imitated by raising the quit signal,
 * dropping the countdown manager and loading a new one. Lives rest on that manager, so each step
 * updates the countdowns before the lives. Text helpers and the slots for windows at the end of a
 * game are checked last.
 */
#include "framework/ui/ui_window.h"
#include "platform/core/wall_clock.h"
#include "platform/scene/loop.h"
#include "platform/store/prefs.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/heart_manager.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/game_pop_manager.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"
#include "shell/time/per_day_logic_manager.h"
#include "shell/time/string_helper.h"
#include "shell/time/timer.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr CountDownType kLocal = CountDownType::Local;

struct TimerTest : EngineTest {
  Action Note(int number) {
    return [this, number] { calls.push_back(number); };
  }

  // Moves the time first and then runs what has come due, so one large tick can bring many calls
  // due in a single pass.
  static void Tick(float seconds) {
    Timer::Advance(seconds);
    Timer::Update();
  }

  std::vector<int> calls;
};

TEST_F(TimerTest, DueCallsRunInTheOrderTheyWereAdded) {
  Timer::AddDelayFunc(2, Note(1));
  // In the tick that runs this call, the delay of 0 and the condition that holds still run, in
  // that order although they were added the other way round; the delay of 0.001 waits for the next
  // tick.
  Timer::AddDelayFunc(1, [this] {
    Timer::AddDelayFunc(0.001f, Note(4));
    Timer::AddDelayFunc([] { return true; }, Note(3));
    Timer::AddDelayFunc(0, Note(2));
  });
  Tick(1);
  // The one-second call has not run at exactly one second either: if it had, number 4 would have
  // come due in the next tick and not the one after.
  EXPECT_THAT(calls, ElementsAre());
  Tick(5);
  EXPECT_THAT(calls, ElementsAre(1, 2, 3));
  Tick(1);
  EXPECT_THAT(calls, ElementsAre(1, 2, 3, 4));
}

TEST_F(TimerTest, ACallThatThrowsIsDroppedAndNothingRunsTwice) {
  Timer::AddDelayFunc(1, Note(1));
  // The exception is reported, does not stop the call after it, and does not bring any of the
  // three back in the second tick.
  Timer::AddDelayFunc(1, [] { throw std::runtime_error("broken"); });
  Timer::AddDelayFunc(1, Note(2));
  Tick(2);
  Tick(2);

  EXPECT_THAT(calls, ElementsAre(1, 2));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(TimerTest, ClearingFromInsideACallEndsThePass) {
  // The list is emptied while it is being walked, so the call behind this one must run neither in
  // this pass nor later.
  Timer::AddDelayFunc(1, &Timer::ClearDelayTask);
  Timer::AddDelayFunc(1, Note(1));
  Tick(2);
  Tick(2);

  EXPECT_THAT(calls, ElementsAre());
}

class CountDownTest : public EngineTest {
 protected:
  CountDownTest() {
    WallClock::Set(DateTime(2026, 1, 31, 9));
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
  }

  /// As the game starts, that long after it was last closed.
  void Start(int seconds_later = 0) {
    // The signal goes out while the old manager still exists, and that manager is gone before the
    // clock moves. The new one can therefore know the countdowns only from what was stored.
    Loop::OnQuit().Raise();
    manager.reset();
    WallClock::Advance(TimeSpan::FromSeconds(seconds_later));
    manager = std::make_unique<CountDownManager>();
    manager->Load();
    manager->Update();
  }

  void Pass(double seconds) {
    WallClock::Advance(TimeSpan::FromSeconds(seconds));
    manager->Update();
  }

  std::unique_ptr<CountDownManager> manager;
};

TEST_F(CountDownTest, RunsOnWhileTheGameIsClosedAndCompletesOnce) {
  Start();
  manager->StartCountDown("Gift", 60, kLocal);
  // Starting the same name again replaces the 60 seconds. Three days and an hour are 73 hours, and
  // five seconds of closed time leave 72:59:55, with hours not carried into days.
  manager->StartCountDown("Gift", 3 * 86400 + 3600, kLocal);
  EXPECT_THROW(manager->StartCountDown("a_b", 1, kLocal), std::invalid_argument);

  Start(5);
  int completions = 0;
  manager->OnComplete("Gift", kLocal, [&completions] { ++completions; });
  EXPECT_EQ(manager->GetCountDownStr("Gift", kLocal, false), "72:59:55");
  // One jump past the end completes the countdown; the extra second checks that it does not
  // complete again. From then on the value is TimeSpan::Min(), which is written as zeros.
  Pass(4 * 86400);
  Pass(1);

  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager->GetCountDownValue("Gift", kLocal), TimeSpan::Min());
  EXPECT_EQ(manager->GetCountDownStr("Gift", kLocal, true), "00:00:00");
}

TEST_F(CountDownTest, LoadsWhatIsReadableOfADamagedRecord) {
  Prefs::SetString("CountDownString", "rubbish");
  Start();
  EXPECT_TRUE(manager->StartCountDown("Works", 1, kLocal));
  // Dropped before the new record is written, so that nothing it might store at the quit in Start
  // can replace that record.
  manager.reset();

  const int64_t in_a_minute = WallClock::Now().AddMinutes(1).Ticks();
  // The second A is a duplicate and loses to the first, which keeps its minute. B has a list for
  // an end time, and C has a type of 9 and no end time.
  Prefs::SetString("CountDownString", fmt::format(R"({{"values": [{{"key": "A", "endTime": {}, "type": 0}},
      {{"key": "A", "endTime": 1, "type": 0}}, {{"key": "B", "endTime": []}}, {{"key": "C", "type": 9}}]}})",
                                                  in_a_minute));
  Start();

  EXPECT_EQ(manager->GetCountDownStr("A", kLocal, true), "00:01:00");
  // Counts all errors since the test began, those of the first unreadable record included.
  EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST_F(CountDownTest, ADailyGateOpensAtMidnightOnlyAndSurvivesRubbish) {
  Prefs::SetString("PerDayItems", "{\"keys\": 3");
  EXPECT_FALSE(PerDayLogicManager::IsTodayExcuted("Ads"));
  PerDayLogicManager::SetTodayExcute("Ads");

  WallClock::Advance(TimeSpan::FromDays(-1));
  EXPECT_TRUE(PerDayLogicManager::IsTodayExcuted("Ads"));
  // Setting the clock back a day must not open the gate. From 09:00 on the day before, 86400
  // seconds and the 54000 left until midnight, less one, lead to 23:59:59 of the day the gate was
  // closed; one more second opens it.
  WallClock::Advance(TimeSpan::FromSeconds(86400 + CountDownManager::TodayTimeRemainingSecond() - 1));
  EXPECT_TRUE(PerDayLogicManager::IsTodayExcuted("Ads"));
  WallClock::Advance(TimeSpan::FromSeconds(1));
  EXPECT_FALSE(PerDayLogicManager::IsTodayExcuted("Ads"));
}

class HeartTest : public CountDownTest {
 protected:
  void StartWithLives(int seconds_later = 0) {
    Start(seconds_later);
    HeartManager::LoadHeart();
    // Moves no time, but lets the time spent closed take effect on the lives.
    Play(0);
  }

  void Play(double seconds) {
    Pass(seconds);
    HeartManager::Update();
  }
};

TEST_F(HeartTest, LivesComeBackOneAnIntervalWhileOpenOrClosed) {
  StartWithLives();
  HeartManager::AddHeart(-4, "Use");
  // Five less four leaves one, and a life takes 1800 seconds, so 1801 give back one and start a
  // full interval.
  Play(1801);
  EXPECT_EQ(HeartManager::GetHeartCount(), 2);
  EXPECT_EQ(HeartManager::GetHeartTimeStr(), "00:30:00");

  // 2000 seconds closed are one life and 200 seconds of the next, which leaves 1600, or 26:40.
  StartWithLives(2000);
  EXPECT_EQ(HeartManager::GetHeartCount(), 3);
  EXPECT_EQ(HeartManager::GetHeartTimeStr(), "00:26:40");

  // Three and seven stop at the maximum of five, and with no life missing there is nothing to
  // count down.
  HeartManager::AddHeart(7, "Money");
  Play(0);
  EXPECT_EQ(HeartManager::GetHeartCount(), 5);
  EXPECT_EQ(HeartManager::GetHeartTimeStr(), "00:00:00");
}

TEST_F(HeartTest, ARefillThatOutlastsARestartStillGivesItsLife) {
  StartWithLives();
  // Taking nine from five stops at zero. The 100 seconds closed and 1701 open make 1801, just
  // enough for one life.
  HeartManager::AddHeart(-9, "Use");
  StartWithLives(100);
  EXPECT_FALSE(HeartManager::CanUseHeart());

  Play(1701);
  EXPECT_EQ(HeartManager::GetHeartCount(), 1);
}

TEST_F(HeartTest, UnlimitedLivesCostNothingButAWinStillGivesOne) {
  StartWithLives();
  HeartManager::AddHeart(-2, "Use");
  manager->StartCountDown("FreeHeartStart", 600, kLocal);
  // Five less two is three; entering costs nothing while the free countdown runs, and leaving with
  // a win adds one.
  HeartManager::EnterStageUseHeart();
  HeartManager::ExitStageRecoverHeart();

  EXPECT_EQ(HeartManager::GetHeartCount(), 4);
}

TEST_F(HeartTest, ARemoteIntervalOfZeroIsIgnored) {
  CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
  Prefs::SetInt(std::string(FireBaseFlag::Tag) + "HeartRecoverCD", 0);
  StartWithLives();
  HeartManager::UseHeart();
  StartWithLives(60);

  // One life used and 60 seconds gone leave 29 minutes of the usual 30, so the stored zero had no
  // effect.
  EXPECT_EQ(HeartManager::GetHeartTimeStr(), "00:29:00");
}

TEST(StringHelper, WritesTimesNumbersAndNames) {
  // Hours run past 99, the short form drops the hour of 3725 seconds, and a negative time becomes
  // zero. A limit of 6 counts letters, not bytes: seven letters pass whole, while eight are cut to
  // six and dots.
  const std::pair<std::string, std::string> cases[] = {
      {StringHelper::GetTimeCountDownString(TimeSpan::FromSeconds(360'000)), "100:00:00"},
      {StringHelper::GetTimeCountDownString(3725, false), "02:05"},
      {StringHelper::GetTimeCountDownString(-60, true), "00:00:00"},
      {StringHelper::GetChineseNumber(10), "十"},
      {StringHelper::GetChineseNumber(45), "四十五"},
      {StringHelper::GetChineseNumber(105), "一百零五"},
      {StringHelper::GetChineseNumber(110), "一百一十"},
      {StringHelper::GetChineseNumber(200), "二百"},
      {StringHelper::GetSubString("Надежда", 6), "Надежда"},
      {StringHelper::GetSubString("Вероника", 6), "Верони..."},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(text, expected);
  }
}

TEST(StringHelper, ReadsAListOfNumbersWhollyOrNotAtAll) {
  // Commas and bars both separate, empty parts are skipped and unused places stay 0. One
  // unreadable part, or more numbers than places, turns the whole result to zeros.
  EXPECT_THAT(StringHelper::TransStringToIntArray("1,,2|3", 4), ElementsAre(1, 2, 3, 0));
  EXPECT_THAT(StringHelper::TransStringToIntArray("1,x", 2), ElementsAre(0, 0));
  EXPECT_THAT(StringHelper::TransStringToIntArray("1,2,3", 2), ElementsAre(0, 0));
}

using GamePopTest = EngineTest;

TEST_F(GamePopTest, AWindowTakesTheNextFreeSlotButNeverTwo) {
  UIWindow first;
  UIWindow second;
  UIWindow third;

  EXPECT_TRUE(GamePopManager::SetPopWindowOnGameEnd(&first, 13));
  // A window that already holds a slot is refused another, even a free one.
  EXPECT_FALSE(GamePopManager::SetPopWindowOnGameEnd(&first, 0));
  EXPECT_TRUE(GamePopManager::SetPopWindowOnGameEnd(&second, 13));
  // The second window moved from 13 to 14, so the third finds both taken and is refused, until
  // removing the first frees 13.
  EXPECT_FALSE(GamePopManager::SetPopWindowOnGameEnd(&third, 13));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("again!15")));
  EXPECT_TRUE(GamePopManager::RemoveWindow(&first));
  EXPECT_TRUE(GamePopManager::SetPopWindowOnGameEnd(&third, 13));
}

}  // namespace
}  // namespace lh
