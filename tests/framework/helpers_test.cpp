/*
 * Exercises small helpers that need the engine but no application: messages, one-shot callbacks,
 * error logging, screen fitting, touch outlines, furniture prices and clip playback. Most tests
 * call a helper directly and compare what it recorded. The clip tests share a fixture that owns a
 * one-second clip and steps the animation helper along with the frames.
 */
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/message_center.h"
#include "framework/records/room_data.h"
#include "framework/safe_call.h"
#include "framework/ui/image_components.h"
#include "framework/ui/screen_adaption.h"
#include "framework/util/animation_extensions.h"
#include "framework/util/animation_speed.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/node.h"
#include "platform/scene/polygon_collider.h"
#include "platform/scene/screen.h"
#include "platform/scene/time.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using HelpersTest = EngineTest;

TEST_F(HelpersTest, AMessageReachesListenersWithValuesFirst) {
  std::vector<int> heard;
  MessageCenter& center = MessageCenter::Instance();
  const Action plain = [&heard] { heard.push_back(0); };
  center.AddListener(MessageName::ON_COIN_ADD, plain);
  center.AddListener(MessageName::ON_COIN_ADD, plain);
  // Added last but heard first, because listeners that take values go before plain ones. It also
  // removes a listener while the message is being sent, which must not upset the sending: the
  // plain one was added twice, is removed once and is heard once.
  center.AddListener(MessageName::ON_COIN_ADD, [&](const MessageCenter::Values& values) {
    heard.push_back(std::any_cast<int>(values.at(0)));
    center.RemoveListener(MessageName::ON_COIN_ADD, plain);
  });
  center.SendMessage(MessageName::ON_COIN_USE, {1});
  center.SendMessage(MessageName::ON_COIN_ADD, {7});

  EXPECT_THAT(heard, ElementsAre(7, 0));
}

TEST_F(HelpersTest, AOneShotCallbackMayLeaveASuccessor) {
  int calls = 0;
  Action slot;
  // The first call refills the slot from inside the callback, the second runs the successor and
  // the third finds the slot empty. Emptying the slot after the callback instead of before would
  // wipe out the successor and leave the count at 0.
  slot = [&] { slot = [&calls] { ++calls; }; };
  for (int call = 0; call < 3; ++call) {
    SafeCall::Call(slot);
  }

  EXPECT_EQ(calls, 1);
}

TEST_F(HelpersTest, ErrorsCarryATimeOnlyInDevelopMode) {
  GameDebug::LogError("Shop", "closed");
  App::developMode = true;
  GameDebug::LogError("Shop", "closed");

  // Without develop mode nothing stands between the tag and the message; with it the time does, 0
  // here, where the test has run no frame.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("<Shop>---closed"), "<Shop>---[0]---closed"));
}

TEST_F(HelpersTest, ComponentsFitThemselvesOnWakingAndWhenTheWindowIsResized) {
  struct Fitter : AdaptationBase {
    void OnScreenChange() override { aspects.push_back(ScreenAdaption::Instance().Aspect); }
    std::vector<float> aspects;
  };
  const Ref<Fitter> fitter = Node::Create("Fitted")->Add<Fitter>();
  Screen::SetSize({1000, 500});

  // No frame is run, so both calls come at once: one on being added, one from the resize, where
  // 1000 / 500 gives 2.
  EXPECT_THAT(fitter->aspects, ElementsAre(ScreenAdaption::Instance().DefaultAspect, 2));
}

TEST_F(HelpersTest, AnImageTakesTouchesOnlyWithinItsOutline) {
  const Ref<Node> node = Node::Create("Arrowhead");
  // The outline has a notch at its bottom that reaches up to the origin. The point (0, -20) lies
  // in that notch and (40, 40) beyond the slanted right edge, which is at x = 5 there; both are
  // inside the bounding box, so a plain rectangle test would accept them.
  node->Add<PolygonCollider>(std::vector<Vec2>{{-50, -50}, {0, 0}, {50, -50}, {0, 50}});
  const Ref<Image> image = node->Add<ImageForCollider>();

  EXPECT_TRUE(image->HitTest({0, 20}));
  EXPECT_FALSE(image->HitTest({0, -20}));
  EXPECT_FALSE(image->HitTest({40, 40}));
}

TEST_F(HelpersTest, FurniturePricesComeFromTheTierOfTheRoomLevel) {
  const auto piece = FromJsonText<FurnitureData>(
      R"({"goldLevel": [1, 0, 2, 8, 4, 5, 7, 1], "iconDatas": [{"view": {"resName": "sofa"}}]})");
  // The entry at level - 1 is the tier: level 3 reads 2 and costs 300, level 7 reads 7 and costs
  // 1800. Level 2 reads 0 and level 4 reads 8, neither of which has a price. Level 8 is refused
  // although the list has an eighth entry with a usable tier. A price of 0 comes with exactly one
  // logged error.
  for (const auto& [level, price] : {std::pair{1, 150}, {3, 300}, {7, 1800}, {0, 0}, {2, 0}, {4, 0}, {8, 0}}) {
    EXPECT_EQ(piece.GetGold(level), price) << level;
    EXPECT_EQ(TakeErrors().size(), price == 0 ? 1u : 0u) << level;
  }
}

class ClipHelpersTest : public EngineTest {
 protected:
  ClipHelpersTest() {
    const auto clip = std::make_shared<Clip>();
    clip->length = 1;
    player->AddClip(clip, "Open");
  }

  void Play(const std::string& clip, float delay, const std::string& note) {
    // The note is captured by value, since the callback runs long after this call has returned.
    AnimationExtensions::CustomPlay(player, clip)
        ->SetDelay(delay)
        .OnComplete([=, this] { ended.push_back(note); })
        .Start();
  }

  static void Run(float seconds) {
    for (const float end = Time::Now() + seconds; Time::Now() < end;) {
      RunFrames();
      // Plays advance through this call, which the test has to make itself after each frame.
      AnimationExtensions::Update();
    }
  }

  Ref<ClipPlayer> player = Node::Create("Door")->Add<ClipPlayer>();
  std::vector<std::string> ended;
};

TEST_F(ClipHelpersTest, OnlyTheLatestPlayCompletesAfterItsDelayAndLength) {
  Play("Open", 0, "replaced");
  Play("Open", 0.5f, "latest");
  // The latest play is due at 0.5 + 1 = 1.5 seconds, so 1.4 is just before it and 1.6 just after.
  // The replaced play, due at 1, never reports.
  Run(1.4f);
  EXPECT_THAT(ended, ElementsAre());
  EXPECT_TRUE(player->IsPlaying("Open"));
  Run(0.2f);
  EXPECT_THAT(ended, ElementsAre("latest"));
}

TEST_F(ClipHelpersTest, APlayCompletesThoughItsClipIsMissingOrItsNodeIsGone) {
  Play("Nothing", 0, "missing");
  Run(0.1f);
  Play("Open", 5, "destroyed");
  // Losing the node ends the play at once; it does not sit out its delay of 5 seconds.
  player->GetNode()->Destroy();
  Run(0.1f);

  EXPECT_THAT(ended, ElementsAre("missing", "destroyed"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not found Nothing")));
}

TEST_F(ClipHelpersTest, ASpeedCurveCoversTheAskedAmountOfTheClip) {
  const Ref<AnimationSpeed> speed = player->GetNode()->Add<AnimationSpeed>();
  speed->curve.keys = {{.time = 0, .value = 0.5f, .out_tangent = 1}, {.time = 1, .value = 0}};
  // 270 of 360 is three quarters, so the one-second clip has to end at 0.75. This curve falls to
  // speed 0, so the clip time can still be read after the run without a stop.
  speed->SetDurationByArea(360, 270).OnAllComplete([this] { ended.emplace_back("spun"); }).Play("Open");
  Run(3);

  EXPECT_THAT(ended, ElementsAre("spun"));
  EXPECT_NEAR(player->ClipTime("Open"), 0.75f, 0.02f);
}

// A wheel's spin: fast at first, and still turning at its end. Sampled at the start of each frame the steps would
// cover a tenth more; stopped in the callback the clip stays on its mark.
TEST_F(ClipHelpersTest, AFallingSpeedCoversTheAskedAmountAndAStopHoldsItThere) {
  const Ref<AnimationSpeed> speed = player->GetNode()->Add<AnimationSpeed>();
  speed->curve = *Curve::Parse("0:10 0.55:6 1:0.4");
  float atEnd = 0;
  speed->SetDurationByArea(360, 270)
      .OnAllComplete([&] {
        atEnd = player->ClipTime("Open");
        speed->Stop();
      })
      .Play("Open");
  Run(1);

  EXPECT_NEAR(atEnd, 0.75f, 0.01f);
  EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace lh
