/*
 * Drives the develop panel inside the running game: key presses and taps go in, and the results
 * are read from singletons and from the panel's own widgets. The fixture brings the game to the
 * menu first, and a test then opens the panel on a tab before it looks up parts of it. Some
 * actions finish only after the tap, so time is run forward before their results are checked.
 */
#include "devtools/panel/ui_develop.h"

#include <string>

#include "framework/app/app.h"
#include "framework/start_game.h"
#include "framework/ui/ui_window_manager.h"
#include "home/chapter_manager.h"
#include "home/story/story_manager.h"
#include "platform/core/wall_clock.h"
#include "platform/device/device.h"
#include "platform/device/launch_options.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "shell/analytics/debug_switch.h"
#include "shell/data/local_user.h"
#include "support/engine_test.h"
#include "support/taps.h"

namespace lh {
namespace {

/// The real game in develop mode, taken from the title to the menu home, where Q opens the panel.
class UIDevelopTest : public EngineTest {
 protected:
  UIDevelopTest() {
    Device::SetFacts({});
    WallClock::Set(DateTime(2026, 1, 31, 9));
    LaunchOptions().Apply(LaunchOptions::DefaultData::Fresh);
    Prefs::Set("FirebaseFlagCloudSwitchMenuMode_Android", 1);
    StartGame();
    // EXPECT is used because gtest's ASSERT macros return from the function and cannot stand in a
    // constructor.
    EXPECT_TRUE(RunUntil([] { return IsShown("UILogin"); }, 10));
    EXPECT_TRUE(Tap(Scene::Find("ButtonPlay")));
    EXPECT_TRUE(RunUntil([] { return IsShown("UIMenuMode"); }, 30));
    RunSeconds(1);
    App::developMode = true;
  }

  // A window manager that does not exist yet counts as not shown, so this can be polled while the
  // game starts.
  static bool IsShown(std::string_view window = "UIDevelop") {
    const Ref<UIWindow> found = UIWindowManager::Instance ? UIWindowManager::Instance->Get(window) : nullptr;
    return found && found->State == UIWindowState::Show;
  }

  /// Opens the panel with Q, on the tab of that group.
  static void Open(const std::string& tab) {
    Input::PressKey(Key::Q);
    RunSeconds(1);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(IsShown());
    ASSERT_TRUE(Tap(Part("Tab" + tab)));
    RunSeconds(0.5f);
  }

  // The panel must be in the scene, as the part is looked up beneath it.
  static Ref<Node> Part(std::string_view name) { return Scene::Find("UIDevelop")->Find(name); }
};

TEST_F(UIDevelopTest, TheEndlessSwitchesSetTheDevelopersSwitchAndAreShownWithoutActingAgain) {
  Open("Quest");
  ASSERT_TRUE(Tap(Part("ToggleOpenEndless")));
  RunSeconds(1);
  EXPECT_EQ(DebugSwitch::Instance->OpenEndless, 2);
  EXPECT_FALSE(IsShown());

  Open("Quest");
  // Opening the panel loads the switch into the toggles. That it is still open below shows that
  // loading did not run their action, which closes it.
  EXPECT_TRUE(Part("ToggleOpenEndless")->Get<Toggle>()->IsOn());
  EXPECT_FALSE(Part("ToggleOpenEndlessAds")->Get<Toggle>()->IsOn());
  EXPECT_TRUE(IsShown());
  ASSERT_TRUE(Tap(Part("ToggleOpenEndlessAds")));
  RunSeconds(1);
  EXPECT_EQ(DebugSwitch::Instance->OpenEndless, 1);
}

TEST_F(UIDevelopTest, AStoryPlaysOnceThePanelHasClosedWithTheIdsTypedThen) {
  Open("Stories");
  const LocalUser& user = LocalUser::Current();
  const std::string room = std::to_string(ChapterManager::GetRoomId(user.CurrentChapter, user.CurrentRoomOrder));
  EXPECT_EQ(Part("StoryRoomId")->Get<InputField>()->Value(), room);
  EXPECT_EQ(Part("StoryFurnitureId")->Get<InputField>()->Value(), "1");
  ASSERT_TRUE(Tap(Part("ButtonStoryUnlockRoom")));
  // The tap alone starts nothing; the story is expected only a second later.
  EXPECT_FALSE(StoryManager::Instance->IsPlaying());
  RunSeconds(1);
  EXPECT_EQ(StoryManager::Instance->CurrentStoryName(), "Room_Unlock_" + room);
}

}  // namespace
}  // namespace lh
