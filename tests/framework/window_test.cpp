/*
 * Drives the window manager through showing, hiding, stacking, clicking and destroying pop-ups,
 * with small windows built in code. The fixture replaces the window animations with its own
 * schemas; Make builds a window that the current state owns, and Drawn lets the animations finish
 * before it lists what is visible. Time matters throughout: a window passes through Showing before
 * Show, and many tests act in between on purpose.
 */
#include <functional>

#include "framework/framework_test.h"
#include "framework/ui/ui_window_animation.h"
#include "platform/core/format.h"
#include "platform/input/input.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/opacity_group.h"
#include "resources/agile/agile_db.h"
#include "resources/bundles/game_bundle_manager.h"
#include "support/taps.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The odd entries set up edge cases. "early part" animates the child on show but has no animation
// for it on hide, so a hide has to deal with a child still moving. "lost part" names a child that
// no window here has.
constexpr const char* kSchemas = R"({"values": [
  {"objectId": "pop", "Show": "window_pop_show", "Hide": "window_pop_hide"},
  {"objectId": "mask", "Show": "window_mask_show", "Hide": "window_mask_hide"},
  {"objectId": "slide", "Show": "window_slide_show", "Hide": "window_slide_hide",
   "ShowSubs": [{"objectId": "part", "agile": "part_from_top"}],
   "HideSubs": [{"objectId": "part", "agile": "part_to_top"}]},
  {"objectId": "early part", "Show": "window_slide_show", "Hide": "window_slide_hide",
   "ShowSubs": [{"objectId": "part", "agile": "window_mask_show"}]},
  {"objectId": "lost part", "ShowSubs": [{"objectId": "gone", "agile": "part_pop"}]}
]})";

struct Dialog : UIWindow {
  void OnBackKey() override { UIWindowManager::Instance->ClosePop(); }
};

// Windows are made, found and stacked by their type, so each role needs a type of its own.
struct First : Dialog {};
struct Second : Dialog {};
struct Shade : UIWindow {};

class WindowTest : public FrameworkTest {
 protected:
  WindowTest() {
    Boot();
    // The tables loaded by Boot have to go first. Only the window schemas are replaced; the other
    // tables, with the animations the schemas name, still come from the loaded bundles, so this
    // cannot go before Boot.
    AgileDBRuntime::Unload();
    AgileDBRuntime::LoadFrom([](std::string_view table) {
      return table == "WindowSchema" ? kSchemas : GameBundleManager::GetTextAsset(table)->Text();
    });
    Manager().OnShowWindowBackKey = [] { return true; };
  }

  static UIWindowManager& Manager() { return *UIWindowManager::Instance; }

  /// A window with one part, which is a button.
  template <class T>
  static Ref<T> Make(const std::string& schema = "pop") {
    // Named after the type, which is what Drawn reports.
    const Ref<Node> root = Node::Create(TypeName<T>());
    root->Add<Box>()->FillParent();
    root->Add<OpacityGroup>();
    const Ref<UIWindowAnimation> animation = root->Add<UIWindowAnimation>();
    animation->id = schema;
    animation->layerType = schema == "mask" ? UIWindowAnimation::LayerType::Mask : UIWindowAnimation::LayerType::PopUp;
    const Ref<Node> part = Node::Create("Part", root);
    part->Add<Image>();
    part->Add<Button>();
    part->Add<UIAgileObject>()->id = "part";
    // Created through the current state, so that disposing of the state's UI destroys the window
    // too.
    return CurrentState().UI.Create<T>(root);
  }

  /// The names of what is drawn in the pop-up layer, from back to front, once the animations are over.
  static std::string Drawn() {
    // Looking takes a second of game time, so a call to Drawn also moves the test past any running
    // show or hide.
    RunSeconds(1);
    std::vector<std::string> names;
    for (const Ref<Node>& node : Manager().layerPopUp->GetNode()->Children()) {
      if (node->IsActive()) {
        names.push_back(node->Name());
      }
    }
    return Join(names, " ");
  }
};

TEST_F(WindowTest, TheBackKeyUnwindsStackedPopUpsWithTheMaskBeneathEach) {
  Make<First>();
  const Ref<Second> second = Make<Second>();
  Manager().SetUIMask(Make<Shade>("mask"));
  std::vector<std::string> closed_in;
  Manager().OnClosePopWindow.Add([&](const std::string& state) { closed_in.push_back(state); });

  CurrentState().UI.Pop<First>();
  EXPECT_EQ(Drawn(), "Shade First");
  // Second goes on top of First, which is hidden but remembered; the path names it and the back
  // key brings it back.
  CurrentState().UI.PopSub<Second>();
  Input::PressKey(Key::Back);  // Too early: it is still showing.
  EXPECT_EQ(Drawn(), "Shade Second");
  EXPECT_TRUE(second->IsPopFrom<First>());
  EXPECT_EQ(Manager().GetCurrentPopPath(), "First");

  Input::PressKey(Key::Back);
  EXPECT_EQ(Drawn(), "Shade First");
  Input::PressKey(Key::Back);
  EXPECT_EQ(Drawn(), "");
  // Two closes, two reports, each with the name of the state; the key pressed too early counts for
  // nothing.
  EXPECT_THAT(closed_in, ElementsAre("TestState", "TestState"));
}

TEST_F(WindowTest, APlainPopReplacesForGoodAndPoppingInARingEnds) {
  const Ref<First> first = Make<First>();
  const Ref<Second> second = Make<Second>();
  Make<Shade>("mask");
  // First, Second, then First again. If plain pops linked each window to the one before, the links
  // would form a ring, and the search for Shade, which is not in it, would never end.
  Manager().Pop(first);
  Manager().Pop(second);
  Manager().Pop(first);
  EXPECT_FALSE(first->IsPopFrom<Shade>());
  EXPECT_EQ(Drawn(), "First");

  Manager().ClosePop();
  // Nothing comes back, since a plain pop leaves nothing to return to.
  EXPECT_EQ(Drawn(), "");
  EXPECT_FALSE(Manager().CurrentPop());
}

TEST_F(WindowTest, AShowThatCutsAHideShortEndsInTheShownPose) {
  const Ref<First> window = Make<First>("slide");
  Manager().Pop(window);
  RunSeconds(1);
  Manager().ClosePop();
  // Long enough for the hide to have moved and faded the window and its part, too short for it to
  // end. The new show must still bring all of them to their resting values.
  RunSeconds(0.15f);
  Manager().Pop(window);
  RunSeconds(1);

  EXPECT_EQ(window->State, UIWindowState::Show);
  EXPECT_EQ(window->transform->LocalPosition(), Vec3(0));
  EXPECT_EQ(window->Find<Node>("Part")->LocalPosition(), Vec3(0));
  EXPECT_EQ(window->transform->Get<OpacityGroup>()->Opacity(), 1);
}

TEST_F(WindowTest, AHideThatCutsAShowShortEndsThoughAChildWasStillComingIn) {
  const Ref<First> window = Make<First>("early part");
  Manager().Pop(window);
  // The part is still running its own show animation here, and the schema gives it none for
  // hiding; the hide must not wait for it.
  RunFrames(3);
  Manager().ClosePop();

  EXPECT_EQ(Drawn(), "");
  EXPECT_EQ(window->State, UIWindowState::Hide);
}

TEST_F(WindowTest, ClicksWaitForTheShowTheIntervalAndTheGame) {
  const Ref<First> window = Make<First>();
  const Ref<Node> part = window->Find<Node>("Part");
  int clicks = 0;
  bool allowed = true;
  window->AddClickEvent("Part", [&clicks] {
    // Counted before the throw, so a click that fails still shows as one that got through. The
    // exception is caught and logged with the window's name.
    ++clicks;
    throw std::runtime_error("broken");
  });
  Manager().OnClickValidate = [&allowed](Ref<UIWindow>) { return allowed; };
  Manager().Pop(window);
  // After five frames the window is still showing: the tap lands on the button, yet no click is
  // passed on.
  RunFrames(5);
  ASSERT_TRUE(Tap(part));
  EXPECT_EQ(clicks, 0);

  RunSeconds(1);
  allowed = false;
  ASSERT_TRUE(Tap(part));
  allowed = true;
  // The refused tap did not start the interval, so this one counts at once. The next follows
  // within the interval and is dropped.
  ASSERT_TRUE(Tap(part));
  ASSERT_TRUE(Tap(part));
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("[First] Click Event Error: EventObj:Part ShowCount:1 PopPath: ErrorMsg:broken")));
}

TEST_F(WindowTest, DestroyedWindowsMayStayCurrentStackedAndMask) {
  const Ref<First> first = Make<First>();
  Make<Second>();
  Manager().SetUIMask(Make<Shade>("mask"));
  Manager().Pop(first);
  CurrentState().UI.PopSub<Second>();
  // Bound to the window, so it turns empty when the window is destroyed.
  const Action bound = Callback(first, [] {});
  RunFrames(3);
  // Destroys First, Second and the mask while the manager still has them as stacked, current and
  // mask.
  CurrentState().UI.Dispose();
  RunFrames(3);
  EXPECT_FALSE(bound);
  EXPECT_FALSE(Manager().HasLoad<First>());

  // Takes the place of the destroyed Second, and no mask is drawn. The destroyed First is still
  // stacked beneath, so it takes two closes to empty the stack.
  Manager().Pop(Make<Second>());
  EXPECT_EQ(Drawn(), "Second");
  Manager().ClosePop();
  EXPECT_EQ(Manager().CurrentPop(), first);
  Manager().ClosePop();
  EXPECT_EQ(Drawn(), "");
  EXPECT_FALSE(first);
}

// Whoever waits on a show or a hide goes on exactly once, whatever became of the window: a late answer may close or
// replace any of them.
TEST_F(WindowTest, WhoWaitsOnAShowOrAHideGoesOnOnceWhateverBecameOfTheWindow) {
  struct Road {
    const char* name;
    std::function<void(Ref<First> first, Action waiter)> play;
  };
  const Road roads[] = {
      {"shown to the end", [](Ref<First> first, Action waiter) { Manager().Pop(first, waiter); }},
      {"closed while showing",
       [](Ref<First> first, Action waiter) {
         Manager().Pop(first, waiter);
         // Closed before a single frame of the show has run; whoever waited on the show must still
         // be told.
         Manager().ClosePop();
       }},
      {"replaced while showing",
       [](Ref<First> first, Action waiter) {
         Manager().Pop(first, waiter);
         Manager().Pop(Make<Second>());
       }},
      {"popped when shown already",
       [](Ref<First> first, Action waiter) {
         Manager().Pop(first);
         RunSeconds(1);
         // Already shown, so there is no animation whose end could call the waiter.
         Manager().Pop(first, waiter);
       }},
      {"closed to the end",
       [](Ref<First> first, Action waiter) {
         Manager().Pop(first);
         RunSeconds(1);
         Manager().ClosePop(waiter);
       }},
      {"popped again while closing",
       [](Ref<First> first, Action waiter) {
         Manager().Pop(first);
         RunSeconds(1);
         Manager().ClosePop(waiter);
         // Cuts the hide short, which must release the one waiting on the close.
         Manager().Pop(first);
       }},
      {"closed with nothing open", [](Ref<First>, Action waiter) { Manager().ClosePop(waiter); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    int calls = 0;
    road.play(Make<First>(), [&calls] { ++calls; });
    // Well past a whole show and hide, so that a second, late call would be counted as well.
    RunSeconds(2);
    EXPECT_EQ(calls, 1);
    // Clears away this road's windows, so that the next one starts with a new First and not a
    // leftover.
    CurrentState().UI.Dispose();
    RunFrames(2);
  }
}

// A window that closes itself, as a late answer does, closes no other: not the one that replaced it, nor the one that
// came back when it was closed by the back key.
TEST_F(WindowTest, AWindowThatClosesItselfLeavesTheOthersOpen) {
  const Ref<First> first = Make<First>();
  const Ref<Second> second = Make<Second>();
  Manager().Pop(first);
  CurrentState().UI.PopSub<Second>();
  RunSeconds(1);
  Manager().ClosePop();
  int closed = 0;
  // Second is already on its way out and First is current again. Closing the current window
  // instead of this one would take First away; the waiter is still called.
  second->Close([&closed] { ++closed; });
  EXPECT_EQ(Drawn(), "First");
  EXPECT_EQ(closed, 1);

  // Covered, it leaves the stack and does not come back.
  CurrentState().UI.PopSub<Second>();
  RunSeconds(1);
  // First lies under Second at this point, so only its place in the stack goes. The close that
  // follows then finds nothing to bring back.
  first->Close();
  EXPECT_FALSE(Manager().IsOpen(first));
  Manager().ClosePop();
  EXPECT_EQ(Drawn(), "");
}

TEST_F(WindowTest, MistakesAreThrownOrLoggedWithTheWindowsName) {
  EXPECT_THROW(Manager().Get<Shade>(), std::runtime_error);
  // A bare node has none of the components that Make adds.
  EXPECT_THROW(Manager().Create<Shade>(Node::Create("Bare")), std::logic_error);
  // Throws away what the two failures may have logged, so that the lists compared below are exact.
  TakeErrors();

  const Ref<First> without_schema = Make<First>("none");
  Manager().Pop(without_schema);
  // With no schema there is no animation to finish, and the window is left in Showing.
  EXPECT_EQ(without_schema->State, UIWindowState::Showing);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("First has no window schema")));
  EXPECT_THROW(Manager().Hide(without_schema), std::logic_error);

  const Ref<Second> incomplete = Make<Second>("lost part");
  Manager().Show(incomplete);
  Manager().Hide(incomplete);
  Manager().Show(incomplete);
  EXPECT_EQ(incomplete->ShowCount, 2);
  // The missing part is reported once, although the window was shown twice.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Second lose agile part_pop objectId:gone")));
}

}  // namespace
}  // namespace lh
