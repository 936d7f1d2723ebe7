/*
 * Runs a small two-layer controller over a node tree and checks its states, poses, cues and error
 * handling. The fixture registers four clips, decodes the controller text and attaches listeners
 * that record entered states and fired cues. Tests then set parameters or ask for a state, run
 * frames, and compare those records and the node transforms. The panel belongs to the first layer
 * and the marker to the second, so each layer can be watched alone.
 */
#include "platform/anim/animator.h"

#include <stdexcept>

#include "platform/assets/assets.h"
#include "platform/scene/node.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;

/// A panel that comes in, stays, and leaves to a closed state on a trigger; and a marker that a number moves between
/// two places.
constexpr std::string_view kController = R"({
  "parameters": [{"name": "leave", "kind": "trigger"}, {"name": "place", "kind": "int", "value": 0}],
  "layers": [
    {"name": "Base Layer",
     "states": [{"name": "In", "clip": "TestIn", "transitions": [{"to": "Shown", "exit": true}]},
                {"name": "Shown"},
                {"name": "Out", "clip": "TestOut", "transitions": [{"to": "Closed", "exit": true}]},
                {"name": "Closed"}],
     "any": [{"to": "Out", "when": ["leave"]}]},
    {"name": "Marker Layer",
     "states": [{"name": "init"}, {"name": "Left", "clip": "TestLeft"}, {"name": "Right", "clip": "TestRight"}],
     "any": [{"to": "Left", "when": ["place == 1"], "fade": 0.5}, {"to": "Right", "when": ["place == 2"]}]}]})";

// Builds a clip with one track and registers it under the name by which the controller refers to
// it. Keys that do not parse make value() throw, so a typing slip fails the test at once.
std::shared_ptr<Clip> AddClip(const std::string& name, const std::string& path, Clip::Channel channel,
                              const std::string& keys, std::vector<Clip::Cue> cues = {}) {
  auto clip = std::make_shared<Clip>(name);
  clip->tracks.push_back({path, channel, false, Curve::Parse(keys).value(), {}});
  // A clip with a single key at time 0 ends at 0; the lower bound still gives it a usable length.
  clip->length = std::max(clip->tracks.back().curve.EndTime(), Clip::kShortest);
  clip->cues = std::move(cues);
  Assets::Add(clip);
  return clip;
}

class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() {
    // 0.3 s is not a whole number of frames: the last frame overshoots, and the end pose must still be exact.
    AddClip("TestIn", "Panel", Clip::Channel::ScaleX, "0:0 0.3:1", {{0.15f, "Halfway"}, {0.3f, "InOver"}});
    AddClip("TestOut", "Panel", Clip::Channel::ScaleX, "0:1 0.2:0");
    AddClip("TestLeft", "Marker", Clip::Channel::X, "0:-100");
    AddClip("TestRight", "Marker", Clip::Channel::X, "0:100");
    // The clips' tracks name these nodes by their path under the root.
    Node::Create("Panel", root);
    Node::Create("Marker", root);
    animator = root->Add<Animator>();
    animator->SetController(std::make_shared<AnimatorController>(AnimatorController::Decode(kController)));
    // The listeners are attached before any frame runs, so the initial state of both layers is
    // recorded too.
    animator->OnStateEnter().Add(
        [this](size_t layer, const std::string& state) { entered.push_back(std::to_string(layer) + " " + state); });
    animator->OnEvent().Add([this](const std::string& cue) { events.push_back(cue); });
  }

  float PanelScale() const { return root->Find("Panel")->LocalScale().x; }
  float MarkerX() const { return root->Find("Marker")->LocalPosition().x; }

  Ref<Node> root = Node::Create("Dialog");
  Ref<Animator> animator;
  std::vector<std::string> entered;
  std::vector<std::string> events;
};

TEST_F(AnimatorTest, PlaysThroughItsStatesOnTriggersAndClipEnds) {
  RunFrames(1);
  EXPECT_THAT(entered, ElementsAre("0 Base Layer.In", "1 Marker Layer.init"));
  // Half a second outlasts the 0.3 s clip, so the exit transition has led to Shown. That state has
  // no clip, and the panel keeps its exact end scale of 1.
  RunSeconds(0.5f);
  EXPECT_EQ(PanelScale(), 1);
  EXPECT_TRUE(animator->IsInState(0, "Shown"));
  // A state answers to its bare name and to the name with its layer in front.
  EXPECT_TRUE(animator->IsInState(0, "Base Layer.Shown"));
  EXPECT_THAT(events, ElementsAre("Halfway", "InOver"));

  // The rule stands in the layer's "any" list, so it applies whatever the current state is. The
  // 0.2 s clip then has ample time to end, which leads on to Closed.
  animator->SetTrigger("leave");
  RunFrames(1);
  EXPECT_EQ(animator->CurrentStateName(0), "Base Layer.Out");
  RunSeconds(0.3f);
  EXPECT_EQ(entered.back(), "0 Base Layer.Closed");
  EXPECT_EQ(PanelScale(), 0);
  // The trigger was taken by the transition: it does not send the layer out again.
  EXPECT_TRUE(animator->IsInState(0, "Closed"));
}

TEST_F(AnimatorTest, NumbersMoveALayerAndCrossFadesBlendThePoses) {
  RunFrames(1);
  // A fade of zero length changes the state at once, but the marker moves only when the next frame
  // applies the pose. The parameter is still 0, so neither "any" rule pulls the layer away.
  animator->CrossFade("Marker Layer.Right", 0);
  EXPECT_TRUE(animator->IsInState(1, "Right"));
  RunFrames(1);
  EXPECT_EQ(MarkerX(), 100);

  animator->SetInteger("place", 1);
  // Halfway through the 0.5 s fade the marker is midway between 100 and -100, at 0. One frame
  // moves it by 200 / 30, about 6.7, so the tolerance of 10 allows the fade to be one frame off.
  RunSeconds(0.25f);
  EXPECT_NEAR(MarkerX(), 0, 10);
  RunSeconds(0.5f);
  EXPECT_EQ(MarkerX(), -100);
  // Unlike a trigger, a number is not used up by the transition it causes.
  EXPECT_EQ(animator->GetInteger("place"), 1);
  EXPECT_THAT(entered, Contains("1 Marker Layer.Left"));
}

TEST_F(AnimatorTest, AListenerMayDestroyTheNodeAsAStateIsEntered) {
  // The node is destroyed from inside the animator's own state change, so the animator must not
  // touch it once the listener returns. The reference to the root then tests false.
  animator->OnStateEnter().Add([this](size_t, const std::string& state) {
    if (state == "Base Layer.Out") {
      root->Destroy();
    }
  });
  RunSeconds(0.5f);
  animator->SetTrigger("leave");
  RunSeconds(1);
  EXPECT_FALSE(root);
}

TEST_F(AnimatorTest, NamesThatTheControllerLacksAreContentFaults) {
  // A misspelt trigger and an unknown state each report an error instead of throwing, so the game
  // carries on.
  animator->SetTrigger("lave");
  animator->CrossFade("Nowhere", 0);
  EXPECT_EQ(TakeErrors().size(), 2U);

  // In order: a transition to a state that does not exist, a condition on an undeclared parameter,
  // a parameter without the comparison it needs, a comparison with a word instead of a number, and
  // a layer without states. Decoding refuses each of them by throwing.
  for (const std::string_view broken : {
           R"({"layers": [{"name": "A", "states": [{"name": "S", "transitions": [{"to": "T"}]}]}]})",
           R"({"layers": [{"name": "A", "states": [{"name": "S"}], "any": [{"to": "S", "when": ["go"]}]}]})",
           R"({"parameters": [{"name": "n"}], "layers": [{"name": "A", "states": [{"name": "S"}],
               "any": [{"to": "S", "when": ["n"]}]}]})",
           R"({"parameters": [{"name": "n"}], "layers": [{"name": "A", "states": [{"name": "S"}],
               "any": [{"to": "S", "when": ["n == two"]}]}]})",
           R"({"layers": [{"name": "A", "states": []}]})",
       }) {
    EXPECT_THROW(AnimatorController::Decode(broken), std::runtime_error) << broken;
  }
}

}  // namespace
}  // namespace lh
