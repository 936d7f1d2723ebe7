/*
 * Puts trees of nodes through activation, destruction, cloning, moving and look-ups, and checks
 * how text attributes are parsed. Several tests hang a Probe on a node, which appends the name of
 * each hook to a diary and then raises an event with it. A test reads the diary to see the order
 * of hooks, or attaches a listener to act from within one. Activation works at once, while start
 * and update need a frame.
 */
#include "platform/scene/scene.h"

#include "platform/core/event.h"
#include "platform/scene/attributes.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Writes down its hooks, and runs what the test has attached to them.
struct Probe : Component {
  void OnWake() override { Note("wake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  // Writes before it raises, so the hook is on record even if a listener destroys the probe.
  void Note(const std::string& hook) {
    *diary += hook + " ";
    on_hook.Raise(hook);
  }

  std::string TakeDiary() { return std::exchange(*diary, ""); }

  // Shared, so that a test that keeps a copy can still read it after the probe is destroyed.
  std::shared_ptr<std::string> diary = std::make_shared<std::string>();
  Event<std::string> on_hook;
  std::vector<Ref<Node>> links;
};

// Both sides are widened to doubles: near 100000 a float moves in steps of about 0.008, too coarse
// for this tolerance.
MATCHER_P(IsNear, expected, "") {
  return glm::distance(DVec3(arg), DVec3(expected)) < 1e-4;
}

using SceneTest = EngineTest;

TEST_F(SceneTest, HooksFollowTheParentsFlagAtOnce) {
  const Ref<Node> parent = Node::Create("Parent");
  parent->SetActive(false);
  const Ref<Probe> probe = Node::Create("Child", parent)->Add<Probe>();
  const auto diary = probe->diary;
  RunFrames();
  EXPECT_EQ(probe->TakeDiary(), "");

  parent->SetActive(true);
  EXPECT_EQ(probe->TakeDiary(), "wake enable ");
  EXPECT_THAT(Scene::Each<Probe>(), ElementsAre(probe));

  parent->SetActive(false);
  parent->SetActive(true);
  RunFrames(2);
  // Off and on again between frames gives one disable and one enable; start comes once, in the
  // next frame, before two rounds of update and late.
  EXPECT_EQ(probe->TakeDiary(), "disable enable start update late update late ");
  EXPECT_THAT(Scene::Each<Probe>(), ElementsAre(probe));

  parent->Destroy();
  // Destroy takes effect within the next frame, after that frame's update and late, so the
  // reference still holds here.
  EXPECT_TRUE(probe);
  RunFrames();
  EXPECT_EQ(*diary, "update late disable destroy ");
  EXPECT_FALSE(probe);
  EXPECT_THAT(Scene::Each<Probe>(), ElementsAre());
}

TEST_F(SceneTest, AnyHookMayDestroyTheTreeItIsIn) {
  for (const std::string fatal : {"wake", "enable", "start", "update", "late", "disable", "destroy"}) {
    SCOPED_TRACE(fatal);
    const Ref<Node> root = Node::Create("Root");
    // Kept inactive until the listener is attached, since otherwise wake and enable would run too
    // early to be caught.
    root->SetActive(false);
    const Ref<Node> branch = Node::Create("Branch", root);
    const Ref<Probe> probe = branch->Add<Probe>();
    const Ref<Probe> sibling = Node::Create("Sibling", root)->Add<Probe>();
    const auto diary = probe->diary;
    probe->on_hook.Add([&](const std::string& hook) {
      if (hook == fatal) {
        root->DestroyNow();
      }
    });
    root->SetActive(true);
    RunFrames();
    // With disable or destroy as the fatal hook nothing has gone yet. Taking the branch down runs
    // that hook, which then destroys the root from inside the branch's own destruction.
    if (branch) {
      branch->DestroyNow();
    }

    EXPECT_FALSE(root || sibling);
    EXPECT_THAT(*diary, testing::EndsWith("destroy "));
    // First and last occurrence coincide, so destroy ran once even when it was asked for again
    // from within.
    EXPECT_EQ(diary->find("destroy"), diary->rfind("destroy"));
  }
}

TEST_F(SceneTest, AnExceptionInOneUpdateIsLoggedAndTheFrameGoesOn) {
  const Ref<Probe> faulty = Node::Create("Faulty")->Add<Probe>();
  const Ref<Probe> sound = Node::Create("Sound")->Add<Probe>();
  faulty->on_hook.Add([](const std::string& hook) {
    if (hook == "update") {
      Ref<Node>()->SetActive(true);
    }
  });
  RunFrames();

  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Probe on Faulty: Use of a missing or destroyed Node")));
  EXPECT_EQ(sound->TakeDiary(), "wake enable start update late ");
}

TEST_F(SceneTest, ACloneRefersToItselfAndLeavesListenersBehind) {
  const Ref<Node> outside = Node::Create("Outside");
  const Ref<Node> original = Node::Create("Original");
  const Ref<Node> inner = Node::Create("Inner", original);
  inner->SetActive(false);
  const Ref<Probe> probe = original->Add<Probe>();
  probe->links = {inner, original, outside};
  probe->on_hook.Add([](const std::string&) {});

  const Ref<Node> clone = original->Clone(original);
  const Ref<Probe> copy = clone->Get<Probe>();

  // References into the cloned tree are turned to the copies, while the one to a node outside it
  // stays as it was.
  EXPECT_THAT(copy->links, ElementsAre(clone->Child(0), clone, outside));
  EXPECT_THAT(probe->links, ElementsAre(inner, original, outside));
  EXPECT_TRUE(copy->IsRunning());
  EXPECT_TRUE(copy->on_hook.IsEmpty());
  EXPECT_EQ(clone->ChildCount(), 1);
  EXPECT_FALSE(clone->Child(0)->IsActiveSelf());
  EXPECT_NE(clone->Id(), original->Id());
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseEvenFarFromTheOrigin) {
  const Ref<Node> far = Node::Create("Far");
  far->SetLocalPosition({100000, 100000, 0});
  const Ref<Node> piece = Node::Create("Piece", far);
  piece->SetLocalPosition({0.001f, 2, 0});
  piece->SetLocalAngles({20, 40, 30});
  const Ref<Node> turned = Node::Create("Turned");
  turned->SetLocalAngles({0, 0, 90});
  turned->SetLocalScale({-2, 2, 1});

  piece->SetParent(turned, Keep::World);
  EXPECT_THAT(piece->WorldPosition(), IsNear(DVec3(100000.001, 100002, 0)));
  EXPECT_THAT(piece->WorldAngles(), IsNear(Vec3(20, 40, 30)));
  EXPECT_THAT(piece->WorldScale(), IsNear(Vec3(1)));

  piece->SetLocalPosition({1, 0, 0});
  // Scale turns (1, 0, 0) into (-2, 0, 0), and the quarter turn about z makes that (0, -2, 0).
  EXPECT_THAT(piece->WorldPosition(), IsNear(Vec3(0, -2, 0)));
  turned->SetLocalScale(Vec3(0));
  EXPECT_THAT(piece->WorldPosition(), IsNear(Vec3(0)));
  // A scale of zero has no inverse; the answer is zero instead of infinity or NaN.
  EXPECT_THAT(turned->ToLocal({5, 5, 5}), IsNear(Vec3(0)));
  EXPECT_THROW(turned->SetParent(piece), std::invalid_argument);
}

TEST_F(SceneTest, LookupsGoDepthFirstInSiblingOrderThroughInactiveNodes) {
  const Ref<Node> root = Node::Create("Root");
  const Ref<Node> panel = Node::Create("Panel", root);
  const Ref<Node> deep = Node::Create("Title", panel);
  const Ref<Node> shallow = Node::Create("Title", root);
  panel->SetActive(false);

  // Panel comes first among the children, and the search goes down into it before it looks at its
  // sibling. FindPath takes one level per name and so sees just the direct child.
  EXPECT_EQ(root->Find("Title"), deep);
  EXPECT_EQ(root->FindPath("Title"), shallow);
  EXPECT_EQ(Scene::Find("Panel/Title"), deep);
  EXPECT_FALSE(root->FindPath("Panel/Title/None"));
  shallow->SetSiblingIndex(-1);
  EXPECT_EQ(root->Find("Title"), shallow);
}

/// A class of its own below `Probe`, so that a look-up by a base class has something to match and something to miss.
struct DeeperProbe : Probe {};
struct Unrelated : Component {};

TEST_F(SceneTest, LookupsByClassMatchDerivedClassesOnNodesAndTheirClones) {
  const Ref<Node> node = Node::Create("Node");
  const Ref<Probe> plain = node->Add<Probe>();
  const Ref<DeeperProbe> deeper = node->Add<DeeperProbe>();
  // Asked in both orders, so that each answer is first learnt from a component that fails it.
  EXPECT_EQ(node->Get<DeeperProbe>(), deeper);
  EXPECT_THAT(node->GetAll<Probe>(), ElementsAre(plain, deeper.As<Probe>()));
  EXPECT_EQ(node->GetAll<Component>().size(), 2U);
  EXPECT_FALSE(node->Get<Unrelated>());

  const Ref<Node> copy = node->Clone();
  EXPECT_EQ(copy->GetAll<Probe>().size(), 2U);
  EXPECT_EQ(copy->GetAll<DeeperProbe>().size(), 1U);
  EXPECT_THAT(Scene::Each<DeeperProbe>(), ElementsAre(deeper, copy->Get<DeeperProbe>()));
}

TEST(Attributes, RejectsMalformedValuesAndRemembersUnreadNames) {
  const Attributes attributes{{"at", "1 2"}, {"size", "1 2 3"}, {"count", "3x"}, {"tint", "#f80"}, {"sise", "4"}};

  // Two numbers for three places leave the third at the default, 9.
  EXPECT_EQ(attributes.Get("at", Vec3(9)), Vec3(1, 2, 9));
  EXPECT_EQ(attributes.Get("tint", kWhite), Color::Parse("#ff8800ff"));
  EXPECT_THROW(attributes.Get("size", Vec2()), AttributeError);
  EXPECT_THROW(attributes.Get("count", 0), AttributeError);
  // Reading counts even when it throws, so size and count are not listed, just the name that was
  // never asked for.
  EXPECT_THAT(attributes.Unread(), ElementsAre("sise"));
}

}  // namespace
}  // namespace lh
