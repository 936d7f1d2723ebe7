/*
 * Plays small scripted animations on one UIAgileObject and checks where its node ends up, which
 * callbacks are heard and what is logged. The fixture defines the animations by name, and a test
 * may edit a step's data before playing it. Play only starts a run; tweens, callbacks and triggers
 * advance while the test runs frames or seconds. GetPlayingAgileCount is shared by the players, so
 * it shows whether a refused, stopped or destroyed run left something registered.
 */
#include "platform/anim/clip_player.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/ui/image.h"
#include "platform/ui/opacity_group.h"
#include "resources/agile/agile_test.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/effects/effect_manager.h"

namespace lh {
namespace {

using AnimState = UIAgileObject::AnimState;
using testing::ElementsAre;
using testing::HasSubstr;

// In the script, "then" opens a following step and "and" adds a tween to the same step. Moves are
// offsets: "stairs" climbs 1, 10 and 100, so the final height tells which steps ran, 111 for all
// three and 101 without the second.
class AgilePlayer : public AgileTest {
 protected:
  AgilePlayer() {
    Define(R"(
right  move to=10,0 time=0.1
stairs move to=0,1 time=0.1
  then move to=0,10 time=0.1
  then move to=0,100 time=0.1
uneven move to=10,0 time=0.1
  and fade-out time=1
loop   bob
fly    fly
appear pop
  and fade-in
)");
  }
};

TEST_F(AgilePlayer, RunsStepsInOrderAndReportsThem) {
  std::vector<int> tweenSteps;
  std::vector<int> steps;
  m_player->OnTweenComplete([&](int step, int, UITweenType) { tweenSteps.push_back(step); })
      .OnSubItemComplete([&](int step) { steps.push_back(step); })
      .Play("stairs");
  EXPECT_EQ(UIAgileObject::GetPlayingAgileCount(), 1);
  // Play is refused while "stairs" runs, so x stays 0. The true result comes from the end of
  // "stairs", not of "right".
  EXPECT_TRUE(PlayToEnd("right")) << "is refused, and the running animation reports";
  EXPECT_THAT(m_node->LocalPosition(), IsAt(0, 111));
  EXPECT_THAT(tweenSteps, ElementsAre(1, 2, 3));
  // The step callback is heard once, after the first step, although three steps run. The tween
  // callback is heard for each of them.
  EXPECT_THAT(steps, ElementsAre(1));
  EXPECT_EQ(UIAgileObject::GetPlayingAgileCount(), 0);
}

TEST_F(AgilePlayer, SkipsRepeatedInvalidAndEndlessSteps) {
  // A step with the name of the one before it is skipped, which leaves 1 + 100 = 101.
  Step("stairs", 1).name = Step("stairs").name;
  PlayToEnd("stairs");
  EXPECT_THAT(m_node->LocalPosition(), IsAt(0, 101));

  Renew();
  // With its position switched off, the first step has nothing to play and is dropped, which
  // leaves 10 + 100 = 110.
  Step("stairs").usePos = false;
  PlayToEnd("stairs");
  EXPECT_THAT(m_node->LocalPosition(), IsAt(0, 110));

  Renew();
  // The definition was edited, not the player, so the changes of the earlier rounds are undone by
  // hand. A looping tween inside a sequence would never end and hold up the third step; it is
  // skipped, and the height is 1 + 100 again.
  Step("stairs").usePos = true;
  Step("stairs", 1).name = "other";
  Step("stairs", 1).posData->type = Style::Loop;
  m_player->Play("stairs");
  RunSeconds(1);
  EXPECT_THAT(m_node->LocalPosition(), IsAt(0, 101));
}

// Five errors are expected, in the order of the plays. The blank name is ignored without one, and
// a refused name must not raise the playing count. "fly" is refused because no target point was
// given. A lost clip or trigger object is merely reported: "right" still plays to its end.
TEST_F(AgilePlayer, ReportsWhatItCannotPlay) {
  App::SetDevelopMode(true);
  AgileDB::Instance()->GetAgile("loop")->datas.clear();
  Step("right").clipName = "lost_clip";
  Step("right").startTriggerObj = {"Nobody"};
  Step("right").startTrigger = {"right"};
  Step("right").startTriggerCount = 2;
  for (const char* name : {"  ", "unknown", "loop", "fly"}) {
    m_player->Play(name);
    EXPECT_EQ(UIAgileObject::GetPlayingAgileCount(), 0);
  }
  EXPECT_TRUE(PlayToEnd("right"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("unknown is null!"), HasSubstr("has no datas!"),
                                        HasSubstr("fly:fly 没有设置 to 目标!"), HasSubstr("lost_clip"),
                                        HasSubstr("could no found trigger object")));
}

TEST_F(AgilePlayer, TheFinishedCallbackMayStartALoopOrDestroyTheObject) {
  int calls = 0;
  m_player->OnAllComplete([&] {
    ++calls;
    // A loop has no end to report, so the callback is not heard again and calls stays 1.
    m_player->Play("loop");
  });
  m_player->Play("right");
  RunSeconds(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(m_player->State, AnimState::Looping);

  // A looping animation gives way to a new Play, unlike a running one. The callback then destroys
  // the node while its player is still in the middle of reporting, with two steps waiting.
  m_player->OnSubItemComplete([&](int) { m_node->DestroyNow(); }).Play("stairs");
  RunSeconds(1);
  EXPECT_FALSE(m_node);
  EXPECT_EQ(UIAgileObject::GetPlayingAgileCount(), 0);
}

TEST_F(AgilePlayer, AStepCallbackMustNotQueueSteps) {
  // Even a one-step animation reports its step. At that moment the run is not over yet, so Play is
  // answered with an error instead of adding steps to it.
  m_player->OnSubItemComplete([&](int) { m_player->Play("stairs"); }).Play("right");
  RunSeconds(1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AgileObject Error! stairs")));
}

TEST_F(AgilePlayer, StopDropsTheWaitingStepsButNotThoseOfWhatItsCallbackStarts) {
  m_player->Play("stairs");
  // Stop(false) neither jumps to the end of the running step nor lets the others follow: y is
  // still 0 after "right" has played.
  m_player->Stop(false);
  PlayToEnd("right");
  RunSeconds(1);
  EXPECT_THAT(m_node->LocalPosition(), IsAt(10, 0));

  m_player->OnAllComplete([&] { m_player->Play("stairs"); }).Play("stairs");
  // A plain Stop completes the running step, adding 1, drops the other two and calls the callback,
  // which starts "stairs" anew. That run must keep its own steps: 1 + 111 = 112. The callback is
  // spent by then, or the climb would go on.
  m_player->Stop();
  EXPECT_THAT(m_node->LocalPosition(), IsAt(10, 1));
  RunSeconds(1);
  EXPECT_THAT(m_node->LocalPosition(), IsAt(10, 112));
}

TEST_F(AgilePlayer, StopAllCompletesEveryPlayer) {
  const Ref<UIAgileObject> other = MakePlayer("Other");
  other->Play("right");
  // The callback destroys another player's node while StopAll is under way, so StopAll must cope
  // with players that vanish before or after their turn.
  m_player->OnAllComplete([&] { other->GetNode()->DestroyNow(); }).Play("right");
  UIAgileObject::StopAll();
  EXPECT_THAT(m_node->LocalPosition(), IsAt(10, 0));
  EXPECT_EQ(UIAgileObject::GetPlayingAgileCount(), 0);
}

TEST_F(AgilePlayer, DisablingCompletesOnlyAHalfDoneStep) {
  // The move of "uneven" takes 0.1 s and its fade 1 s. At 0.05 s neither is over, and disabling
  // drops the run without a report. At 0.5 s the move is done, so the run is completed and
  // reported. Nothing stays registered in either case.
  for (const auto& [seconds, finishes] : {std::pair(0.05f, false), std::pair(0.5f, true)}) {
    Renew();
    bool isOver = false;
    m_player->OnAllComplete([&] { isOver = true; }).Play("uneven");
    RunSeconds(seconds);
    m_node->SetActive(false);
    RunSeconds(1);
    EXPECT_EQ(isOver, finishes);
    EXPECT_EQ(UIAgileObject::GetPlayingAgileCount(), 0);
  }
}

TEST_F(AgilePlayer, GoesBackToItsOriginalValues) {
  // The values recorded here come back when the node is disabled, both the position and the alpha.
  m_player->ResetOriginal();
  PlayToEnd("uneven");
  m_node->SetActive(false);
  EXPECT_THAT(m_node->LocalPosition(), IsAt(0, 0));
  EXPECT_EQ(SpriteColor().a, 1);

  // The first fade comes late, and must not take the start of its pop for the original scale.
  Renew();
  // Each play now begins at the recorded original, so two moves by 10 end at 10 and not at 20.
  m_player->fixOriginal = true;
  for (const char* name : {"right", "appear", "right"}) {
    PlayToEnd(name);
  }
  EXPECT_THAT(m_node->LocalPosition(), IsAt(10, 0));
  EXPECT_THAT(m_node->LocalScale(), IsAt(1, 1, 1));
}

TEST_F(AgilePlayer, IgnoresKindsOnceAndScalesDurations) {
  // The third flag leaves out the fade, so the move alone sets the length: 0.1 s times 2 is 0.2 s,
  // or 12 frames at 60 a second, which the checks at 11 and 13 frames enclose. A time scale above
  // 1 slows an animation down.
  m_player->SetTimeScale(2).Ignore(false, false, true, false, false);
  m_player->Play("uneven");
  RunFrames(11);
  EXPECT_EQ(m_player->State, AnimState::Playing);
  RunFrames(2);
  EXPECT_EQ(m_player->State, AnimState::Played);
  EXPECT_EQ(SpriteColor().a, 1);
  // The flags held for one play, so this one fades.
  PlayToEnd("uneven");
  EXPECT_EQ(SpriteColor().a, 0);
}

// The group's opacity is animated and the image below it keeps its own alpha, since fading both
// would dim it twice. The node's sprite is still faded by itself.
TEST_F(AgilePlayer, AGroupFadesInPlaceOfItsGraphics) {
  const Ref<OpacityGroup> group = m_node->Add<OpacityGroup>();
  const Ref<Image> image = Node::Create("Picture", m_node)->Add<Image>();
  PlayToEnd("uneven");
  EXPECT_EQ(group->Opacity(), 0);
  EXPECT_EQ(SpriteColor().a, 0);
  EXPECT_EQ(image->GetColor().a, 1);
}

TEST_F(AgilePlayer, ACloneMadeInMidAnimationStartsAtRest) {
  m_player->Play("stairs");
  // A clone that took over the running state would refuse "right", and one that took over the
  // waiting steps would climb as well.
  const Ref<UIAgileObject> clone = m_node->Clone()->Get<UIAgileObject>();
  clone->Play("right");
  RunSeconds(1);
  EXPECT_THAT(clone->GetNode()->LocalPosition(), IsAt(10, 0));
  EXPECT_THAT(m_node->LocalPosition(), IsAt(0, 111));
}

TEST_F(AgilePlayer, TriggersStartOthersAndTheMainOneTakesOverTheRest) {
  // SetTrigger needs an opened trigger list and throws without one. The player accepts a second
  // OpenEndTrigger, as used below.
  EXPECT_THROW(m_player->SetTrigger("right", m_node, false), std::logic_error);
  const Ref<Node> second = Node::Create("Second");
  const Ref<Node> third = Node::Create("Third");
  const Ref<Node> hidden = Node::Create("Hidden");
  const Ref<Node> named = Node::Create("Named");
  hidden->SetActive(false);
  Define("right move to=10,0\nup move to=0,10\nlead wait time=0.1 onEnd=Named:up");

  std::vector<std::string> finished;
  m_player->OpenEndTrigger().SetTrigger("right", second, true).SetTrigger("right", hidden, false);
  m_player->OpenEndTrigger().SetTrigger("up", third, false);
  m_player->OnTriggerComplete([&](const std::string& name) { finished.push_back(name); }).Play("lead");
  RunSeconds(2);
  // The definition's own "Named:up" runs besides the triggers set in code. "right" was given to
  // two nodes but is reported once, because the inactive one neither moves nor reports.
  EXPECT_THAT(finished, ElementsAre("up", "right", "up"));
  EXPECT_THAT(third->LocalPosition(), IsAt(0, 10));
  EXPECT_THAT(named->LocalPosition(), IsAt(0, 10));
  EXPECT_THAT(hidden->LocalPosition(), IsAt(0, 0));
}

TEST_F(AgilePlayer, FliesThroughWorldPointsUnderAScaledParent) {
  const Ref<Node> parent = Node::Create("Board");
  parent->SetLocalPosition({100000, 100000, 0});
  parent->SetLocalScale(Vec3(2));
  m_node->SetParent(parent);
  // The points are in world space and the parent is scaled by 2, so 20 units in the world are 10
  // in local space. The legs are equally long, which puts the corner at frame 15 of 30.
  m_player->MoveFromTo({100000, 100000, 0}, {100020, 100000, 0}).ThenMoveTo({100020, 100020, 0}).Play("fly");
  RunFrames(15);
  EXPECT_THAT(m_node->LocalPosition(), IsAt(10, 0));
  RunFrames(15);
  EXPECT_THAT(m_node->LocalPosition(), IsAt(10, 10));
}

TEST_F(AgilePlayer, MirrorsAMoveThatWouldLeaveTheScreen) {
  Define("it move from=0,50 to=0,200 on-screen");
  const Vec3 centre = AgileManager::agileCamera->GetNode()->WorldPosition();
  // The scale maps half the camera's height to 540 local units, so a local y beyond 540 or -540 is
  // off the screen.
  const float unit = AgileManager::agileCamera->Size() / 540;
  const Ref<Node> parent = Node::Create("Screen");
  parent->SetLocalPosition(centre);
  parent->SetLocalScale(Vec3(unit));
  m_node->SetParent(parent);
  m_player->Play("it");
  EXPECT_THAT(m_node->LocalPosition(), IsAt(0, 100));
  RunSeconds(1);
  EXPECT_THAT(m_node->LocalPosition(), IsAt(0, 200));
  // The offset is turned round on each axis that would leave the screen: 400 + 200 = 600 is above
  // 540 and becomes 400 - 200 = 200, while 10 + 20 = 30 fits. Below, both axes turn: -900 + 900 =
  // 0 and -400 + 200 = -200.
  EXPECT_THAT(m_player->GetToLocalPos({10, 400, 0}, {20, 200, 0}), IsAt(30, 200));
  EXPECT_THAT(m_player->GetToLocalPos({-900, -400, 0}, {-900, -200, 0}), IsAt(0, -200));
}

TEST_F(AgilePlayer, StartsAStepsClipAndEffectAfterTheDelayAndStopsTheEffectAtTheEnd) {
  Define("it wait delay=0.2 time=0.5 clip=rise effect=kit_effect_sparkle effectSort=front follow");
  const auto clip = std::make_shared<Clip>("rise");
  clip->tracks.push_back({"", Clip::Channel::Y, false, Curve::Ramp(), {}});
  clip->length = 1;
  const Ref<ClipPlayer> clips = m_node->Add<ClipPlayer>();
  clips->AddClip(clip);
  const auto& effects = EffectManager::Instance->CurrentEffects();

  // The time scale stretches the step but not its delay. After 0.7 s the clip has run for 0.7 -
  // 0.2 = 0.5 s at half speed, and its ramp from 0 to 1 stands at 0.25. The effect sorts one in
  // front of the playing depth, 7 + 1 = 8.
  m_player->SetTimeScale(2).PlayingDepth(7).Play("it");
  RunSeconds(0.1f);
  EXPECT_FALSE(clips->IsPlaying());
  EXPECT_TRUE(effects.empty());
  RunSeconds(0.6f);
  EXPECT_NEAR(m_node->LocalPosition().y, 0.25f, 0.03f);
  EXPECT_EQ(m_node->GetBelow<SortingGroup>()->SortingOrder(), 8);
  EXPECT_TRUE(RunUntil([&] { return effects.empty(); }, 10));
}

}  // namespace
}  // namespace lh
