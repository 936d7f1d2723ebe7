/*
 * Runs effects against a booted framework and advances time by hand, so each expectation falls on
 * a known moment. An effect is created by name through EffectManager, set up by chained setters
 * and started by Play, after which it counts as current until it is recovered. Its node comes from
 * the object pool of the current state, and that is why several tests compare nodes for identity.
 * Errors that a test provokes are read back with TakeErrors.
 */
#include "resources/effects/effect_manager.h"

#include "framework/framework_test.h"
#include "platform/anim/clip_player.h"
#include "platform/render/particles.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EffectTest : public FrameworkTest {
 protected:
  EffectTest() { Boot(); }

  static EffectManager& Effects() { return *EffectManager::Instance; }
  static std::shared_ptr<ParticleEffect> Create(const std::string& name = "kit_effect_burst") {
    return Effects().CreateEffect<ParticleEffect>(name);
  }
  // False means that the limit ran out while some effect was still current, which is the expected
  // answer for one that loops.
  static bool RunUntilRecovered() {
    return RunUntil([] { return Effects().CurrentEffects().empty(); }, 6);
  }
  // Sums the live particles of every emitter at or under the node, since an effect may be built
  // from several.
  static int CountParticles(Ref<Node> node) {
    int count = 0;
    for (const Ref<Particles>& emitter : node->GetAllBelow<Particles>()) {
      count += emitter->Count();
    }
    return count;
  }
};

TEST_F(EffectTest, EveryKitEffectPlaysEndsAndPlaysAgainOnTheSameNode) {
  const std::pair<std::string, bool> effects[] = {
      {"burst", false},   {"sparkle", true}, {"ring", false},  {"trail", true},   {"puff", false},
      {"crumble", false}, {"halo", true},    {"coins", false}, {"hearts", false}, {"confetti", false}};
  for (const auto& [name, loops] : effects) {
    SCOPED_TRACE(name);
    const Ref<Node> node = Create("kit_effect_" + name)->EffectObj();
    EXPECT_FALSE(node->IsActive());
    // This node was never played, so it is handed back by hand. Both rounds must then get the same
    // node from the pool.
    CurrentState().Pool.FreeToPool(node, GameObjectPool::FreeMode::Hide);
    for (int round = 0; round < 2; ++round) {
      const auto effect = Create("kit_effect_" + name);
      ASSERT_EQ(effect->EffectObj(), node);
      effect->Play();
      EXPECT_TRUE(RunUntil([node] { return CountParticles(node) > 0; }, 1));
      // A looping effect must use up the whole wait without ending, and only the Stop below lets
      // it be recovered. For one that has ended by itself, Stop comes late and must do no harm.
      EXPECT_EQ(RunUntilRecovered(), !loops);
      effect->Stop();
      EXPECT_TRUE(RunUntilRecovered());
      EXPECT_FALSE(node->IsActive());
    }
  }
  EXPECT_TRUE(Effects().SiblingEffects().empty());
}

TEST_F(EffectTest, AFollowerKeepsItsOffsetAndOutlivesItsTargetWhileAChildDiesWithIt) {
  const Ref<Node> board = Node::Create("Board");
  const Ref<Node> target = Node::Create("Target", board);
  const auto follower = Create("kit_effect_trail");
  const auto child = Create("kit_effect_trail");
  // With false the effect becomes a sibling of the target and copies its position plus the offset:
  // (4, 2, 0) + (0, 1, 0) gives (4, 3, 0) under the board. With true it hangs below the target, so
  // it moves with it and is destroyed with it.
  follower->SetOffset({0, 1, 0})->SetTarget(target, false)->Play();
  child->SetTarget(target, true)->Play();

  target->SetLocalPosition({4, 2, 0});
  RunFrames();
  EXPECT_EQ(follower->EffectObj()->Parent(), board);
  EXPECT_EQ(follower->EffectObj()->LocalPosition(), Vec3(4, 3, 0));
  EXPECT_EQ(child->EffectObj()->WorldPosition(), DVec3(4, 2, 0));

  target->Destroy();
  RunSeconds(0.3f);
  EXPECT_THAT(Effects().CurrentEffects().Values(), ElementsAre(follower));
}

TEST_F(EffectTest, ADelayHoldsBackTheStartAndTheCallbacksSetAfterIt) {
  std::vector<std::string> heard;
  const auto note = [&heard](const char* what) { return [&heard, what] { heard.emplace_back(what); }; };
  const auto effect = Create();
  // A callback's time counts from the delay known when it is set. "early" is set before the delay
  // and is due at 0 s, the start at 0.5 s, and "late" at 0.5 + 0.2 = 0.7 s. The checks at 0.45,
  // 0.6 and 0.75 s fall between these moments.
  effect->SetCallBack(note("early"), 0)
      ->SetDelay(0.5f)
      ->SetCallBack(note("late"), 0.2f)
      ->OnStart(note("start"))
      ->Play();

  RunSeconds(0.45f);
  EXPECT_FALSE(effect->EffectObj()->IsActive());
  RunSeconds(0.15f);
  EXPECT_TRUE(effect->Particle()->IsAlive());
  EXPECT_THAT(heard, ElementsAre("early", "start"));
  RunSeconds(0.15f);
  EXPECT_THAT(heard, ElementsAre("early", "start", "late"));
}

TEST_F(EffectTest, ACallbackMayEndEverything) {
  const auto running = Create("kit_effect_halo");
  const auto waiting = Create();
  running->SetCallBack([] { ADD_FAILURE() << "was dropped"; }, 0)->Play();
  waiting->SetDelay(0.1f)->Play();
  // Set after Play, this callback recovers every effect from inside the effects' own update. The
  // callback set before Play must not be heard any more, and the waiting effect, still in its
  // delay of 0.1 s, must never start.
  running->SetCallBack([] { Effects().RecoveryEffect(); }, 0);

  RunSeconds(0.2f);
  EXPECT_FALSE(running->EffectObj()->IsActive() || waiting->EffectObj()->IsActive());
  EXPECT_TRUE(Effects().CurrentEffects().empty());
}

TEST_F(EffectTest, ActionsThatThrowAreLoggedOnceAndHoldNothingUp) {
  const auto fail = [] { throw std::runtime_error("broken"); };
  // One exception comes from the start and one from the callback. Each is logged a single time,
  // and the effect still runs to its end and is recovered.
  Create()->SetDelay(0.1f)->OnStart(fail)->SetCallBack(fail, 0)->Play();
  RunSeconds(0.2f);
  EXPECT_TRUE(RunUntilRecovered());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken"), HasSubstr("broken")));
}

TEST_F(EffectTest, AnAnimationEffectLastsAsLongAsItsChosenClip) {
  const Ref<Node> source = Node::Create("Flash");
  const auto clip = std::make_shared<Clip>("Long");
  clip->length = 1;
  source->Add<ClipPlayer>()->AddClip(clip);
  const auto effect = std::make_shared<AnimationEffect>();
  effect->InitEffect(CurrentState().Pool.CreateObject(source, GameObjectPool::CacheLevel::NoRelease));

  // No clip is chosen yet, so there is no length to report. Once "Long" is set the effect lasts 1
  // s: it is still active at 0.9 s and gone by 1.3 s.
  EXPECT_EQ(effect->GetDuration(), 0);
  effect->SetClip("Long")->Play();
  EXPECT_EQ(effect->GetDuration(), 1);
  RunSeconds(0.9f);
  EXPECT_TRUE(effect->EffectObj()->IsActive());
  RunSeconds(0.4f);
  EXPECT_FALSE(effect->EffectObj()->IsActive());
}

TEST_F(EffectTest, PreloadedCopiesAreUsedAndNeverSwept) {
  const Ref<Node> shelf = Node::Create("Shelf");
  CurrentState().Pool.PreLoadPrefab("kit_effect_burst", shelf, 2, GameObjectPool::CacheLevel::Cache5min);
  // Taken but never played. It must stay on the shelf through the two seconds that follow, and
  // must not be given out a second time.
  const Ref<Node> unplayed = Create()->EffectObj();
  RunSeconds(2);
  EXPECT_EQ(unplayed, shelf->Child(0));
  EXPECT_EQ(Create()->EffectObj(), shelf->Child(1));
  // Both preloaded copies are taken by now, so this one has to be another node.
  EXPECT_NE(Create()->EffectObj(), unplayed);
}

TEST_F(EffectTest, MisuseIsReported) {
  // The setters and Play must be harmless on an effect that got no node, because callers chain
  // them without looking.
  Create("")->SetTarget(Node::Create("Target"), true)->SetDuration(1)->Play();
  Create("nothing")->SetPosition({1, 1, 0})->Play();
  EXPECT_THAT(TakeErrors(),
              ElementsAre("Particle name is empty", "effect prefab is empty！", " res nothing not exist!"));
  EXPECT_TRUE(Effects().CurrentEffects().empty());
  // A callback cannot lie in the past, and a second manager beside Instance is refused. Both are
  // errors of the caller and throw, where a missing effect is only logged.
  EXPECT_THROW(Create()->SetCallBack({}, -1), std::invalid_argument);
  EXPECT_THROW(EffectManager(), std::logic_error);
}

}  // namespace
}  // namespace lh
