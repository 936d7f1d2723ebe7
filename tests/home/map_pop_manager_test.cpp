#include "home/map_pop_manager.h"

#include <memory>
#include <string>

#include "framework/ui/ui_window_manager.h"
#include "home_ui/ui_not_enough_coins.h"
#include "platform/core/wall_clock.h"
#include "platform/store/prefs.h"
#include "shell/data/db.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/windows/ui_loading.h"
#include "shell/windows/ui_waiting.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A state of another class than the first, as the home after a level.
class NextState final : public TestState {};

/// Windows of the home's queue, with the home's content and a state whose windows can be made.
class MapPopManagerTest : public ShellWindowTest {
 protected:
  MapPopManagerTest() {
    Boot();
    MapPopManager::Clear();
  }

  ~MapPopManagerTest() override { MapPopManager::Clear(); }

  /// An entry of a plain name whose window cannot be had: enough for the slots' rules.
  static MapPopManager::Entry Named(std::string name) { return {.name = std::move(name), .fetch = {}, .setUp = {}}; }

  static bool Queue(const std::string& name, int order, bool onlyOnce = false, bool forcePop = false) {
    return MapPopManager::SetPopWindowInMap(Named(name), order, onlyOnce, forcePop);
  }

  /// Pops what may pop, and says which of the windows is the current pop-up now.
  static std::string PopNext() {
    MapPopManager::PopWindowInMap();
    const Ref<UIWindow> current = CurrentState().UI.CurrentPop();
    return current ? current->Name : "";
  }

  static void CloseCurrent() {
    CurrentState().UI.ClosePop();
    Settle();
  }
};

TEST_F(MapPopManagerTest, AWindowTakesTheFirstFreeSlotFromItsOwnAndNeverTwo) {
  EXPECT_TRUE(MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(3, false, false));
  EXPECT_TRUE(MapPopManager::SetPopWindowInMap<UIWaiting>(3, false, false));
  EXPECT_FALSE(MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(0, false, false));
  EXPECT_TRUE(MapPopManager::HasWindow("UINotEnoughCoins"));
  EXPECT_FALSE(MapPopManager::HasWindow(Ref<UIWindow>()));

  // Both asked for 3: they pop in the order they came.
  EXPECT_EQ(PopNext(), "UINotEnoughCoins");
  EXPECT_FALSE(MapPopManager::HasWindow("UINotEnoughCoins"));
  EXPECT_TRUE(MapPopManager::HasWindow("UIWaiting"));
}

TEST_F(MapPopManagerTest, AFullQueueFromTheSlotOnDropsTheWindowWithAnError) {
  ASSERT_TRUE(Queue("Last", 14));
  EXPECT_FALSE(Queue("Late", 14, false, true));
  EXPECT_FALSE(Queue("Below", -1));
  EXPECT_FALSE(MapPopManager::HasWindow("Late"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Too more pop ui in map please check again!15"),
                                        HasSubstr("Too more pop ui in map please check again!-1")));
}

TEST_F(MapPopManagerTest, AfterTheFirstWindowOfAVisitOnlyForcedOnesPop) {
  Queue("Plain", 6);
  MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(2, false, false);
  MapPopManager::SetPopWindowInMap<UIWaiting>(4, false, false);
  // Queued a second time with the force: still one slot, and now it may pop.
  MapPopManager::SetPopWindowInMap<UIWaiting>(1, false, true);

  EXPECT_TRUE(MapPopManager::NeedPopWindowInMap(false));
  EXPECT_EQ(PopNext(), "UINotEnoughCoins");
  EXPECT_FALSE(MapPopManager::NeedPopWindowInMap(false));
  EXPECT_TRUE(MapPopManager::NeedPopWindowInMap(true));
  CloseCurrent();
  EXPECT_EQ(PopNext(), "UIWaiting");
  CloseCurrent();
  EXPECT_FALSE(MapPopManager::NeedPopWindowInMap(false));

  // The next visit starts with the one that waited.
  MapPopManager::ResetPopTime();
  EXPECT_TRUE(MapPopManager::NeedPopWindowInMap(false));
}

TEST_F(MapPopManagerTest, AWindowOfOnceADayComesBackOnAnotherDayOfTheYear) {
  ASSERT_TRUE(MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(1, true, false));
  EXPECT_EQ(PopNext(), "UINotEnoughCoins");
  CloseCurrent();
  EXPECT_TRUE(MapPopManager::PopedToday("UINotEnoughCoins"));
  EXPECT_FALSE(MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(1, true, false));
  // Only once a day, but as often as it likes otherwise.
  EXPECT_TRUE(MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(1, false, false));
  MapPopManager::Clear();

  WallClock::Set(DateTime(2026, 2, 1, 9));
  EXPECT_TRUE(MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(1, true, false));
  MapPopManager::RemoveWindow(Window<UINotEnoughCoins>());
  // The same day a year on counts as today.
  WallClock::Set(DateTime(2027, 2, 1, 9));
  EXPECT_FALSE(MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(1, true, false));
}

TEST_F(MapPopManagerTest, RemovingAForcedWindowMarksItsDayToo) {
  MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(2, false, true);
  EXPECT_TRUE(MapPopManager::RemoveWindow(Window<UINotEnoughCoins>()));
  EXPECT_FALSE(MapPopManager::RemoveWindow(Window<UINotEnoughCoins>()));
  EXPECT_FALSE(MapPopManager::RemoveWindow(Ref<UIWindow>()));
  EXPECT_EQ(DB::GetInt("UINotEnoughCoinsPopDay"), 31);
}

/// A window queued in one state is made anew in the state that pops it, and set up again.
TEST_F(MapPopManagerTest, AWindowGoneWithItsStateIsMadeAnewWhenItPops) {
  int setUps = 0;
  MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(1, false, true, [&setUps](UINotEnoughCoins&) { ++setUps; });
  const Ref<UINotEnoughCoins> first = Window<UINotEnoughCoins>();
  Enter(std::make_shared<NextState>());
  EXPECT_FALSE(first);

  EXPECT_EQ(PopNext(), "UINotEnoughCoins");
  EXPECT_EQ(setUps, 1);
  EXPECT_TRUE(Window<UINotEnoughCoins>()->Activite());
}

TEST_F(MapPopManagerTest, AWindowThatCannotBeHadGivesItsTurnToTheNext) {
  Queue("Missing", 0);
  MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(1, false, false);
  EXPECT_EQ(PopNext(), "UINotEnoughCoins");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Missing could not be had")));
}

TEST_F(MapPopManagerTest, WhileTheCurtainIsDownNothingPops) {
  MapPopManager::SetPopWindowInMap<UINotEnoughCoins>(1, false, false);
  EXPECT_TRUE(MapPopManager::NeedPopWindowInMap(false));
  UIWindowManager::Instance->Get<UILoading>()->ShowLoading();
  EXPECT_FALSE(MapPopManager::NeedPopWindowInMap(false));
}

TEST_F(MapPopManagerTest, ARemoteMailThatIsNoRecordIsLeftOut) {
  CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
  Prefs::Set("FirebaseFlagCloudMail_English", std::string("{\"id\": "));
  EXPECT_NO_THROW(MapPopManager::SetCloudMail());
}

TEST_F(MapPopManagerTest, ConsentIsNeitherStoredNorSentWithoutItsWindow) {
  MapPopManager::PopGdprWindow();
  EXPECT_FALSE(DB::HasKey("AdsGdpr"));
  EXPECT_FALSE(MapPopManager::HasWindow("UIPrivacyPolicy"));
}

TEST_F(MapPopManagerTest, TheShowingOfAWindowIsReportedOnceADay) {
  const Ref<UIWindow> window = Window<UINotEnoughCoins>();
  EXPECT_FALSE(MapPopManager::LogEventToday(window));
  EXPECT_TRUE(MapPopManager::LogEventToday(window));
  WallClock::Set(DateTime(2026, 2, 1, 9));
  EXPECT_FALSE(MapPopManager::LogEventToday(window));
}

}  // namespace
}  // namespace lh
