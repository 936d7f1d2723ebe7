/*
 * Exercises a node pool through one fixture, whose source row is copied, handed back and taken
 * again. CreateObject makes a copy or reuses one, FreeToPool or a sweep by PoolUpdate gives it
 * back, and the next CreateObject from that source must return the very same node. Other tests pin
 * down what is reset and when, how long a template is held, and what is destroyed instead of kept.
 * Pool and source tree are members of the fixture, so each test starts with fresh ones.
 */
#include "resources/game_object_pool.h"

#include "platform/assets/template.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using Level = GameObjectPool::CacheLevel;
using Mode = GameObjectPool::FreeMode;

class GameObjectPoolTest : public EngineTest {
 protected:
  // The source is inactive, yet its copies must come out active. Badge sits two levels down, so a
  // reset that stopped at direct children would show.
  GameObjectPoolTest() {
    m_source->SetLocalPosition({1, 2, 0});
    m_source->SetActive(false);
    Node::Create("Badge", Node::Create("Icon", m_source))->SetLocalPosition({3, 0, 0});
    RunFrames();
  }

  Ref<Node> Take(Level level = Level::Cache5min) { return m_pool.CreateObject(m_source, level); }

  GameObjectPool m_pool;
  // Must stay above m_source, whose initializer takes it as parent: members are built in the order
  // they are declared.
  Ref<Node> m_list = Node::Create("List");
  Ref<Node> m_source = Node::Create("Row", m_list);
};

TEST_F(GameObjectPoolTest, FreedCopiesComeBackOldestFirstOnceEachAndInTheSourcesPlace) {
  const Ref<Node> first = Take();
  const Ref<Node> second = Take();
  second->SetParent(nullptr);
  second->SetLocalScale(Vec3(4));
  second->SetLocalPosition(Vec3(9));
  // Freed twice, second must still be queued once: the order is second, first, and the third Take
  // has to make a new copy.
  for (const Ref<Node>& copy : {second, first, second}) {
    m_pool.FreeToPool(copy);
  }
  EXPECT_FALSE(second->IsActiveSelf());

  EXPECT_EQ(Take(), second);
  EXPECT_TRUE(second->IsActive());
  EXPECT_EQ(second->Parent(), m_list);
  EXPECT_EQ(second->LocalPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(second->LocalScale(), Vec3(1));
  EXPECT_EQ(Take(), first);
  EXPECT_NE(Take(), second);
}

TEST_F(GameObjectPoolTest, TheFreeModeSaysWhetherACopyHidesAndWhenItIsReset) {
  const struct {
    Mode mode;
    bool staysActive, resetAtOnce, resetOnReuse;
  } cases[] = {{Mode::None, true, false, false},
               {Mode::Hide, false, false, false},
               {Mode::Active, true, false, false},
               {Mode::HideReset, false, false, true},
               {Mode::ActiveReset, true, true, true}};
  // Each round ends with its copy in use again, so the next round's Take makes a new one with an
  // untouched badge.
  for (const auto& expected : cases) {
    SCOPED_TRACE(EnumName(expected.mode));
    const Ref<Node> copy = Take();
    const Ref<Node> badge = copy->Find("Badge");
    const auto isReset = [&] { return badge->IsActiveSelf() && badge->LocalPosition() == Vec3(3, 0, 0); };
    badge->SetActive(false);
    badge->SetLocalPosition(Vec3(7));

    m_pool.FreeToPool(copy, expected.mode);
    EXPECT_EQ(copy->IsActive(), expected.staysActive);
    EXPECT_EQ(isReset(), expected.resetAtOnce);
    EXPECT_EQ(Take(), copy);
    EXPECT_EQ(isReset(), expected.resetOnReuse);
  }
}

TEST_F(GameObjectPoolTest, CopiesOfATemplateGetItsPosesBack) {
  TemplateNode root;
  root.scale = {2, 2, 1};
  root.children.emplace_back().active = false;
  const auto prefab = std::make_shared<Template>(root);

  const Ref<Node> copy = m_pool.CreateObject(prefab, Level::NoRelease);
  EXPECT_FALSE(copy->Parent());
  copy->SetLocalScale(Vec3(5));
  copy->Child(0)->SetActive(true);
  m_pool.FreeToPool(copy, Mode::HideReset);

  EXPECT_EQ(m_pool.CreateObject(prefab, Level::NoRelease), copy);
  EXPECT_EQ(copy->LocalScale(), Vec3(2, 2, 1));
  EXPECT_FALSE(copy->Child(0)->IsActiveSelf());
}

// A pool that lives through many levels is given a new template each time a bundle is loaded again.
TEST_F(GameObjectPoolTest, LetsGoOfATemplateOnceItsCopiesAreGoneAndKeepsTheRest) {
  auto prefab = std::make_shared<Template>(TemplateNode{});
  const std::weak_ptr<Template> watched = prefab;
  const Ref<Node> copy = m_pool.CreateObject(prefab, Level::NoRefrence);
  // The test now holds no strong reference of its own, so watched shows whether the template is
  // still held elsewhere.
  prefab.reset();
  const Ref<Node> free = Take();
  m_pool.FreeToPool(free);

  m_pool.CreateObject(std::make_shared<Template>(TemplateNode{}), Level::NoRefrence);
  EXPECT_FALSE(watched.expired()) << "its copy is still there";

  copy->DestroyNow();
  m_pool.CreateObject(std::make_shared<Template>(TemplateNode{}), Level::NoRefrence);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(Take(), free);
}

TEST_F(GameObjectPoolTest, TheSweepTakesBackOnlyHiddenCopiesThatAreOldEnoughAndReleasable) {
  m_pool.FreeToPool(Take(Level::NoRelease));
  const Ref<Node> kept = Take(Level::Cache5min);  // Still on the level that it was made with.
  const Ref<Node> forgotten = Take();
  const Ref<Node> shown = Take();
  Take()->DestroyNow();
  shown->SetParent(nullptr);
  // Hides kept and forgotten through their parent while both stay active themselves. The copy in
  // shown was moved out of the list, so it stays visible.
  m_list->SetActive(false);

  // The three updates come 0.9, 1.2 and 1.5 seconds after the copies were made; only the last may
  // take forgotten back.
  RunSeconds(0.9f);
  m_pool.PoolUpdate();
  RunSeconds(0.3f);
  m_pool.PoolUpdate();
  EXPECT_TRUE(forgotten->IsActiveSelf()) << "too young for one sweep, and the next is not due";

  RunSeconds(0.3f);
  m_pool.PoolUpdate();
  EXPECT_TRUE(kept->IsActiveSelf() && shown->IsActiveSelf());
  EXPECT_EQ(Take(), forgotten);
}

TEST_F(GameObjectPoolTest, DestroysStrangersAndItsOwnCopiesButNeverASource) {
  const Ref<Node> plain = Take(Level::NoCache);
  EXPECT_TRUE(plain->IsActive());
  EXPECT_FALSE(m_pool.IsCacheObject(plain));
  m_pool.FreeToPool(plain);
  m_pool.FreeToDispose(m_source);

  m_pool.PreLoadGameObject(m_source, 3, m_list, Level::Cache5min, Mode::Hide);
  // Index 4 is the last preloaded copy: the source is 0, plain still holds 1 until a frame runs,
  // and the preloaded ones are 2 to 4.
  const Ref<Node> survivor = m_list->Child(4);
  m_pool.FreeToDispose(m_list->Child(3));
  // Comes after the disposal of Child(3), since destroying this one at once shifts the later
  // indexes.
  m_list->Child(2)->DestroyNow();
  EXPECT_EQ(Take(), survivor) << "a free copy that is gone, or about to go, is passed over";

  m_pool.DisposeAll();
  RunFrames();
  EXPECT_THAT(m_list->Children(), testing::ElementsAre(m_source));
}

}  // namespace
}  // namespace lh
