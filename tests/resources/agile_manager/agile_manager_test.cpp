/*
 * Checks the manager as a whole: its layer of reusable copies, its sorting orders, and the timing
 * of delays, timed actions, StopAll and groups. A test chains settings on a builder, calls Play
 * and then lets time pass, while callbacks leave texts in m_notes whose order and number are
 * compared. Errors raised during a run are collected in the log instead of reaching the test.
 */
#include <stdexcept>

#include "resources/agile_manager/flight_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using AgileManagerTest = FlightTest;

TEST(AgileAngleTest, TurnsAnUprightPictureTowardsItsTarget) {
  // The offset leads from the target to the picture, so a picture straight below its target needs
  // no turn. The angles equal atan2(y, x) in degrees plus 90: (-3, -3) gives -135 + 90 = -45, so
  // results are not confined to 0 to 360. Depth does not count, and an offset without x and y
  // gives 90.
  const std::pair<DVec3, float> cases[] = {{{0, 1, 0}, 180},  {{1, 0, 0}, 90}, {{0, -1, 0}, 0},
                                           {{-1, 0, 0}, 270}, {{0, 0, 5}, 90}, {{-3, -3, 0}, -45}};
  const DVec3 target(100000, 100000, 0);
  for (const auto& [offset, angle] : cases) {
    EXPECT_NEAR(AgileManager::angle_360(target + offset, target), angle, 1e-3);
  }
}

TEST_F(AgileManagerTest, OneLayerHoldsTheTemplatesAndThePreloadedCopies) {
  AgileManager::Init();
  ASSERT_EQ(Scene::Find("Agile")->ChildCount(), 1);
  const Ref<Node> layer = Scene::Find("Agile/TweenAnimationPanel");
  AgileManager::PreloadAgileObjects();
  EXPECT_EQ(layer->ChildCount(), 12);
  AgileManager::Mode1(kBump).Image("kit_coin").Play();
  // Playing takes one of the preloaded copies, so the layer does not grow.
  EXPECT_EQ(layer->ChildCount(), 12);
}

TEST_F(AgileManagerTest, OrdersRiseWithinABandAndStartOverAfterAQuietSecond) {
  RunSeconds(1.1f);
  EXPECT_EQ(AgileManager::GetDefaultAgileOrder(AgileOrder::Middle), 1000);
  // A pause of 0.9 s is too short to start over, so counting goes on from 1000. No time passes
  // inside the loop.
  RunSeconds(0.9f);
  for (int expected = 1001; expected <= 2000; ++expected) {
    ASSERT_EQ(AgileManager::GetDefaultAgileOrder(AgileOrder::Middle), expected);
  }
  // After 2000 the band wraps to 1001, not 1000; its first number is given out only after a quiet
  // second.
  EXPECT_EQ(AgileManager::GetDefaultAgileOrder(AgileOrder::Middle), 1001);
  // The first request for this band already gets 2001, because the quiet second is measured across
  // the bands.
  EXPECT_EQ(AgileManager::GetDefaultAgileOrder(AgileOrder::Top), 2001);
  RunSeconds(1.1f);
  EXPECT_EQ(AgileManager::GetDefaultAgileOrder(AgileOrder::Top), 2000);
}

TEST_F(AgileManagerTest, ADelayCountsFromWhenTheBuilderWasHandedOut) {
  // The delay runs from this call: 0.2 s pass before Play, so the start is due 0.3 s after it. The
  // checks lie at 0.45 s and 0.55 s. The time scale stretches the animation but not the delay,
  // which makes the duration 0.5 + 1.54 = 2.04 s.
  BaseMode& run = AgileManager::Mode1(kCollect).Image("kit_coin").Delay(0.5f).SetTimeScale(2).OnStart(Note("start"));
  RunSeconds(0.2f);
  run.MoveFromTo(kBoardCell, kBoardCell).Play();
  EXPECT_NEAR(run.GetDuration(), 0.5f + 0.77f * 2, 1e-4);
  RunSeconds(0.25f);
  EXPECT_THAT(m_notes, IsEmpty());
  RunSeconds(0.1f);
  EXPECT_THAT(m_notes, ElementsAre("start"));
}

TEST_F(AgileManagerTest, TimedActionsFollowTheTimeScaleAndWaitForTheirCondition) {
  const Ref<Node> icon = Node::Create("Icon");
  Ref<Node> given;
  bool isReady = false;
  AgileManager::Mode2(kBump, icon)
      .SetTimeScale(2)
      .TimeAction(0.1f, Note("held"), [&] { return isReady; })
      .TimeAction(0.2f, Keep(given))
      .Play();
  // At time scale 2 the action set for 0.2 s is due at 0.4 s, so it has not run yet.
  RunSeconds(0.35f);
  EXPECT_FALSE(given);
  RunSeconds(1);
  EXPECT_EQ(given, icon);
  EXPECT_THAT(m_notes, IsEmpty());
  // The run itself was over after 0.6 s. The held action is still waiting and runs once its
  // condition turns true.
  isReady = true;
  RunFrames(3);
  EXPECT_THAT(m_notes, ElementsAre("held"));
}

TEST_F(AgileManagerTest, WhatThrowsIsLoggedOnceAndHoldsNothingUp) {
  // Without a delay, Play itself throws for an unknown name. Here the search fails when the
  // delayed start comes, where there is no caller to catch it, so it is logged.
  AgileManager::Mode1("nowhere").Delay(0.1f).Play();
  AgileManager::Mode1(kBump)
      .Image("kit_coin")
      .Delay(0.1f)
      .TimeAction(0, [](Ref<Node>) { throw std::runtime_error("bad action"); })
      .TimeAction(0, Note("never"), []() -> bool { throw std::runtime_error("bad condition"); })
      .TimeAction(0, Note("good"))
      .Play();
  RunSeconds(1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AgileObject nowhere not found"), HasSubstr("bad action"),
                                        HasSubstr("bad condition")));
  EXPECT_THAT(m_notes, ElementsAre("good"));
}

TEST_F(AgileManagerTest, StopAllFromATimedActionCompletesWhatPlaysAndDropsWhatWaits) {
  Ref<Node> twoSteps;
  AgileManager::Mode1(kBump).Image("kit_coin").Delay(0.5f).OnStart(Note("waiting")).Play();
  AgileManager::Mode1(kCollect).Image("kit_coin").MoveFromTo(kBoardCell, DVec3(0)).OnStart(Keep(twoSteps)).Play();
  AgileManager::Mode1(kBump)
      .Image("kit_coin")
      .TimeAction(0.1f, [](Ref<Node>) { AgileManager::StopAll(); })
      .TimeAction(0.1f, Note("timed"))
      .OnAllComplete(Note("completed"))
      .Play();
  RunSeconds(0.15f);
  // StopAll is called from inside a run it has to end. That run still reports its completion, but
  // its second action, due at the same moment, is dropped, and the delayed run never starts.
  EXPECT_FALSE(AgileManager::IsPlaying());
  RunSeconds(1);
  EXPECT_THAT(m_notes, ElementsAre("completed"));
  EXPECT_EQ(twoSteps->LocalScale(), Vec3(0)) << "left hanging in the air";
}

TEST_F(AgileManagerTest, AGroupSpacesItsStartsAndReportsItsFirstCompletionOnly) {
  const auto note = [this](std::string what) {
    return [this, what](const ModeGroup::GroupEventArgs& event) {
      m_notes.push_back(what + std::to_string(event.index) + (event.obj ? event.obj->Name() : "") +
                        (event.IsOmega ? "!" : ""));
    };
  };
  ModeGroup& first = AgileManager::Mode2s(kBump, {Node::Create("A"), Node::Create("B"), Node::Create("C")});
  first.DelySapce(0.2f).OnStart(note("start")).OnComplete(note("done")).Play();
  // The starts are due at 0, 0.2 and 0.4 s and a run lasts 0.3 s, so at 0.37 s A is done and C has
  // not started.
  RunSeconds(0.37f);
  EXPECT_THAT(m_notes, ElementsAre("start0A", "start1B", "done0A"));

  // The runs that are left must not report to the group's next user.
  m_notes.clear();
  ModeGroup& second = AgileManager::Mode2s(kBump, {Node::Create("D")});
  EXPECT_EQ(&second, &first);
  // Time scale 3 stretches D to 0.9 s, so B and C end before it and would be heard first if they
  // reported here. C's start is still told to the first callback. The exclamation mark stands for
  // the last member of a group.
  second.SetTimeScale(3).OnComplete(note("again")).Play();
  RunSeconds(1.5f);
  EXPECT_THAT(m_notes, ElementsAre("start2C!", "again0D!"));

  m_notes.clear();
  AgileManager::Mode1s(kFly, 2).MoveTo(kBoardCell).OnStart(note("start")).OnComplete(note("done")).Play();
  RunSeconds(1);
  EXPECT_THAT(m_notes, ElementsAre("start0", "start1!", "done0"));
  // Bare copies show nothing on their way, which the content is told.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("draws nothing"), HasSubstr("draws nothing")));
}

}  // namespace
}  // namespace lh
