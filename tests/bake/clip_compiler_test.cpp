/*
 * Compiles clip sources in memory, decodes the result and plays it on a small tree of nodes, so
 * that compiler and player are tested together. Each test first calls the fixture's own Bake,
 * which registers the clips in Assets under their names, then starts or poses them through the
 * ClipPlayer on Root. Time moves only through RunFrames and RunSeconds, and expected values follow
 * from the time that has passed.
 */
#include "bake/clips/clip_compiler.h"

#include "platform/anim/clip_player.h"
#include "platform/assets/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/opacity_group.h"
#include "support/engine_test.h"

namespace lh::bake {
namespace {

/// Takes clips all the way from their source to the nodes they move.
class ClipTest : public EngineTest {
 protected:
  // Hides the baker's function of the same name; no folder or bundle is involved here.
  static void Bake(const std::string& text) {
    const SourceFiles files = {{"a.clip", text}};
    Output output;
    CompileClips(Source(files, "a.clip"), output);
    // Entries and definitions run in parallel: the entry holds the bytes of a clip, and the
    // definition at the same index holds the name to register it under.
    for (size_t i = 0; i < output.entries.size(); ++i) {
      const std::shared_ptr<Clip> clip = Clip::Decode(output.entries[i].bytes);
      clip->SetName(output.definitions[i].name);
      Assets::Add(clip);
    }
  }

  // Members are initialised in the order of declaration, so root must stay above body and player,
  // which are built from it.
  Ref<Node> root = Node::Create("Root");
  Ref<Node> body = Node::Create("Body", root);
  Ref<ClipPlayer> player = root->Add<ClipPlayer>();
};

TEST_F(ClipTest, FamiliesMoveAboutTheRestingPoseWithoutDrifting) {
  Bake("Bob bob path=Body amount=2 length=1 loop\n  pulse path=Body amount=0.5 length=0.5");
  body->SetLocalPosition({0, 10, 0});
  body->SetLocalScale(Vec3(100));
  for (int restart = 0; restart < 3; ++restart) {
    player->Play("Bob");
    // 75 frames are 1.25 seconds at 60 a second. The bob is a quarter into its second pass, at its
    // peak of 10 + 2 = 12, and the pulse is halfway through its third, at 100 * 1.5 = 150. If a
    // restart took the moved pose for the resting one, the second round would climb past these
    // values.
    RunFrames(75);
    EXPECT_NEAR(body->LocalPosition().y, 12, 1e-2);
    EXPECT_NEAR(body->LocalScale().x, 150, 1e-2);
    player->Stop();
  }
  body->SetLocalPosition({0, -5, 0});
  player->Pose("Bob", 0.25f);
  EXPECT_NEAR(body->LocalPosition().y, -3, 1e-2);
}

TEST_F(ClipTest, PlaysAtItsSpeedAndStopsOnTheLastPose) {
  Bake("Go keys path=Body x=\"0:0 1:8:linear\" alpha=\"0:1 1:0.25\" active=\"0:1 1:0:step\"");
  const Ref<SpriteRenderer> picture = body->Add<SpriteRenderer>();
  player->Play("Go");
  player->SetSpeed("Go", 2);
  // 15 frames are a quarter of a second, which speed 2 turns into half of the clip, so x is 8 *
  // 0.5 = 4. The 15 frames spent disabled add nothing, and the last 15 reach the end.
  RunFrames(15);
  player->SetEnabled(false);
  RunFrames(15);
  EXPECT_NEAR(body->LocalPosition().x, 4, 1e-3);
  player->SetEnabled(true);
  RunFrames(15);
  EXPECT_FALSE(player->IsPlaying());
  // The clip switches off Body, not the node that carries the player, so the player can still run
  // to its end.
  EXPECT_FALSE(body->IsActiveSelf());
  EXPECT_EQ(picture->GetColor().a, 0.25f);
  EXPECT_FALSE(player->Play("Absent"));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ClipTest, FadesAGroupRatherThanItsImageAndTurnsFrames) {
  for (const char* name : {"one", "two"}) {
    Assets::Add(std::make_shared<Sprite>(name, Texture::White(), Sprite::Shape{.rect = {0, 0, 1, 1}}));
  }
  Bake("Show keys alpha=\"0:0 1:0.5\" red=0:0.25\n frames sprites=one,two length=1");
  const Ref<Image> image = root->Add<Image>();
  const Ref<OpacityGroup> group = root->Add<OpacityGroup>();
  // Two frames share a length of 1, so 0.4 falls into the first. At 1 the last frame stays instead
  // of wrapping round to the first.
  player->Pose("Show", 0.4f);
  EXPECT_EQ(image->GetSprite()->Name(), "one");
  player->Pose("Show", 1);
  EXPECT_EQ(image->GetSprite()->Name(), "two");
  EXPECT_EQ(group->Opacity(), 0.5f);
  // With a group on the node, alpha goes to the group and the image's own alpha stays 1, while red
  // still goes to the image.
  EXPECT_EQ(image->GetColor(), (Color{0.25f, 1, 1, 1}));
}

TEST_F(ClipTest, AnnouncesEachCueOnceEvenIfTheListenerDestroysTheNode) {
  Bake("Loop cue name=a loop\n cue name=b at=0.5\n hold\nOnce cue name=end at=0.5\n cue name=late at=0.5");
  std::string heard;
  player->OnCue().Add([&](const std::string& cue) {
    heard += cue;
    if (cue == "end") {
      root->DestroyNow();
    }
  });
  player->Play("Loop");
  // One pass lasts a second, so 2.2 seconds hear a at 0, 1 and 2 and b at 0.5 and 1.5. Then "Once"
  // takes over, and its cue "late" stays unheard because the listener destroys the node at "end",
  // which is due at the same moment.
  RunSeconds(2.2f);
  player->Play("Once");
  RunSeconds(1);
  EXPECT_EQ(heard, "ababaend");
}

// A template may give a clip a name of its own, for a name that another kind of asset holds.
TEST_F(ClipTest, APlayerPlaysAClipByTheNameThatItsTemplateGivesIt) {
  Bake("BoxHit squash length=0.3\nBoxIdle sway length=1 loop");
  player->Configure(Attributes{{"clips", "Box_5=BoxHit BoxIdle"}});
  EXPECT_EQ(player->FindClip("Box_5"), Assets::Find<Clip>("BoxHit"));
  EXPECT_EQ(player->FindClip("BoxIdle"), Assets::Find<Clip>("BoxIdle"));
  // The name given by the template replaces the clip's own for this player, so the clip is no
  // longer found as "BoxHit".
  EXPECT_FALSE(player->FindClip("BoxHit"));
  EXPECT_TRUE(player->Play("Box_5"));
}

TEST_F(ClipTest, RejectsBrokenSources) {
  for (const char* text : {"A wiggle", "A bob lenght=1", "A bob length=0", "A keys x=1", "A bob\n hop", " bob"}) {
    EXPECT_THROW(Bake(text), SourceError) << text;
  }
}

}  // namespace
}  // namespace lh::bake
