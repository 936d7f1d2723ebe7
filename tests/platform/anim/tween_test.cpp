/*
 * Checks tweens on one node by stepping frames at 60 per second and reading its transform.
 * Callbacks append letters to a shared string, so one comparison shows which of them ran and in
 * what order. A tween does nothing until Play, and it takes its start value when its delay is
 * over.
 */
#include "platform/anim/tween.h"

#include "platform/scene/node.h"
#include "support/engine_test.h"

namespace lh {
namespace {

class TweenTest : public EngineTest {
 protected:
  Tween Slide(float to, float seconds) { return Tween::MoveX(node, to, seconds).With(Ease::Linear); }
  Action Note(char mark) {
    return [this, mark] { notes += mark; };
  }
  float X() const { return node->LocalPosition().x; }

  Ref<Node> node = Node::Create("Target");
  std::string notes;
};

TEST_F(TweenTest, WaitsForPlayAndItsDelayBeforeReadingTheStart) {
  const Tween tween = Slide(10, 0.5f).Delay(0.5f).OnStart(Note('s')).OnComplete(Note('c'));
  RunFrames(100);
  tween.Play();
  // The delay lasts 30 frames, so after 29 the node can still be moved and the tween starts from
  // 4. Sixteen frames later it is 15 of 30 frames in, at 4 + 6 / 2 = 7.
  RunFrames(29);
  EXPECT_EQ(notes, "");
  node->SetLocalPosition({4, 0, 0});
  RunFrames(16);
  EXPECT_NEAR(X(), 7, 1e-3);
  tween.Pause();
  RunFrames(50);
  // A second Play neither restarts nor speeds up the tween: 14 frames leave it one short of its
  // end.
  tween.Play().Play();
  RunFrames(14);
  EXPECT_EQ(notes, "s");
  RunFrames(1);
  EXPECT_EQ(notes, "sc");
  EXPECT_EQ(X(), 10);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, EndsWithOrWithoutCompleting) {
  // Kill skips the completion, and an endless tween has no end to complete. Completing the delayed
  // one runs its start and its completion at once. Two ping-pong passes end where they began, so X
  // stays 7.
  Slide(5, 1).OnComplete(Note('k')).Play().Kill();
  Slide(6, 1).Loops(Tween::kEndless).OnComplete(Note('e')).Play().Complete();
  Slide(7, 1).Delay(3).OnStart(Note('s')).OnComplete(Note('c')).Play().Complete();
  Slide(9, 1).Loops(2, Tween::Repeat::PingPong).Complete();
  RunSeconds(5);
  EXPECT_EQ(notes, "sc");
  EXPECT_EQ(X(), 7);
}

TEST_F(TweenTest, SurvivesWhatCallbacksDo) {
  Tween first;
  Tween second;
  // The callback kills a tween due in the same frame and replaces the very handle it was called
  // from; the new tween then completes itself as it starts.
  first = Slide(1, 0).OnComplete([&] {
    second.Kill();
    first = Slide(2, 1).OnStart([&] { first.Complete(); }).OnComplete(Note('a')).Play();
  });
  first.Play();
  second = Slide(9, 0).OnComplete(Note('x')).Play();
  RunFrames(2);
  EXPECT_EQ(X(), 2);

  // The throwing callback is reported once, not on each frame, and the tween still completes.
  Slide(3, 0.1f).OnUpdate([] { throw std::runtime_error("oops"); }).OnComplete(Note('b')).Play();
  RunSeconds(1);
  EXPECT_EQ(TakeErrors().size(), 1u);

  // Once the node is gone, its tweens end without their completion, even one played afterwards
  // inside a sequence.
  Slide(4, 0).OnStart([this] { node->DestroyNow(); }).OnComplete(Note('x')).Play();
  const Tween orphan = Tween::Sequence().Then(Slide(5, 1)).OnComplete(Note('x')).Play();
  RunSeconds(2);
  EXPECT_EQ(notes, "ab");
  EXPECT_FALSE(orphan.IsActive());
}

TEST_F(TweenTest, SequencesChainJoinAndLoop) {
  Tween::Sequence()
      .Then(Slide(10, 1).OnComplete(Note('1')))
      .Alongside(Tween::MoveY(node, 8, 0.5f))
      .Wait(1)
      .Then(Slide(30, 1).OnComplete(Note('2')))
      .Loops(2)
      .OnComplete(Note('c'))
      .Play();
  // One pass takes 180 frames, sampled at 30, 90 and 150: halfway to 10, during the wait, and
  // halfway from 10 to 30. The second pass starts from 0 again, not from 30.
  for (const float expected : {5, 10, 20, 5, 10, 20}) {
    RunFrames(30);
    EXPECT_NEAR(X(), expected, 1e-3);
    EXPECT_NEAR(node->LocalPosition().y, 8, 1e-3);
    RunFrames(30);
  }
  EXPECT_EQ(notes, "1212c");
  EXPECT_EQ(X(), 30);
}

TEST_F(TweenTest, WalksPathsAtAnEvenPaceAndTurnsTheShortWay) {
  Tween::Follow(node, {{1, 0, 0}, {1, 9, 0}}, 1, Tween::PathShape::Straight).With(Ease::Linear).Play();
  Tween::Rotate(node, {0, 0, 340}, 1).With(Ease::Linear).Play();
  RunFrames(30);
  // The path from the origin is 1 + 9 = 10 long, so half the time covers 5: one across and four
  // up. Turning to 340 goes back by 20 degrees, which is 350 at the middle.
  EXPECT_NEAR(glm::distance(node->LocalPosition(), Vec3(1, 4, 0)), 0, 1e-3);
  EXPECT_NEAR(node->WorldAngles().z, 350, 1e-2);
  RunFrames(30);
  Tween::Follow(node, {{6, 14, 0}, {11, 9, 0}}, 1, Tween::PathShape::Smooth).With(Ease::Linear).Play();
  RunFrames(15);
  // On the straight line to the first point y - 9 equals x - 1, so a surplus shows the curve.
  EXPECT_GT(node->LocalPosition().y - 9, X() - 1 + 0.3f) << "bulges beyond the straight line";
  RunFrames(45);
  EXPECT_EQ(node->LocalPosition(), Vec3(11, 9, 0));
}

TEST_F(TweenTest, ShakeAndPunchSwingBothWaysAndComeHome) {
  node->SetLocalPosition({100, 5, 0});
  // Both tweens start from the same place, so the first must bring the node back exactly before
  // the second runs.
  for (const Tween& tween :
       {Tween::Shake(node, Tween::Pose::Position, {10, 0, 0}, 1, {.vibrations = 5, .randomness = 20}),
        Tween::Punch(node, Tween::Pose::Position, {10, 0, 0}, 1, {.vibrations = 5})}) {
    std::vector<float> seen;
    tween.OnUpdate([&] { seen.push_back(X()); }).Play();
    RunFrames(60);
    EXPECT_NEAR(std::ranges::max(seen), 110, 0.1);
    EXPECT_LT(std::ranges::min(seen), 96);
    EXPECT_EQ(node->LocalPosition(), Vec3(100, 5, 0));
  }
}

}  // namespace
}  // namespace lh
