/*
 * Asks Pointers::FindTapPoint where an object of the world can be tapped, and checks the point it
 * finds or the obstacle it names. The sofa carries no collider itself; the one on its child "Hit"
 * stands for it. The tests then cover, move or switch off that collider, while m_touches records
 * what a real tap delivers.
 */
#include <vector>

#include "controls_fixture.h"
#include "platform/input/gestures.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/box_collider.h"
#include "platform/ui/pointers.h"

namespace lh {
namespace {

constexpr int kWorldLayer = 8;

/// A piece of the world beside the interface, seen by the same camera: a sofa whose collider lies on a child.
class WorldTapTest : public ControlsTest {
 protected:
  WorldTapTest() {
    MakeSofa();
    Gestures::OnTouchStart().Add([this](const Gesture& touch) { m_touches.push_back(touch); });
  }

  void MakeSofa() {
    // The handle is replaced here, so a test may destroy the sofa and call this again for a fresh
    // one.
    m_sofa = Node::Create("Sofa");
    m_sofa->SetLocalPosition({300, 0, 0});
    AddCollider("Hit", m_sofa, {200, 100});
  }

  static Ref<Node> AddCollider(std::string name, Ref<Node> parent, Vec2 size, int layer = kWorldLayer) {
    const Ref<Node> node = Node::Create(std::move(name), parent);
    node->Add<BoxCollider>(size);
    node->SetLayer(layer);
    RunFrames();  // colliders count once they run
    return node;
  }

  /// A collider drawn in front of the sofa, over all of it.
  Ref<Node> AddInFront(int layer) const {
    const Ref<Node> group = Node::Create("Front");
    // The sofa is in no sorting group, so order 1 draws this group over it even though both are at
    // the same place.
    group->Add<SortingGroup>()->SetSortingOrder(1);
    group->SetLocalPosition(m_sofa->LocalPosition());
    return AddCollider("Curtain", group, {400, 400}, layer);
  }

  std::string Obstacle() const { return Pointers::FindTapPoint(m_sofa).obstacle; }

  Ref<Node> m_sofa;
  std::vector<Gesture> m_touches;
};

TEST_F(WorldTapTest, PressesTheWorldWhereItsColliderShowsAndNoControlCoversIt) {
  const std::optional<Vec2> middle = Pointers::FindTapPoint(m_sofa).position;
  ASSERT_TRUE(middle);
  EXPECT_EQ(*middle, At(300, 0));
  ASSERT_TRUE(Tap(m_sofa->Find("Hit")));
  ASSERT_EQ(m_touches.size(), 1u);
  EXPECT_FALSE(m_touches[0].over_control) << "the world, not the interface, takes it";

  // A control over the middle leaves the edge that sticks out; over all of it, nothing.
  const Ref<Node> cover = AddPlate("Cover", m_root, {150, 300}, {300, 0});
  // The collider spans x from 200 to 400 and the cover from 225 to 375. Only strips of 25 at the
  // sides are left, more than 75 from the middle.
  const std::optional<Vec2> edge = Pointers::FindTapPoint(m_sofa).position;
  ASSERT_TRUE(edge);
  EXPECT_GT(std::abs(edge->x - At(300, 0).x), 75);
  // Now the cover spans 150 to 450 and no strip is left.
  cover->Get<Box>()->SetSize({300, 300});
  EXPECT_EQ(Obstacle(), "covered by Canvas/Cover");
}

TEST_F(WorldTapTest, AnotherColliderOfItsLayerOnTopCoversIt) {
  // The curtain hides all of the sofa from view but lies on another layer, so it does not stop the
  // tap until it is moved to the sofa's layer.
  const Ref<Node> elsewhere = AddInFront(kWorldLayer + 1);
  EXPECT_TRUE(Pointers::FindTapPoint(m_sofa).position) << "a tap on the world looks at one layer";
  elsewhere->SetLayer(kWorldLayer);
  EXPECT_EQ(Obstacle(), "covered by Front/Curtain");
}

TEST_F(WorldTapTest, SaysWhyNoTapReachesIt) {
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture and are handed the sofa
    // instead.
    void (*change)(Node& sofa);
    const char* obstacle;
  } cases[] = {
      {"inactive", [](Node& sofa) { sofa.SetActive(false); }, "hidden"},
      {"off the screen",
       [](Node& sofa) {
         sofa.SetLocalPosition({5000, 0, 0});
       },
       "off the screen"},
      {"a collider switched off", [](Node& sofa) { sofa.Find("Hit")->Get<BoxCollider>()->SetEnabled(false); },
       "not part of the interface, and without a collider"},
  };
  for (const auto& [what, change, obstacle] : cases) {
    SCOPED_TRACE(what);
    // No change is undone, so each case begins with a new sofa.
    m_sofa->DestroyNow();
    MakeSofa();
    change(*m_sofa);
    // A collider that was just made or switched counts only after a frame.
    RunFrames();
    EXPECT_EQ(Obstacle(), obstacle);
  }
}

}  // namespace
}  // namespace lh
