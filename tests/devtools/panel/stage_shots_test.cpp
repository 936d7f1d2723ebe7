/*
 * Runs the stage picture routine in a started game and judges it by what it leaves behind: picture
 * files, logged errors, the window shown, the clock's scale and the tutorial switch. The fixture
 * brings the game to its menu home, and each test then starts a range of stages and waits for a
 * window or a fixed time before it looks. The arguments of a start are the first stage, the last
 * stage and the number that ends each picture's name.
 */
#include "devtools/panel/stage_shots.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "framework/start_game.h"
#include "framework/ui/ui_window_manager.h"
#include "home_ui/ftue/ftue_manager.h"
#include "platform/core/files.h"
#include "platform/core/wall_clock.h"
#include "platform/device/device.h"
#include "platform/device/launch_options.h"
#include "platform/render/bitmap.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "shell/data/global_vars.h"
#include "shell/flags/module_switch.h"
#include "shell/states/game_state.h"
#include "support/engine_test.h"
#include "support/taps.h"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// The real game of a develop build at its menu home, where the panel would start the routine.
class StageShotsTest : public EngineTest {
 protected:
  // Device facts, clock, launch options and the menu flag are set before the game starts, so that
  // it boots with them. The waits use EXPECT because ASSERT cannot return from a constructor, so a
  // failed wait does not stop the test body.
  StageShotsTest() {
    Device::SetFacts({});
    WallClock::Set(DateTime(2026, 1, 31, 9));
    LaunchOptions options;
    options.develop = true;
    options.Apply(LaunchOptions::DefaultData::Fresh);
    Prefs::Set("FirebaseFlagCloudSwitchMenuMode_Android", 1);
    StartGame();
    EXPECT_TRUE(RunUntil([] { return IsShown("UILogin"); }, 10));
    EXPECT_TRUE(Tap(Scene::Find("ButtonPlay")));
    EXPECT_TRUE(RunUntil([] { return IsShown("UIMenuMode"); }, 30));
    RunSeconds(1);
  }

  static bool IsShown(std::string_view window) {
    // The wait for the login window polls from the start of the game, so a manager that does not
    // exist yet counts as not shown.
    const Ref<UIWindow> found = UIWindowManager::Instance ? UIWindowManager::Instance->Get(window) : nullptr;
    return found && found->State == UIWindowState::Show;
  }

  static bool Finished() { return StageShots::NextStage() > StageShots::EndStage(); }

  static std::vector<std::string> Pictures() {
    std::vector<std::string> names;
    if (std::filesystem::exists(StageShots::Folder())) {
      for (const auto& entry : std::filesystem::directory_iterator(StageShots::Folder())) {
        names.push_back(entry.path().filename().string());
      }
    }
    // A directory is read in no fixed order. Sorting is by text, so "Stage10_1.png" would come
    // before "Stage2_1.png".
    std::sort(names.begin(), names.end());
    return names;
  }

  // A picture that is missing or cannot be decoded becomes a default Bitmap, which leaves the
  // failure to the test's own checks.
  static Bitmap Picture(int stage) {
    const std::optional<std::string> file = ReadFile(StageShots::PictureOf(stage, 1));
    return file ? Bitmap::FromPng(*file).value_or(Bitmap()) : Bitmap();
  }

  static void ExpectRestored() {
    EXPECT_EQ(Time::Scale(), 1);
    // The tutorial must match its module switch again, whichever way that stands, and not simply
    // be on.
    EXPECT_EQ(FtueManager::IsOpen, ModuleSwitch::Instance().Get("Ftue").IsActive());
  }
};

TEST_F(StageShotsTest, TakesAPictureOfEachStageOnItsOwnBoardThenRestoresTheClockAndLeadsHome) {
  StageShots::Start(1, 3, 1);
  RunFrames(2);
  EXPECT_EQ(Time::Scale(), StageShots::kTimeScale);
  EXPECT_FALSE(FtueManager::IsOpen);

  // The message box marks the end of the run, so the pictures are listed only after it.
  ASSERT_TRUE(RunUntil([] { return IsShown("UIMessageBox"); }, 120));
  EXPECT_THAT(Pictures(), ElementsAre("Stage1_1.png", "Stage2_1.png", "Stage3_1.png"));
  const Bitmap first = Picture(1);
  const Bitmap second = Picture(2);
  const Bitmap third = Picture(3);
  EXPECT_GT(first.Width(), 0);
  EXPECT_FALSE(std::ranges::equal(first.Pixels(), second.Pixels()));
  EXPECT_FALSE(std::ranges::equal(second.Pixels(), third.Pixels()));
  // The first and third are compared too, since both could differ from the second and still be the
  // same board.
  EXPECT_FALSE(std::ranges::equal(first.Pixels(), third.Pixels()));
  EXPECT_EQ(Scene::Find("UIMessageBox")->Find("TextTips")->Get<Text>()->GetText(),
            "Dimension1:  1-3screen shot finished!");
  ExpectRestored();

  ASSERT_TRUE(Tap(Scene::Find("UIMessageBox")->Find("ButtonCenter")));
  EXPECT_TRUE(RunUntil([] { return IsShown("UIMenuMode"); }, 30));
}

TEST_F(StageShotsTest, AStageWithoutALevelFileIsLoggedAndSkipped) {
  // A develop build counts on to stages that are not released, and the last level is 60.
  StageShots::Start(59, 61, 2);
  // The message still comes up although stage 61, the last of the range, gave no picture.
  ASSERT_TRUE(RunUntil([] { return IsShown("UIMessageBox"); }, 120));
  EXPECT_THAT(Pictures(), ElementsAre("Stage59_2.png", "Stage60_2.png"));
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_THAT(errors, Contains(HasSubstr("Stage_61_2无法装载,清检查关卡文件!")));
  ExpectRestored();
}

TEST_F(StageShotsTest, ARangeWithNoLevelAtAllStaysHome) {
  StageShots::Start(61, 62, 1);
  RunSeconds(2);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_THAT(errors, Contains(HasSubstr("Stage_61_1无法装载")));
  EXPECT_THAT(errors, Contains(HasSubstr("Stage_62_1无法装载")));
  EXPECT_TRUE(Pictures().empty());
  EXPECT_TRUE(IsShown("UIMenuMode"));
  ExpectRestored();
}

TEST_F(StageShotsTest, AStartAboveTheEndEntersTheLevelAndRestoresAtOnceWithoutAMessage) {
  StageShots::Start(3, 2, 1);
  EXPECT_TRUE(RunUntil([] { return GlobalVars::IsInLevel(); }, 30));
  // Time for a stray picture or message to appear, without which the checks for none would prove
  // little.
  RunSeconds(2);
  EXPECT_TRUE(Pictures().empty());
  EXPECT_FALSE(IsShown("UIMessageBox"));
  // Holds with no stage taken, as 3 is already past the end stage 2.
  EXPECT_TRUE(Finished());
  ExpectRestored();
}

}  // namespace
}  // namespace lh
