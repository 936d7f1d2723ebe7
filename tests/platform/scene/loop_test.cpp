/*
 * Runs routines, posted calls, time and pause reports through counted frames and compares what was
 * noted with exact numbers. The routines write into a vector shared by pointer, so its contents
 * show when they went on, and its use count whether they were freed.
 */
#include "platform/scene/loop.h"

#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Frames = std::shared_ptr<std::vector<int64_t>>;

Routine NoteAfter(Frames frames, Wait wait) {
  co_await wait;
  frames->push_back(Time::FrameCount());
}

Routine Fail() {
  co_await Wait::NextFrame();
  throw std::runtime_error("broken");
}

Routine Story(Frames frames) {
  frames->push_back(Time::FrameCount());
  co_await NoteAfter(frames, Wait::NextFrame());
  co_await NoteAfter(frames, Wait::Seconds(0.5f));
  co_await Fail();
  frames->push_back(-1);
}

Routine DestroyOwner(Frames frames, Ref<Node> owner) {
  co_await Wait::NextFrame();
  owner->DestroyNow();
  co_await NoteAfter(frames, Wait::NextFrame());
}

struct LoopTest : EngineTest {
  Frames frames = std::make_shared<std::vector<int64_t>>();
};

TEST_F(LoopTest, RoutinesWaitForFramesSecondsAndEachOther) {
  const Ref<RunningRoutine> story = Routines::Start({}, Story(frames));
  Routines::Start({}, NoteAfter(frames, Wait::For(story)));
  RunSeconds(1);

  // Story notes 0 inside Start, 1 after a frame and 31 after half a second, which is 30 frames.
  // Fail throws in frame 32, which ends the story and wakes the routine waiting for it in that
  // same frame.
  EXPECT_THAT(*frames, ElementsAre(0, 1, 31, 32));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
  EXPECT_FALSE(story);
}

TEST_F(LoopTest, RoutinesDieWithTheirOwnerAndFreeWhatTheyHold) {
  const Ref<Node> owner = Node::Create("Owner");
  Routines::Start(owner, DestroyOwner(frames, owner));
  Routines::Start(owner, NoteAfter(frames, Wait::NextFrame()));
  RunFrames(3);

  EXPECT_THAT(*frames, ElementsAre());
  // Just the fixture's own pointer is left, so the destroyed routines have given up theirs, the
  // one that destroyed its owner included.
  EXPECT_EQ(frames.use_count(), 1);
}

TEST_F(LoopTest, GameTimeIsScaledAndCappedButRealTimeIsNot) {
  Time::SetScale(3);
  Engine::RunFrame(10);

  // Ten seconds at scale 3 would be 30 of game time; the cap leaves 1.
  EXPECT_FLOAT_EQ(Time::Now(), 1);
  EXPECT_FLOAT_EQ(Time::Real(), 10);
}

TEST_F(LoopTest, WhatIsPostedInAPostWaitsForTheNextFrame) {
  Loop::Post([this] { Loop::Post([this] { frames->push_back(Time::FrameCount()); }); });
  RunFrames(3);

  EXPECT_THAT(*frames, ElementsAre(2));
}

TEST_F(LoopTest, PauseIsReportedOnceAtTheStartAndThenOnChanges) {
  std::vector<bool> reports;
  Loop::OnPause().Add([&reports](bool paused) { reports.push_back(paused); });
  RunFrames(2);
  Loop::SetPaused(true);
  Loop::SetPaused(true);
  Loop::SetPaused(false);

  EXPECT_THAT(reports, ElementsAre(false, true, false));
}

}  // namespace
}  // namespace lh
