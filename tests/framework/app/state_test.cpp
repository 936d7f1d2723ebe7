/*
 * Checks how the App moves from one state to another: a change is requested, the new state loads
 * its bundles, and only when it has completed does it become the current one. NotingState records
 * each step of its life cycle as text, and the tests compare these notes after stepping frames.
 * Enter waits until the change is over, while ChangeState and ReloadState return at once and let a
 * test look at the time between. The App tells states apart by their type, which is why Home and
 * Level are separate types.
 */
#include "framework/framework_test.h"
#include "platform/core/format.h"
#include "platform/scene/scene.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Notes its life cycle, and carries a number as its parameter.
class NotingState : public TestState {
 public:
  NotingState(std::string bundle, int number) : TestState({std::move(bundle)}), number(number) {}

  std::vector<std::string> TakeNotes() { return std::exchange(m_notes, {}); }

  int number;
  int updates = 0;

 private:
  // Called on the loaded state with the newly requested object, from which it takes the number.
  // The cast is unchecked, so newState must be a NotingState.
  void OnLoadStateParameters(State& newState) override { number = static_cast<NotingState&>(newState).number; }
  void OnPreLoad(State& fromState) override { m_notes.push_back("from " + fromState.ClassName()); }
  void OnReloadComplete() override { m_notes.emplace_back("reloaded"); }
  void OnUpdate() override { ++updates; }

  void OnSubscribeBundleLoaded(const std::string& bundle, int targetCount, int loadedCount) override {
    // The loaded count is written before the target, against the order of the parameters: one of
    // two reads 1/2.
    m_notes.push_back(Format("{0} {1}/{2}", bundle, loadedCount, targetCount));
  }

  void OnFirstLoadStart() override {
    // Noted before the base call, which starts the loading, so that this note precedes those of
    // the bundles.
    m_notes.emplace_back("first");
    TestState::OnFirstLoadStart();
  }

  void OnSecondLoadStart() override {
    m_notes.emplace_back("again");
    TestState::OnSecondLoadStart();
  }

  void OnLoadComplete() override {
    m_notes.emplace_back("complete");
    TestState::OnLoadComplete();
  }

  void OnUnLoad() override {
    m_notes.emplace_back("unload");
    TestState::OnUnLoad();
  }

  std::vector<std::string> m_notes;
};

struct Home final : NotingState {
  explicit Home(int number = 0) : NotingState("ui/ui_login", number) {}
};

struct Level final : NotingState {
  explicit Level(int number = 0) : NotingState("ui/ui_loading", number) {}
};

class StateTest : public FrameworkTest {
 protected:
  // StartApp enters no state, unlike Boot, so a test begins without a current one.
  StateTest() { StartApp(); }

  const std::shared_ptr<Home> m_home = std::make_shared<Home>();
  const std::shared_ptr<Level> m_level = std::make_shared<Level>();
};

TEST_F(StateTest, TheOldStateIsUnloadedAtOnceButRunsUntilTheNewOneHasLoaded) {
  Enter(m_home);
  EXPECT_THAT(m_home->TakeNotes(), ElementsAre("first", "ui/ui_login 1/1", "complete"));

  // Keeps the change open for a second. The first 50 frames fall within it, and the 20 after them
  // go past its end.
  m_level->SetMinLoadTime(1);
  TheApp().ChangeState(m_level);
  // Reset after the request, so that the 50 updates counted below all happened while Home was
  // already unloaded.
  m_home->updates = 0;
  RunFrames(50);
  EXPECT_THAT(m_home->TakeNotes(), ElementsAre("unload"));
  EXPECT_FALSE(GameBundleManager::HasLoaded("ui/ui_login"));
  EXPECT_EQ(m_home->updates, 50);
  EXPECT_EQ(m_level->updates, 0);
  EXPECT_EQ(&CurrentState(), m_home.get());

  RunFrames(20);
  EXPECT_THAT(m_level->TakeNotes(), ElementsAre("from Home", "first", "ui/ui_loading 1/1", "complete"));
  EXPECT_EQ(&CurrentState(), m_level.get());
  EXPECT_EQ(TheApp().PreState().Get(), m_home.get());
}

TEST_F(StateTest, AStateThatDidNotAskStaysLoadedAndIsReusedWithNewParameters) {
  Enter(m_home);
  // With this flow the state isn't unloaded when Level is entered: the notes below show neither an
  // unload nor another loading of the bundle.
  m_home->ChangeFlow(State::StateFlow::LoadComplete);
  m_home->TakeNotes();
  Enter(m_level);

  // Serves merely to carry the 7. The App finds the loaded Home, copies the number into it and
  // runs its second load, so the carrier itself gets no notes.
  const auto carrier = std::make_shared<Home>(7);
  Enter(carrier);
  EXPECT_EQ(TheApp().GetState<Home>().Get(), m_home.get());
  EXPECT_EQ(m_home->number, 7);
  EXPECT_THAT(m_home->TakeNotes(), ElementsAre("from Level", "again", "complete"));
  EXPECT_THAT(carrier->TakeNotes(), IsEmpty());
}

TEST_F(StateTest, AReloadFetchesWhatIsMissingAndCompletesInTwoSteps) {
  Enter(m_level);
  m_level->TakeNotes();
  // Takes the bundle away so that the reload has something to fetch. The counts go on from the
  // first load, hence 2/2 below.
  m_level->UnLoadSubscribeBundle("ui/ui_loading", false);
  TheApp().ReloadState(std::make_shared<Level>(2));
  EXPECT_EQ(m_level->number, 2);

  // Stops between the two steps: the reload has been reported, but OnLoadComplete comes only in
  // the frames that follow.
  ASSERT_TRUE(RunUntil([this] { return m_level->GetFlow() == State::StateFlow::Loading; }));
  EXPECT_THAT(m_level->TakeNotes(), ElementsAre("again", "ui/ui_loading 2/2", "reloaded"));
  RunFrames(2);
  EXPECT_THAT(m_level->TakeNotes(), ElementsAre("complete"));
  EXPECT_EQ(App::Flow(), App::AppFlow::StateNormal);
}

TEST_F(StateTest, RequestsThatClashAreRefused) {
  // Taking the errors empties the list, so each refusal must have reported exactly one.
  const auto expectRefusal = [this](const char* reason) { EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(reason))); };
  TheApp().ReloadState(m_home);
  expectRefusal("Home not the current state!");
  Enter(m_home);
  TheApp().ChangeState(std::make_shared<Home>());
  expectRefusal("Can't change Home twice!");

  TheApp().ChangeState(m_level);
  TheApp().ChangeState(std::make_shared<TestState>());
  expectRefusal("Level</color> is changing!");
  TheApp().ReloadState(std::make_shared<Home>());
  expectRefusal("Level</color> is changing!");
  // Lets the change to Level finish; the refused requests haven't stopped it. The reload below
  // goes through in the same way.
  RunSeconds(1);

  TheApp().ReloadState(std::make_shared<Level>());
  TheApp().ChangeState(std::make_shared<Home>());
  expectRefusal("Level</color> is reloading!");
  RunSeconds(1);
  EXPECT_EQ(&CurrentState(), m_level.get());
  EXPECT_EQ(App::Flow(), App::AppFlow::StateNormal);
}

TEST_F(StateTest, ConditionsAreAskedInOrderUntilEachHasPassedOnce) {
  int firstAsked = 0;
  bool isReady = false;
  // Passes at the third call. If it were asked again while the second condition holds up the
  // loading, the count would go beyond 3 during the four seconds.
  m_home->SetLoadingFinishedCondition([&] { return ++firstAsked >= 3; });
  m_home->SetLoadingFinishedCondition([&] { return isReady; });
  TheApp().ChangeState(m_home);
  RunSeconds(4);
  EXPECT_FALSE(m_home->IsLoadComplete());
  isReady = true;
  RunFrames(2);
  EXPECT_EQ(&CurrentState(), m_home.get());
  EXPECT_EQ(firstAsked, 3);
  // The loading took a little over four seconds, which is reported as 5.
  EXPECT_EQ(m_home->TotalLoadTime(), 5);
}

TEST_F(StateTest, AStateThatRequestsNoBundleNeverCompletes) {
  // The condition is false, so the bundle isn't requested, although OnFirstLoadStart subscribes to
  // the same one. Completion hangs on a loaded bundle, so the state never becomes current.
  m_home->SubscribeBundleWitchCondition(
      "ui/ui_login", [] { return false; }, true);
  TheApp().ChangeState(m_home);
  RunSeconds(2);
  EXPECT_FALSE(GameBundleManager::HasLoaded("ui/ui_login"));
  EXPECT_FALSE(TheApp().CurentState());
}

TEST_F(StateTest, InEditorModeLoadsAreOnlyPretended) {
  // Set on the loader after the start. The bundle named below doesn't exist, yet it counts as
  // loaded.
  Scene::Find("App")->Get<AppLoader>()->IsEditorMode = true;
  Enter(std::make_shared<TestState>(std::vector<std::string>{"no/such_bundle"}));
  EXPECT_EQ(CurrentState().LoadedCount, 1);
}

}  // namespace
}  // namespace lh
