#include <functional>
#include <stdexcept>

#include "resources/agile/agile_db.h"
#include "resources/agile_manager/flight_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class BuilderTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    m_icon = Node::Create("Icon", Node::Create("Shelf"));
  }

  Mode2Agile& OnIcon(const char* agile = kBump) { return AgileManager::Mode2(agile, m_icon); }

  Ref<Node> m_icon;
};

TEST_F(BuilderTest, MisuseThrows) {
  const DVec3 p(0);
  // The address is returned because a lambda with a deduced return type would copy the builder.
  const auto flight = [] { return &AgileManager::Mode1(kFly); };
  // Each misuse is wrapped in a function so that it throws inside the check, on a builder of its
  // own. Some mistakes show only at Play, such as a timed action at 0.5 s in an animation of 0.3
  // s. Messages are compared by a part that tells the cases apart.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { OnIcon("nowhere").Play(); }, "AgileObject nowhere not found"},
      {[&] { OnIcon().HangOn().Play(); }, "已经被挂起"},
      {[&] { OnIcon().GoOn(kFly); }, "调用过HangOn后"},
      {[&] { OnIcon().MoveFromTo(p, p).MoveFromTo(p, p); }, "FromTo只能"},
      {[&] { OnIcon().MoveTo(DVec2(0)).ThenMoveTo(p); }, "调用FromTo后"},
      {[&] { OnIcon().OpenStartTrigger().OpenStartTrigger(); }, "2次OpenStartTrigger"},
      {[&] { OnIcon().OpenEndTrigger().SetTriggers(kBump, {}, false).OpenStartTrigger().OpenEndTrigger(); },
       "2次 OpenEndTrigger"},
      {[&] { OnIcon().SetTriggers(kBump, m_icon, false); }, "调用SetTriggers前"},
      {[&] { OnIcon().TimeAction(0.5f, Note("late")).Play(); }, "总播放时长:0.3s, 设置时长:0.5s"},
      {[&] { OnIcon().ChangeTarget(m_icon); }, "ChangeTarget只能"},
      {[&] { flight()->Image("kit_coin").Object(); }, "互斥方法"},
      {[&] { flight()->Object().Image("kit_coin"); }, "互斥方法"},
      {[&] { flight()->Object().Image("kit_coin", Vec2(1)); }, "不能调用Image"},
      {[&] { flight()->MoveFromTo(p, p).MoveFromTo(p, p); }, "MoveFromTo只能"},
      {[&] { flight()->ThenMoveTo(p); }, "调用MoveFromTo后"},
      {[&] { ModeGroup().Play(); }, "不要调用基类"},
  };
  for (const auto& [misuse, message] : cases) {
    EXPECT_THAT(misuse, ThrowsMessage<std::logic_error>(HasSubstr(message)));
  }
}

TEST_F(BuilderTest, OnlyTheTweenCallbackRepeatsAndTheBuilderComesBackClean) {
  m_icon->SetActive(false);
  BaseMode& run = OnIcon(kCollect).MoveFromTo({10, 0, 0}, {50, 60, 0}).OnStart(Note("start"));
  run.OnSubItemComplete([this](int step) { m_notes.push_back("step" + std::to_string(step)); });
  run.OnTweenComplete(Note("tween")).OnAllComplete(Note("all")).Play();
  // Play switches an inactive object on.
  EXPECT_TRUE(m_icon->IsActive());
  RunSeconds(1);
  // The first step has one tween and the second has two that run together. "step1" comes once,
  // between the steps, and the end of the second is followed by "all".
  EXPECT_THAT(m_notes, ElementsAre("start", "tween", "step1", "tween", "tween", "all"));
  EXPECT_LT(glm::distance(m_icon->WorldPosition(), DVec3(50, 60, 0)), 0.01);

  m_notes.clear();
  BaseMode& next = OnIcon();
  // The same builder comes back. Had it kept its callbacks or points, the second run would add
  // notes or move the icon again.
  EXPECT_EQ(&next, &run);
  next.Play();
  RunSeconds(1);
  EXPECT_THAT(m_notes, testing::IsEmpty());
  EXPECT_LT(glm::distance(m_icon->WorldPosition(), DVec3(50, 60, 0)), 0.01);
}

TEST_F(BuilderTest, ScaleAndRotationTargetsReachThePlayer) {
  // Targets set on a builder count for animations whose data asks for a target, so the types are
  // switched here before playing.
  AgileDB::Instance()->GetAgile("common_pop")->datas[0]->scaleData->scaleType = ScaleType::ScaleToTarget;
  AgileDB::Instance()->GetAgile("common_wobble")->datas[0]->rotateData->rotateType = RotateType::RotateToTarget;
  const Ref<Node> dial = Node::Create("Dial");
  OnIcon("common_pop").ScaleFromTo(Vec3(3), Vec3(2)).Play();
  // For this rotate type the angle of RotateTo decides, although a position to turn to is given
  // after it.
  AgileManager::Mode2("common_wobble", dial).RotateTo({0, 0, 40}).RotateToPosition({5, 5, 0}).Play();
  RunFrames();
  // One frame after the start, the scale must still be close to the 3 it began with, which shows
  // that the start value arrived as well.
  EXPECT_GT(m_icon->LocalScale().x, 2.5f);
  RunSeconds(1);
  EXPECT_NEAR(m_icon->LocalScale().x, 2, 1e-3);
  EXPECT_NEAR(dial->LocalAngles().z, 40, 1e-3);
}

TEST_F(BuilderTest, HidingTheObjectRestoresItUnlessThatIsBanned) {
  const Ref<Node> banned = Node::Create("Banned");
  OnIcon("common_float_up").Play();
  // BanOriginal gives up the return to the old values, so this object stays 90 units up after it
  // is hidden, while the icon drops back to 0.
  AgileManager::Mode2("common_float_up", banned).BanOriginal().Play();
  RunSeconds(1);
  m_icon->SetActive(false);
  banned->SetActive(false);
  EXPECT_EQ(m_icon->LocalPosition().y, 0);
  EXPECT_NEAR(banned->LocalPosition().y, 90, 1e-3);
}

TEST_F(BuilderTest, TriggersFireAtTheirEndOfTheRun) {
  const Ref<Node> early = Node::Create("Early");
  const Ref<Node> late = Node::Create("Late");
  BaseMode& run = OnIcon().SetTimeScale(2).OnTriggerComplete([this](const std::string& n) { m_notes.push_back(n); });
  // SetTriggers adds to the list opened last, and the end list may be opened before the start
  // list. At time scale 2 the run lasts 0.6 s, so at 0.5 s the first trigger has moved its object
  // and the second has not begun.
  run.OpenEndTrigger().SetTriggers("common_vanish", late, false);
  run.OpenStartTrigger().SetTriggers("common_float_up", early, false).Play();
  RunSeconds(0.5f);
  EXPECT_GT(early->LocalPosition().y, 0);
  EXPECT_EQ(late->LocalScale().x, 1);
  RunSeconds(1);
  EXPECT_NEAR(late->LocalScale().x, 0, 1e-3);
  // Two triggers have played, but just one completion is reported.
  EXPECT_EQ(m_notes.size(), 1u);
}

TEST_F(BuilderTest, TheStartCallbackMayChangeTheTarget) {
  const Ref<Node> other = Node::Create("Other");
  Mode2Agile& run = OnIcon(kFly);
  // The target may be replaced here because the start callback runs before the object is moved. On
  // a builder that has not been started, ChangeTarget throws.
  run.MoveTo({5, 6}).OnStart([&](Ref<Node>) { run.ChangeTarget(other); }).Play();
  RunSeconds(1);
  EXPECT_LT(glm::distance(other->WorldPosition(), DVec3(5, 6, 0)), 0.01);
  EXPECT_EQ(m_icon->WorldPosition(), DVec3(0));
}

TEST_F(BuilderTest, NoTargetIsAnErrorButOneThatWentAwayIsNot) {
  App::SetDevelopMode(true);
  // A missing target is noticed when the delay is over and is logged by the animation's name. The
  // two runs below had a target that was destroyed while they waited, so they end without an error
  // and without their start callback.
  AgileManager::Mode2(kBump, {}).Delay(0.1f).Play();
  AgileManager::Mode3(kBump, m_icon).Delay(0.1f).OnStart(Note("start")).Play();
  OnIcon().Delay(0.1f).OnStart(Note("start")).Play();
  m_icon->Destroy();
  RunSeconds(0.5f);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("common_bump UIAgileObject not found!")));
  EXPECT_THAT(m_notes, testing::IsEmpty());
}

TEST_F(BuilderTest, AStandInPlaysWhileTheObjectHidesAndGoesOnceNoRunWaits) {
  Ref<Node> standIn;
  m_icon->SetLocalPosition({7, 8, 0});
  AgileManager::Mode1(kBump).Image("kit_coin").Delay(1).Play();
  AgileManager::Mode3(kBump, m_icon).OnStart(Keep(standIn)).Play();
  EXPECT_FALSE(m_icon->IsActive());
  EXPECT_TRUE(standIn->IsActive());
  EXPECT_THAT(standIn->Path(), testing::StartsWith("Shelf/Agile_Icon"));
  EXPECT_EQ(standIn->WorldPosition(), m_icon->WorldPosition());
  RunSeconds(0.5f);
  EXPECT_TRUE(m_icon->IsActive());
  EXPECT_FALSE(standIn->IsActive());
  RunSeconds(0.6f);
  EXPECT_FALSE(standIn);
}

}  // namespace
}  // namespace lh
