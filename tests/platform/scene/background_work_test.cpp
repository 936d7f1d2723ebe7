/*
 * Checks when the results of background work reach the frame loop under its two ways of pacing.
 * The tests start work through one fixture helper, run frames, and look at the values and frame
 * numbers that the callbacks left behind. On the fixed step a frame holds until earlier work is
 * done; on the real clock frames pass and results queue up.
 */
#include "platform/scene/background_work.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/engine.h"
#include "platform/scene/time.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Clock = std::chrono::steady_clock;

/// A value and the frame it was handed over in.
struct Handed {
  int value;
  int64_t frame;
  bool operator==(const Handed&) const = default;
};

class BackgroundWorkTest : public EngineTest {
 protected:
  void StartNoting(std::function<int()> work) {
    BackgroundWork::Start<int>(std::move(work), [this](int value) { m_handed.push_back({value, Time::FrameCount()}); });
  }

  std::vector<Handed> m_handed;
};

TEST_F(BackgroundWorkTest, OnAFixedStepEachResultComesInTheFrameAfterItsWorkStartedHoweverLongItTakes) {
  RunFrames(3);
  StartNoting([] {
    std::this_thread::sleep_for(200ms);
    return 1;
  });
  // Work that throws hands nothing over: its message goes to the error log, and the result after
  // it still arrives.
  StartNoting([]() -> int { throw std::runtime_error("unreadable"); });
  StartNoting([] { return 3; });
  EXPECT_THAT(m_handed, IsEmpty()) << "never inside the call";
  EXPECT_TRUE(BackgroundWork::IsUnderWay());

  RunFrames(1);
  // Three frames ran before the work started, so both results carry 4, in starting order although
  // the first slept for 200 ms.
  EXPECT_THAT(m_handed, ElementsAre(Handed{1, 4}, Handed{3, 4}));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("unreadable")));
  EXPECT_FALSE(BackgroundWork::IsUnderWay());
}

TEST_F(BackgroundWorkTest, OnTheRealClockNoFrameWaitsAndResultsKeepTheirOrder) {
  BackgroundWork::SetPacedByRealTime(true);
  std::atomic<bool> released = false;
  StartNoting([&] {
    while (!released) {
      std::this_thread::sleep_for(1ms);
    }
    return 1;
  });
  StartNoting([] { return 2; });
  // The flag is still false here, so a frame that waited for the work would never return.
  for (int frame = 0; frame < 10; ++frame) {
    const Clock::time_point start = Clock::now();
    RunFrames(1);
    EXPECT_LT(Clock::now() - start, 50ms);
  }
  EXPECT_THAT(m_handed, IsEmpty()) << "the second waits for the first";

  released = true;
  const Clock::time_point released_at = Clock::now();
  // The time limit turns a lost result into a failed assertion instead of an endless loop.
  while (m_handed.size() < 2 && Clock::now() - released_at < 5s) {
    RunFrames(1);
  }
  ASSERT_EQ(m_handed.size(), 2u);
  EXPECT_EQ(m_handed[0].value, 1);
  EXPECT_EQ(m_handed[1].value, 2);
}

TEST_F(BackgroundWorkTest, WhatIsClearedIsNeverHandedOver) {
  StartNoting([] { return 1; });
  BackgroundWork::Clear();
  RunFrames(2);
  EXPECT_THAT(m_handed, IsEmpty());
  EXPECT_FALSE(BackgroundWork::IsUnderWay());
}

}  // namespace
}  // namespace lh
