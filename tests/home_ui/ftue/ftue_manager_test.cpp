/*
 * Takes the tutorial engine through its cycle: steps are read from JSON, a situation makes one of
 * them pending, Start hands it to the presenter, WaitingAction opens it to presses, and End
 * records it and runs the finish callback. A presenter that just takes notes stands where the
 * overlay would be, so the tests can count what the engine asks for. Much of the engine's state is
 * static or stored, such as the open switch, the loaded flags and the finished list, so the order
 * of the calls within a test matters.
 */
#include "home_ui/ftue/ftue_manager.h"

#include <memory>
#include <string>
#include <vector>

#include "home_ui/ftue/ftue_press_receiver.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/node.h"
#include "shell/data/db.h"
#include "support/engine_test.h"
#include "support/picture.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using FTUE = FtueData::FTUE;
using Type = FTUE::TriggerType;
using State = FtueManager::FtueState;

/// Notes what the engine asks of it, and answers yes to every target test.
class Presenter final : public Tracked, public FtueManager::IFtueAdapter {
 public:
  void SetData(std::shared_ptr<const FTUE> step) override { steps.push_back(step->id); }
  void Start() override { ++starts; }
  void End() override { ++ends; }
  void OnEventTrigger(const std::vector<Ref<Node>>& objects) override { pressed = objects; }
  bool IsFtueObj(const std::vector<Ref<Node>>& /*objects*/) const override { return true; }
  void ContinuePauseFtue() override { ++continues; }
  Ref<Camera> GetCamera() const override { return {}; }
  bool IsAction(FtueManager::ContinueType /*type*/) const override { return true; }

  std::vector<int> steps;
  int starts = 0;
  int ends = 0;
  int continues = 0;
  std::vector<Ref<Node>> pressed;
};

// Gives the step one page with one text, because the reader leaves out a step whose page has no
// text.
std::shared_ptr<FTUE> Step(int id, FTUE::Trigger condition) {
  auto step = std::make_shared<FTUE>();
  step->id = id;
  step->condition = std::move(condition);
  step->items.resize(1);
  step->items[0].contents.push_back({"Ftue_Test"});
  return step;
}

class FtueManagerTest : public EngineTest {
 protected:
  // Both flags are static and the engine refuses steps whose data is not loaded, so they are set
  // anew for each test, also after one that cleared them.
  FtueManagerTest() {
    FtueManager::LoadedMapData = true;
    FtueManager::LoadedStageData = true;
  }

  // Sends the steps through their JSON form, so the reader and its checks are part of every test
  // that uses them. Further reads add to the list.
  void Ship(const std::vector<std::shared_ptr<FTUE>>& steps) {
    FtueData data;
    data.ftues = steps;
    m_engine->ReadSteps(ToJsonText(data), "Test");
  }

  // The presenter is set separately, so that a test can also try to start a step without one.
  void Present() { m_engine->SetFtue(Ref<Tracked>(&m_presenter)); }

  /// The step that a situation makes pending, or 0; the step is then dropped again.
  int Chosen(FtuePrepare prepare, Type type) {
    if (!prepare.Trigger(type)) {
      return 0;
    }
    const int id = m_engine->PendingStep()->id;
    // Drops the pending step. Otherwise it would block the next situation, as one step can be
    // pending at a time.
    prepare.Test(nullptr);
    return id;
  }

  // Members are destroyed from the last to the first, so the presenter is gone before the engine
  // is.
  std::unique_ptr<FtueManager> m_engine = std::make_unique<FtueManager>();
  Presenter m_presenter;
};

TEST_F(FtueManagerTest, ASituationComparesTheFieldsThatItsKindAndItsGivenValuesCall) {
  // Each step is the target of at least one case, and the near misses change or omit one value. A
  // level that is given must equal the step's, even if the step names none: step 8 matches without
  // a level but not with level 7. A level that is not given need not stop a match, as step 7 with
  // its level 5 shows.
  Ship({
      Step(1, {.type = Type::ShowUI, .stage = 9, .chapterId = 2, .roomId = 1, .showUI = "UIStage"}),
      Step(2, {.type = Type::ActiveRoom, .stage = 2, .chapterId = 1, .roomId = 1}),
      Step(3, {.type = Type::ActiveRoom, .chapterId = 1, .roomId = 2}),
      Step(4, {.type = Type::GameStart, .stage = 1}),
      Step(5, {.type = Type::GameStart, .stage = 2, .dimensions = {2, 3}}),
      Step(6, {.type = Type::BuildFinished, .chapterId = 1, .roomId = 1, .furnitureId = 1}),
      Step(7, {.type = Type::EnterFestivalRoom, .stage = 5, .chapterId = 4, .roomId = 1}),
      Step(8, {.type = Type::HideUI, .chapterId = 1, .roomId = 1, .hideUI = "UIStage"}),
  });
  struct Case {
    FtuePrepare prepare;
    Type type;
    int chosen;
  };
  // For a level's start the dimension counts as well. Step 4 names none and so has the default 1,
  // which refuses 2, while step 5 lists 2 and 3 and takes 3. Furniture 1 is enough to find step 6,
  // but a chapter and room given with it must fit too.
  const Case cases[] = {
      // Without a chapter and a room only the window counts, so the step for another place and level matches.
      {FtuePrepare().ShowUI("UIStage").Stage(3), Type::ShowUI, 1},
      {FtuePrepare().ShowUI("UIStage").Chapter(1).Room(1).Stage(3), Type::ShowUI, 0},
      {FtuePrepare().ShowUI("uistage"), Type::ShowUI, 0},
      {FtuePrepare().HideUI("UIStage").Chapter(1).Room(1).Stage(7), Type::HideUI, 0},
      {FtuePrepare().HideUI("UIStage").Chapter(1).Room(1), Type::HideUI, 8},
      {FtuePrepare().Chapter(1).Room(1).Stage(2), Type::ActiveRoom, 2},
      {FtuePrepare().Chapter(1).Room(1).Stage(3), Type::ActiveRoom, 0},
      {FtuePrepare().Chapter(1).Room(2).Stage(8), Type::ActiveRoom, 0},
      {FtuePrepare().Chapter(1).Room(2), Type::ActiveRoom, 3},
      {FtuePrepare().Chapter(1).Stage(2), Type::ActiveRoom, 0},
      {FtuePrepare().Stage(1).Dimension(1), Type::GameStart, 4},
      {FtuePrepare().Stage(1).Dimension(2), Type::GameStart, 0},
      {FtuePrepare().Stage(2).Dimension(3), Type::GameStart, 5},
      {FtuePrepare().Dimension(1), Type::GameStart, 0},
      {FtuePrepare().Furniture(1), Type::BuildFinished, 6},
      {FtuePrepare().Chapter(1).Room(2).Furniture(1), Type::BuildFinished, 0},
      {FtuePrepare().Chapter(1).Room(1), Type::BuildFinished, 0},
      {FtuePrepare().Chapter(4).Room(1), Type::EnterFestivalRoom, 7},
      {FtuePrepare().Chapter(4), Type::EnterFestivalRoom, 0},
      {FtuePrepare().Chapter(1).Room(1).Stage(2), Type::None, 0},
  };
  for (const Case& each : cases) {
    // The difference of the two pointers is the case's index, counted from 0.
    EXPECT_EQ(Chosen(each.prepare, each.type), each.chosen) << "case " << &each - cases;
  }
}

TEST_F(FtueManagerTest, TheFirstMatchDecidesEvenWhenFinishedAndOneStepIsPendingAtATime) {
  Ship({Step(1, {.type = Type::GameStart, .stage = 1}), Step(2, {.type = Type::GameStart, .stage = 1}),
        Step(3, {.type = Type::GameStart, .stage = 2})});
  // Marks step 1 as finished. Step 2 has the same condition but does not take over, because the
  // search ends at the first match.
  m_engine->JumpFtue(1);
  EXPECT_FALSE(m_engine->Prepare().Stage(1).Dimension(1).Trigger(Type::GameStart));
  EXPECT_FALSE(m_engine->HasStageFtue(1, 1));
  // The third argument makes finished steps count as well.
  EXPECT_TRUE(m_engine->HasStageFtue(1, 1, true));

  ASSERT_TRUE(m_engine->Prepare().Stage(2).Dimension(1).Trigger(Type::GameStart));
  EXPECT_EQ(m_engine->GetState(), State::Prepare);
  // Reading an empty list of finished steps does not drop the pending one.
  m_engine->LoadFinishId("");
  EXPECT_FALSE(m_engine->Prepare().Stage(2).Dimension(1).Trigger(Type::GameStart)) << "one is pending";

  FtueManager::IsOpen = false;
  // Drops the pending step while the engine is switched off, so that the next refusal can come
  // only from the switch.
  FtuePrepare().Test(nullptr);
  EXPECT_FALSE(m_engine->Prepare().Stage(2).Dimension(1).Trigger(Type::GameStart));
  // The switch is static and the fixture does not reset it, so it is turned on again here; that
  // also leaves the unread levels as the sole reason for the last refusal.
  FtueManager::IsOpen = true;
  FtueManager::LoadedStageData = false;
  EXPECT_FALSE(m_engine->Prepare().Stage(2).Dimension(1).Trigger(Type::GameStart)) << "the levels' steps are unread";
}

TEST_F(FtueManagerTest, AWindowsShowStartsOnlyAWaitingStepWhileALevelRestartsItsOwn) {
  Ship({Step(10, {.type = Type::ShowUI, .showUI = "UIStage"}), Step(1, {.type = Type::GameStart, .stage = 1})});
  m_engine->Prepare().ShowUI("UIStage").Trigger(Type::ShowUI);
  EXPECT_FALSE(m_engine->Start(Type::ShowUI)) << "no presenter yet";
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("m_adapter  =  null !")));
  // The failed start keeps the step pending, so it can begin once there is a presenter.
  EXPECT_EQ(m_engine->GetState(), State::Prepare);

  Present();
  // The kind given to Start must be that of the pending step.
  EXPECT_FALSE(m_engine->Start(Type::HideUI));
  EXPECT_TRUE(m_engine->Start(Type::ShowUI));
  EXPECT_TRUE(m_engine->Working());
  m_engine->WaitingAction();
  EXPECT_FALSE(m_engine->Start(Type::ShowUI)) << "the overlay's own show must not begin the step anew";
  EXPECT_EQ(m_presenter.starts, 1);
  // Ends the window's step, since the level's step could not become pending beside it.
  m_engine->End(true);

  m_engine->Prepare().Stage(1).Dimension(1).Trigger(Type::GameStart);
  EXPECT_TRUE(m_engine->Start(Type::GameStart));
  m_engine->WaitingAction();
  // A level that begins again passes its step to the presenter a second time, hence the two
  // entries for step 1 below.
  EXPECT_TRUE(m_engine->Start(Type::GameStart));
  EXPECT_THAT(m_presenter.steps, ElementsAre(10, 1, 1));
}

TEST_F(FtueManagerTest, AnEndRecordsTheStepUnlessALevelsStepWasSkipped) {
  Ship({Step(1, {.type = Type::GameStart, .stage = 1}), Step(20, {.type = Type::HideUI, .hideUI = "UIStage"}),
        Step(7, {.type = Type::GameStart, .stage = 2})});
  Present();
  int finished = 0;
  // A failed ASSERT leaves just this lambda, not the test, so later checks may then fail as a
  // consequence.
  const auto play = [&](FtuePrepare prepare, Type type, bool saveFinished) {
    ASSERT_TRUE(prepare.Trigger(type));
    ASSERT_TRUE(m_engine->Start(type));
    m_engine->SetOnFinish(Action([&finished] { ++finished; }));
    m_engine->End(saveFinished);
  };
  // Ended without saving, a level's step stays open, and the same situation can make it pending
  // again on the next line. The window's step 20 is recorded even though it is ended without
  // saving too.
  play(m_engine->Prepare().Stage(1).Dimension(1), Type::GameStart, false);
  EXPECT_THAT(m_engine->FinishedIds(), IsEmpty()) << "a skipped level's step comes again";
  play(m_engine->Prepare().Stage(1).Dimension(1), Type::GameStart, true);
  play(m_engine->Prepare().HideUI("UIStage"), Type::HideUI, false);
  play(m_engine->Prepare().Stage(2).Dimension(1), Type::GameStart, true);
  // The ids are stored in the order in which the steps ended, not sorted.
  EXPECT_EQ(DB::GetString(FtueManager::kFinishedKey), "1,20,7");
  EXPECT_EQ(finished, 4);
  EXPECT_EQ(m_presenter.ends, 4);
  EXPECT_FALSE(m_engine->Working());

  // With no step under way, End logs an error but still runs the callback, and then forgets it, so
  // a second End does not run it again.
  m_engine->SetOnFinish(Action([&finished] { ++finished; }));
  m_engine->End(true);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("End Ftue:m_prepare is null")));
  EXPECT_EQ(finished, 5) << "the build goes on even so";
  m_engine->End(true);
  EXPECT_EQ(finished, 5) << "once";
  TakeErrors();
}

TEST_F(FtueManagerTest, TheStoredListSkipsEntriesThatAreNoNumbers) {
  DB::SetString(FtueManager::kFinishedKey, "3,,x5,5");
  FtueManager engine;  // not the first: it reads nothing
  m_engine->Init();
  EXPECT_THAT(m_engine->FinishedIds(), ElementsAre(3, 5));
  m_engine->LoadFinishId("  ");
  EXPECT_THAT(m_engine->FinishedIds(), ElementsAre(3, 5)) << "a blank text keeps them";
  EXPECT_THAT(engine.FinishedIds(), IsEmpty());
}

TEST_F(FtueManagerTest, AMalformedAssetOrStepIsLoggedAndLosesNoOtherStep) {
  Ship({Step(1, {.type = Type::GameStart, .stage = 1})});
  // The kind is a word where the reader expects a number. That makes the whole asset unreadable,
  // yet the step shipped before it stays.
  m_engine->ReadSteps(R"({"ftues":[{"id":2,"condition":{"type":"GameStart"}}]})", "StageFtueData");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The tutorial steps of StageFtueData cannot be read")));

  // Absent fields keep their defaults; a cell past the twelve columns, and a page without text, are left out.
  m_engine->ReadSteps(R"({"ftues":[
      {"id":3,"condition":{"type":4,"stage":3},"items":[{"contents":[{"key":"a"}],
        "action":{"lightObjPaths":[{"gameX":4}]}}]},
      {"id":4,"condition":{"type":4,"stage":4},"items":[{"contents":[{"key":"a"}],
        "action":{"lightObjPaths":[{"gameX":12,"gameY":0}]}}]},
      {"id":5,"condition":{"type":4,"stage":5},"items":[{}]}]})",
                      "StageFtueData");
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("step 4 of StageFtueData is left out: page 1: it lights the cell 12,0"),
                          HasSubstr("step 5 of StageFtueData is left out: page 1: it has no text")));
  // Step 1 from the first read and step 3 are left; steps 4 and 5 were dropped one by one, without
  // harm to their neighbour in the same asset.
  ASSERT_EQ(m_engine->Steps().size(), 2u);
  const FTUE& read = *m_engine->Steps()[1];
  EXPECT_THAT(read.condition.dimensions, ElementsAre(1));
  // A page without a view gets a usable default one with scale 1, not an empty one.
  EXPECT_FALSE(read.items[0].view.IsEmpty());
  EXPECT_EQ(read.items[0].view.scale, Vec3(1));
  const FTUE::Action::LightObj& light = read.items[0].action.lightObjPaths[0];
  // A cell needs both coordinates. With gameX 4 alone the light names no cell, and the step is
  // still accepted.
  EXPECT_EQ(light.gameY, FTUE::GameY::None);
  EXPECT_FALSE(light.HasGameXY());
}

TEST_F(FtueManagerTest, APressGoesToTheFrontmostMarkedNodeOnlyWhileAPageWaits) {
  // With this camera the nodes' positions and the press positions use the same numbers, so a press
  // at 50,50 hits a node placed there.
  AddPixelCamera({200, 100});
  const auto marked = [](const std::string& name, Vec2 at, Ref<Node> parent = {}) {
    const Ref<Node> node = Node::Create(name, parent);
    node->SetLocalPosition({at, 0});
    FtuePressReceiver::Add(node);
    return node;
  };
  const Ref<Node> back = marked("Back", {50, 50});
  const Ref<Node> front = marked("Front", {50, 50});
  // Both nodes lie on the same spot, and the sorting order puts this one in front. With its mark
  // disabled, the press must fall through to the one behind.
  front->Add<SortingGroup>()->SetSortingOrder(1);
  front->Get<FtuePressReceiver>()->SetEnabled(false);
  // The press must come before BeginFrame, which makes it visible to Update. The release gets a
  // frame of its own, so that the next call counts as a new press. Clearing the notes first keeps
  // an old hit from passing for a new one.
  const auto press = [this](Vec2 at) {
    m_presenter.pressed.clear();
    Input::Press(at);
    Input::BeginFrame();
    m_engine->Update();
    Input::Release(at);
    Input::BeginFrame();
  };

  Ship({Step(1, {.type = Type::GameStart, .stage = 1})});
  Present();
  m_engine->Prepare().Stage(1).Dimension(1).Trigger(Type::GameStart);
  m_engine->Start(Type::GameStart);
  press({50, 50});
  EXPECT_THAT(m_presenter.pressed, IsEmpty()) << "the page is still being shown";

  m_engine->WaitingAction();
  press({50, 50});
  EXPECT_THAT(m_presenter.pressed, ElementsAre(back)) << "a disabled mark does not count";
  press({150, 50});
  EXPECT_THAT(m_presenter.pressed, IsEmpty());
}

TEST_F(FtueManagerTest, AReleasedMarkTakesOnlyTheColliderThatItAdded) {
  const Ref<Node> cell = Node::Create("Cell");
  // This collider was there before the mark, so it must outlive it; the button has none, and the
  // one that the mark brings must go with it.
  const Ref<BoxCollider> own = cell->Add<BoxCollider>();
  const Ref<Node> button = Node::Create("Button");
  FtuePressReceiver::Release(FtuePressReceiver::Add(cell));
  FtuePressReceiver::Release(FtuePressReceiver::Add(button));
  EXPECT_TRUE(own);
  EXPECT_FALSE(button->Get<BoxCollider>());
  EXPECT_FALSE(cell->Get<FtuePressReceiver>());
}

TEST_F(FtueManagerTest, ASettledBoardShowsTheCurrentPageAgainOnceTheStepHasStarted) {
  Ship({Step(1, {.type = Type::GameStart, .stage = 1})});
  Present();
  m_engine->Prepare().Stage(1).Dimension(1).Trigger(Type::GameStart);
  // The step is pending but not started, so there is no page to show again.
  m_engine->ContinuePauseFtue();
  EXPECT_EQ(m_presenter.continues, 0) << "not before Start";
  m_engine->Start(Type::GameStart);
  m_engine->WaitingAction();
  m_engine->ContinuePauseFtue();
  EXPECT_EQ(m_presenter.continues, 1);
  // Showing the page again takes the engine from waiting back to playing, so presses do not count
  // until WaitingAction is called once more.
  EXPECT_EQ(m_engine->GetState(), State::Playing);
}

}  // namespace
}  // namespace lh
