/*
 * Checks flying copies by what the screen shows and by the nodes under the animation layer. A run
 * borrows a copy, gives it a sprite or hangs an object on it, and returns it at the end, scaled to
 * zero. The tests follow copies through reuse, continuation, merging and a change of state, where
 * leftovers of one flight could appear in the next. Objects carried along have owners of their
 * own: a plain one is destroyed after its flight, a pooled one goes back to its pool.
 */
#include "framework/util/app_extensions.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "resources/agile/agile_complex.h"
#include "resources/agile_manager/builder_pool.h"
#include "resources/agile_manager/flight_test.h"
#include "support/picture.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class FlyingTest : public FlightTest {
 protected:
  static Ref<Node> Layer() { return Scene::Find("TweenAnimationPanel"); }

  static Ref<Node> RedPiece() {
    const Ref<Node> piece = Node::Create("Piece");
    piece->Add<SpriteRenderer>(SolidSprite(kRed));
    return piece;
  }

  static Ref<Node> CounterInTheCorner() {
    const Ref<Node> counter = Node::Create("Counter", Scene::Find("UI/Normal"));
    const Ref<Box> box = counter->Add<Box>();
    // Anchored to a corner, the counter changes its place with the screen size, so a flight has to
    // find it anew for each size.
    box->SetAnchors(Vec2(1), Vec2(1));
    box->SetAnchoredPosition({-200, -120});
    box->SetSize({300, 200});
    AppExtensions::SetSprite(counter->Add<Image>(), "kit_panel");
    return counter;
  }

  /// The one copy that shows the sprite.
  static Ref<Node> Showing(const std::string& sprite) {
    for (const Ref<SpriteRenderer>& renderer : Layer()->GetAllBelow<SpriteRenderer>()) {
      // Copies without a sprite are passed over. The result is empty if no copy shows the sprite.
      if (renderer->GetSprite() && renderer->GetSprite()->Name() == sprite) {
        return renderer->GetNode();
      }
    }
    return {};
  }

  /// The rectangle around the pixels in which the screen differs from an earlier picture.
  static Rect ChangeSince(const Picture& before) {
    const Picture now = Picture::OfScreen();
    // The corners start out reversed, so the rectangle is empty if no pixel differs. The far
    // corner lies one beyond the last pixel: a single change at (4, 7) gives (4, 7) to (5, 8),
    // which is 1 wide.
    Vec2 min(Screen::Size());
    Vec2 max(0);
    for (int y = 0; y < Screen::Height(); ++y) {
      for (int x = 0; x < Screen::Width(); ++x) {
        if (now.At(x, y) != before.At(x, y)) {
          min = glm::min(min, Vec2(x, y));
          max = glm::max(max, Vec2(x + 1, y + 1));
        }
      }
    }
    return Rect::FromCorners(min, max);
  }
};

TEST_F(FlyingTest, ASpriteFliesFromTheBoardToTheInterfaceAboveEverything) {
  for (const IVec2 screen : {IVec2(1280, 720), IVec2(800, 600)}) {
    Screen::SetSize(screen);
    RunFrames();
    const DVec3 counter = CounterInTheCorner()->WorldPosition();
    // The flight begins in the view of one camera and ends in that of another, so positions are
    // compared on the screen and not in the world.
    const Vec2 start = OnScreen("MatchCamera", kBoardCell);
    const Vec2 end = OnScreen("UICamera", counter);
    // Taken after the counter is placed, or the counter itself would count as a change.
    const Picture before = Picture::OfScreen();

    m_notes.clear();
    AgileManager::Mode1(kFly).Image("kit_coin").MoveFromTo(kBoardCell, counter).OnAllComplete(Note("landed")).Play();
    // The frames add up, so the checks are made after 0, 15 and 29 of the 30 frames of the flight:
    // at the start, halfway and just before landing. Three more frames bring the end, after which
    // the screen must look as before.
    const std::pair<int, Vec2> stages[] = {{0, start}, {15, (start + end) / 2.0f}, {14, end}};
    for (const auto& [frames, expected] : stages) {
      RunFrames(frames);
      const Rect coin = ChangeSince(before);
      EXPECT_LT(glm::distance(coin.Center(), expected), 8) << screen.x << " wide, after " << frames;
      EXPECT_GT(coin.width, 30);
      EXPECT_LT(coin.width, 130);
    }
    RunFrames(3);
    EXPECT_THAT(m_notes, ElementsAre("landed"));
    EXPECT_TRUE(ChangeSince(before).IsEmpty());
  }
}

TEST_F(FlyingTest, ACopyIsReusedWithNothingOfItsLastFlight) {
  Ref<Node> first;
  Ref<Node> second;
  // More than a quiet second makes the default orders start over. The given depth of 7 takes no
  // number from them, so the later request for the top band gets its first one, 2000.
  RunSeconds(1.1f);
  AgileManager::Mode1("common_fade_out").Image("kit_coin", Vec2(50)).Depth(7).OnStart(Keep(first)).Play();
  EXPECT_EQ(first->LocalScale(), Vec3(50, 50, 0));
  EXPECT_EQ(first->Get<SortingGroup>()->SortingOrder(), 7);
  RunSeconds(0.5f);
  EXPECT_EQ(first->LocalScale(), Vec3(0));

  // This run sets neither picture nor size, so whatever the first flight left behind would show.
  // Drawing nothing is reported as an error.
  AgileManager::Mode1(kBump).Order(AgileOrder::Top).OnStart(Keep(second)).Play();
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->LocalScale(), AgileManager::defaultScale);
  EXPECT_EQ(second->Get<SortingGroup>()->SortingOrder(), 2000);
  EXPECT_FALSE(second->Get<SpriteRenderer>()->GetSprite());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"common_bump\" draws nothing")));
}

TEST_F(FlyingTest, ACarriedObjectWaitsHiddenAndEndsWhereItCameFrom) {
  const Ref<Node> own = RedPiece();
  const Ref<Node> part = Node::Create("Part", own);
  const Ref<Node> source = RedPiece();
  // The source is switched off so that its own red does not count in the pictures.
  source->SetActive(false);
  const Ref<Node> pooled = CurrentState().Pool.CreateObject(source, GameObjectPool::CacheLevel::NoRelease);
  AgileManager::Mode1(kBump).Object(own).SetStartPos(kBoardCell).Delay(0.1f).Play();
  AgileManager::Mode1(kBump).Object(pooled).Delay(0.7f).Play();
  EXPECT_FALSE(own->IsActive());

  RunSeconds(0.2f);
  EXPECT_LT(glm::distance(Picture::OfScreen().BoundsOf(kRed).Center(), OnScreen("MatchCamera", kBoardCell)), 2);
  // The object takes over the layer of the animation panel together with its children, since
  // otherwise the part would be left to another camera.
  EXPECT_EQ(own->Layer(), Layer()->Layer());
  EXPECT_EQ(part->Layer(), Layer()->Layer());

  // It lives on while the other run waits, but must not ride along in the copy's next flight.
  RunSeconds(0.3f);
  // At 0.5 s the first object's flight is over and the pooled one is hidden until 0.7 s, so no red
  // may be seen.
  AgileManager::Mode1(kBump).Object().SetStartPos(kBoardCell).Play();
  EXPECT_TRUE(own);
  EXPECT_EQ(Picture::OfScreen().Count(kRed), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"common_bump\" draws nothing")));

  RunSeconds(1);
  EXPECT_FALSE(own);
  // Getting the same node again proves that it was returned to the pool and not destroyed.
  EXPECT_EQ(CurrentState().Pool.CreateObject(source, GameObjectPool::CacheLevel::NoRelease), pooled);
}

TEST_F(FlyingTest, AnInterfaceNodeFliesAtItsOwnSizeUnderAGivenParent) {
  const Ref<Node> card = CounterInTheCorner();
  const Ref<Node> parent = Node::Create("Parent", Layer());
  Mode1Agile& run = AgileManager::Mode1(kBump).Object(card).Depth(parent, 5).SetStartPos(kBoardCell);
  run.SetStartLocalPos({30, 0, 0}).SetStartRotate({0, 0, 45}).Play();
  const Ref<Node> copy = run.GetTrans();
  EXPECT_EQ(copy->Parent(), parent);
  // A copy that carries an interface node has scale 1 instead of the default scale for sprites, so
  // the card keeps its size.
  EXPECT_EQ(copy->LocalScale(), Vec3(1));
  EXPECT_EQ(copy->LocalAngles().z, 45);
  // The local start is added to the world start: 99600 lies 400 to the left of the parent's origin
  // at 100000, and -400 + 30 = -370.
  EXPECT_NEAR(copy->LocalPosition().x, -370, 0.1);
  RunSeconds(0.5f);
  // The given parent is borrowed for the flight, after which the copy returns to the layer.
  EXPECT_EQ(copy->Parent(), Layer());
}

TEST_F(FlyingTest, AContinuationKeepsItsCopy) {
  Mode1Agile& run = AgileManager::Mode1(kBump).Image("kit_coin");
  const auto goOn = [&] {
    // HangOn must come before GoOn, which throws otherwise. It keeps the builder and its copy from
    // being given back as the first animation ends.
    run.HangOn();
    run.GoOn(kFly).Image("kit_star").MoveFromTo(kBoardCell, DVec3(0)).OnAllComplete(Note("lost")).Play();
  };
  run.OnAllComplete(goOn).Play();
  const Ref<Node> copy = run.GetTrans();
  // The first animation ends at 0.3 s and the second runs until 0.8 s, so the checks at 0.5 s and
  // 1 s see it in flight and over.
  RunSeconds(0.5f);
  EXPECT_EQ(Showing("kit_star"), copy);
  EXPECT_EQ(copy->LocalScale(), AgileManager::defaultScale);
  RunSeconds(0.5f);
  EXPECT_EQ(copy->LocalScale(), Vec3(0));
  // A completion callback set while the first one is running is not called. The builder still goes
  // back to its pool afterwards.
  EXPECT_THAT(m_notes, IsEmpty());
  EXPECT_EQ(&AgileManager::Mode1(kBump), &run);
}

TEST_F(FlyingTest, MergedRunsHangUnderTheFirstOfTheLevelBefore) {
  // Merge opens a level below and MergeBrother adds to the current one. The coin and the star hang
  // under the run itself, and the tick hangs under the coin, the first of their level. A brother
  // with no merged level to join, like the lock, is not shown.
  Mode1Agile& run = AgileManager::Mode1(kBump).MergeBrother(kBump, "kit_lock");
  run.Merge(kBump, "kit_coin").MergeBrother(kBump, "kit_star").Merge(kBump, "kit_tick").Play();
  EXPECT_EQ(Showing("kit_coin")->Parent(), run.GetTrans());
  EXPECT_EQ(Showing("kit_star")->Parent(), run.GetTrans());
  EXPECT_EQ(Showing("kit_tick")->Parent(), Showing("kit_coin"));
  EXPECT_FALSE(Showing("kit_lock"));
  RunSeconds(0.5f);
  EXPECT_FALSE(AgileManager::IsPlaying());
}

TEST_F(FlyingTest, ACompositeHangsEachGroupUnderTheOneBefore) {
  const auto member = [](const char* sprite, int group) {
    return AgileComplexData{.agileName = kBump, .group = group, .img = sprite, .atlas = AgileMode1Type::Image};
  };
  Mode4Agile& run = BuilderPool<Mode4Agile>::Take();
  run.Prepare({"Gift", {member("kit_glow", 0), member("kit_coin", 1), member("kit_star", 1), member("kit_lock", 2)}});
  // The picture given here replaces that of the last member, so the tick appears in place of the
  // lock.
  run.Image(AgileMode1Type::Image, "kit_tick").OnAllComplete(Note("done")).Play();
  const Ref<Node> head = Showing("kit_glow");
  // Both members of group 1 hang under the single member of group 0, and group 2 hangs under the
  // first member of group 1.
  EXPECT_EQ(Showing("kit_coin")->Parent(), head);
  EXPECT_EQ(Showing("kit_star")->Parent(), head);
  EXPECT_EQ(Showing("kit_tick")->Parent(), Showing("kit_coin"));
  RunSeconds(0.5f);
  EXPECT_THAT(m_notes, ElementsAre("done"));
  EXPECT_FALSE(head->IsActive());
  EXPECT_FALSE(AgileManager::IsPlaying());
}

class NextState final : public TestState {
 public:
  NextState() : TestState({"effect/effects"}) {}
};

TEST_F(FlyingTest, LeavingTheStateInMidFlightLeavesNothingBehind) {
  App::SetDevelopMode(true);
  AgileManager::PreloadAgileObjects();
  const Ref<Node> source = RedPiece();
  const auto pooledPiece = [&] {
    return CurrentState().Pool.CreateObject(source, GameObjectPool::CacheLevel::NoRelease);
  };
  const Ref<Node> own = RedPiece();
  AgileManager::Mode1(kCollect)
      .Image("kit_coin")
      .MoveFromTo(kBoardCell, DVec3(0))
      .Merge("common_float_up", "kit_star")
      .Play();
  AgileManager::Mode1(kFly).Object(own).MoveFromTo(kBoardCell, DVec3(0)).TimeAction(0.5f, Note("timed")).Play();
  // One of its tweens is over by then, so its player completes the rest as it goes.
  AgileManager::Mode1("common_float_up").Object(pooledPiece()).SetStartPos(kBoardCell).Play();
  AgileManager::Mode1(kFly).Object(pooledPiece()).MoveFromTo(kBoardCell, DVec3(0)).Delay(1).Play();
  AgileManager::Mode2(kBump, pooledPiece()).Delay(1).OnStart(Note("never")).Play();
  AgileManager::Mode3("common_float_up", pooledPiece()).Play();
  RunSeconds(0.3f);

  Enter(std::make_shared<NextState>());
  EXPECT_FALSE(AgileManager::IsPlaying());
  RunSeconds(2);
  EXPECT_FALSE(own);
  // The action set for 0.5 s is still carried out although its flight was cut off at 0.3 s. The
  // delayed runs never start.
  EXPECT_THAT(m_notes, ElementsAre("timed"));
  EXPECT_THAT(Layer()->GetAllBelow<SpriteRenderer>(), IsEmpty());

  // A new flight in the next state shows that the layer and its copies still work.
  AgileManager::Mode1(kFly).Image("kit_coin").MoveFromTo(kBoardCell, DVec3(0)).OnAllComplete(Note("next")).Play();
  RunSeconds(1);
  EXPECT_THAT(m_notes, ElementsAre("timed", "next"));
}

TEST_F(FlyingTest, AFlightCutOffWithItsStateLetsGoOfItsCallbacksUncalled) {
  App::SetDevelopMode(true);
  AgileManager::PreloadAgileObjects();
  // Letting go of them tells what they hold, such as a presentation that waits for its flights, that they will never
  // run.
  const auto held = std::make_shared<int>(0);
  AgileManager::Mode1(kFly)
      .Image("kit_coin")
      .MoveFromTo(kBoardCell, DVec3(0))
      .OnTweenComplete([held](int, int, UITweenType) {})
      .OnAllComplete([held, this] { m_notes.push_back("landed"); })
      .Play();
  // The flight lasts 0.5 s, so it is cut off well before its end.
  RunSeconds(0.1f);
  ASSERT_TRUE(AgileManager::IsPlaying());

  Enter(std::make_shared<NextState>());
  RunSeconds(0.1f);
  // Both callbacks hold a copy of the pointer, so a count of 1 shows that they were destroyed and
  // not merely left uncalled.
  EXPECT_EQ(held.use_count(), 1);  // the test's own
  EXPECT_THAT(m_notes, IsEmpty());
}

}  // namespace
}  // namespace lh
