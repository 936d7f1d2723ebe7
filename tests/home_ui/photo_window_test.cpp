/*
 * Plays photo mode in the whole running game: the fixture starts it, taps through the login and
 * waits for the home, and the tests then open the photo window from the HUD and press its buttons.
 * The window's sliders and switches act on filters that sit on the map camera's node, and the
 * photo goes both to the window and to a file in the data folder. Each tap is followed by some
 * running time, since the checks read the state that the window has settled into.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/start_game.h"
#include "framework/ui/ui_window_manager.h"
#include "home/map/map_manager.h"
#include "home/map_state.h"
#include "home_ui/hud_manager.h"
#include "home_ui/photo/render_tex.h"
#include "home_ui/photo/ui_screen_shot.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/wall_clock.h"
#include "platform/device/data_folder.h"
#include "platform/device/device.h"
#include "platform/device/launch_options.h"
#include "platform/render/bitmap.h"
#include "platform/render/camera.h"
#include "platform/render/levels_filter.h"
#include "platform/render/paper_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/scene/screen.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "shell/data/global_vars.h"
#include "support/engine_test.h"
#include "support/taps.h"

namespace lh {
namespace {

using testing::HasSubstr;

/// A lounge with five of its six pieces built, in several styles; the sixth is on offer.
constexpr const char* kFurnishedLounge = R"({"roomId":1,"furnitures":[
  {"furnitureId":1,"currentObjId":2,"unlockObjIds":[{"objId":1,"unlock":true},{"objId":2,"unlock":true}]},
  {"furnitureId":2,"currentObjId":1,"unlockObjIds":[{"objId":1,"unlock":true}]},
  {"furnitureId":3,"currentObjId":2,"unlockObjIds":[{"objId":1,"unlock":true},{"objId":2,"unlock":true}]},
  {"furnitureId":4,"currentObjId":1,"unlockObjIds":[{"objId":1,"unlock":true}]},
  {"furnitureId":5,"currentObjId":1,"unlockObjIds":[{"objId":1,"unlock":true}]}]})";

/// The real game at its room home, for a player past the first story, with photo mode opened by the panel's button.
class PhotoWindowTest : public EngineTest {
 protected:
  // The device facts, the clock, the launch options and the stored progress all come before
  // StartGame, so that the game starts from them. Each wait has a limit in seconds, so a game that
  // never gets there fails the expectation instead of hanging.
  PhotoWindowTest() {
    Device::SetFacts({});
    WallClock::Set(DateTime(2026, 1, 31, 9));
    LaunchOptions().Apply(LaunchOptions::DefaultData::Fresh);
    Prefs::SetString("PlayedStories", "Start");
    Prefs::SetString("UserRoom1", kFurnishedLounge);
    StartGame();
    EXPECT_TRUE(RunUntil([] { return IsShown("UILogin"); }, 10));
    EXPECT_TRUE(Tap(Scene::Find("ButtonPlay")));
    // The map state alone is not enough: the tests tap a button of the HUD, so the HUD has to be
    // active too.
    EXPECT_TRUE(RunUntil([] { return App::Instance->CurentState().As<MapState>() && HudManager::IsAcitve(); }, 30));
    RunSeconds(2);
    // SetSink hands back the sink it replaces, so an empty one is put in for a moment to get hold
    // of the current one. The new sink keeps a copy of the warnings and passes each line on, so
    // the outer sink goes on seeing the whole log. Warnings from the start of the game come before
    // this and are not counted.
    Log::Sink outer = Log::SetSink({});
    Log::SetSink([this, outer](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) {
        m_warnings.emplace_back(line);
      }
      outer(level, line);
    });
  }

  // May be asked before the window manager exists, as while the game starts; that counts as not
  // shown, and so does a window that is there in another state.
  static bool IsShown(std::string_view window) {
    const Ref<UIWindow> found = UIWindowManager::Instance ? UIWindowManager::Instance->Get(window) : nullptr;
    return found && found->State == UIWindowState::Show;
  }

  void Open() {
    EXPECT_TRUE(Tap(HudManager::Find("ScreenShotBtn")));
    RunSeconds(1);
  }

  // The button of the sixth piece, the one the stored lounge lacks; it stands for the room's
  // buttons, which photo mode hides.
  static bool RoomButtonShown() { return MapManager::Root()->Find("BtnObj6")->IsActive(); }

  static Ref<Node> Part(std::string_view name) { return Scene::Find("UIScreenShot")->Find(name); }
  static Ref<Slider> SliderOf(std::string_view name) { return Part(name)->Get<Slider>(); }
  static Ref<PaperFilter> Paper() { return GlobalVars::cameraMap->GetNode()->Get<PaperFilter>(); }
  static Ref<LevelsFilter> Levels() { return GlobalVars::cameraMap->GetNode()->Get<LevelsFilter>(); }
  static Ref<RenderTex> Capture() { return GlobalVars::cameraMap->GetNode()->Get<RenderTex>(); }
  static std::filesystem::path PhotoFile() { return DataFolder::Path() / RenderTex::kFileName; }

  static void Click(std::string_view name) {
    EXPECT_TRUE(Tap(Part(name)));
    RunSeconds(0.5f);
  }

  /// The share of pixels in which two pictures of one size nearly agree.
  static float ShareAlike(const Bitmap& one, const Bitmap& other) {
    // The tolerance holds for each colour channel: 100 and 112 agree, 100 and 113 do not.
    constexpr int kNear = 12;
    const auto near = [](uint8_t a, uint8_t b) { return std::abs(a - b) <= kNear; };
    size_t alike = 0;
    // Walks the first picture's pixels and reads the second at the same index, so both must have
    // the same size and at least one pixel.
    for (size_t i = 0; i < one.Pixels().size(); ++i) {
      const Pixel& a = one.Pixels()[i];
      const Pixel& b = other.Pixels()[i];
      // A pixel counts only if red, green and blue all agree; alpha is not compared.
      alike += near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) ? 1 : 0;
    }
    return static_cast<float>(alike) / static_cast<float>(one.Pixels().size());
  }
  /// Besides the panel, which the photo leaves out, and the room's drifting motes.
  static constexpr float kMostOfThePicture = 0.8f;

  static bool PhotoShown() { return Part("ShotBoard")->IsActive(); }

  std::vector<std::string> m_warnings;
};

TEST_F(PhotoWindowTest, SlidersOpenAtTheFiltersSettingsAndWriteThemBack) {
  Open();
  // Hidden and opened again, because the sliders take the filters' settings when the window opens;
  // values changed in between must show up at the second opening.
  App::Instance->CurentState()->UI.Hide<UIScreenShot>();
  RunSeconds(1);
  Paper()->settings.pencilSize = 0.0011f;
  Levels()->settings.gamma = 2;
  Open();
  // A pencil size of 0.0011 stands at the middle of its slider, and a gamma of 2 at a quarter.
  EXPECT_NEAR(SliderOf("ScrollSize")->Value(), 0.5f, 1e-5f);
  EXPECT_NEAR(SliderOf("ScrollLight")->Value(), 0.25f, 1e-5f);

  SliderOf("ScrollCorrection")->SetValue(0.25f);
  SliderOf("ScrollSize")->SetValue(0);
  // Fade runs against the blend: a quarter of fade leaves a blend of 0.75.
  SliderOf("ScrollFade")->SetValue(0.25f);
  // Light also runs against its setting: moving from 0.25 to 0.5 brings gamma from 2 down to 1.
  SliderOf("ScrollLight")->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Paper()->settings.pencilCorrection, 0.5f);
  EXPECT_EQ(Paper()->settings.pencilSize, 0);
  EXPECT_FLOAT_EQ(Paper()->settings.blend, 0.75f);
  EXPECT_FLOAT_EQ(Levels()->settings.gamma, 1);
}

TEST_F(PhotoWindowTest, PanelsAndSwitchesTurnFiltersOnAndClosingLeavesThemOff) {
  // Without this the later check that the button is hidden could pass for a button that was never
  // there.
  ASSERT_TRUE(RoomButtonShown());
  Open();
  EXPECT_FALSE(HudManager::IsAcitve());
  EXPECT_FALSE(RoomButtonShown());
  Click("PaperBtn");
  EXPECT_TRUE(Part("PaperBoard")->IsActive());
  Click("PaperToggle");
  Click("LightBtn");
  Click("LightToggle");
  EXPECT_TRUE(Paper()->IsRunning());
  EXPECT_TRUE(Levels()->IsRunning());
  // Opening the light panel has closed the paper panel, but the paper filter switched on there
  // keeps running.
  EXPECT_FALSE(Part("PaperBoard")->IsActive());
  // A second press of the same button closes its panel.
  Click("LightBtn");
  EXPECT_FALSE(Part("LightBoard")->IsActive());

  Click("CloseBtn");
  RunSeconds(1);
  EXPECT_FALSE(App::Instance->CurentState()->UI.IsActive<UIScreenShot>());
  EXPECT_TRUE(HudManager::IsAcitve());
  EXPECT_TRUE(RoomButtonShown());
  // Closing stops the filters and also resets the switches, so that the next opening does not show
  // a switch on over a filter that is off.
  EXPECT_FALSE(Paper()->IsRunning());
  EXPECT_FALSE(Levels()->IsRunning());
  EXPECT_FALSE(Part("PaperToggle")->Get<Toggle>()->IsOn());
  EXPECT_FALSE(Part("LightToggle")->Get<Toggle>()->IsOn());
}

TEST_F(PhotoWindowTest, PhotoOfTheRoomIsShownAndKeptAtTheScreensSizeAndTheFirstCloseOnlyClosesIt) {
  // Taken before the window opens, as the picture of the room to compare the photo with.
  const Bitmap home = Renderer::CaptureScreen();
  Open();
  Click("ShotBtn");
  ASSERT_TRUE(PhotoShown());
  const std::shared_ptr<Sprite>& photo = Part("ShotImg")->Get<Image>()->GetSprite();
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->GetTexture()->Width(), Screen::Width());
  EXPECT_EQ(photo->GetTexture()->Height(), Screen::Height());
  const std::optional<Bitmap> kept = Bitmap::FromPng(ReadFile(PhotoFile()).value_or(""));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Width(), Screen::Width());
  EXPECT_EQ(kept->Height(), Screen::Height());
  EXPECT_GT(ShareAlike(home, *kept), kMostOfThePicture) << "the photo is not the room that the home showed";
  // The capture must let go of its target and stop once the photo is taken.
  EXPECT_FALSE(Capture()->screen);
  EXPECT_FALSE(Capture()->IsRunning());
  // The scene's camera goes on showing the room.
  EXPECT_TRUE(GlobalVars::cameraMap->IsRunning());

  // While a photo is shown, the close button puts away the photo and leaves the window open; only
  // the next press closes the window.
  Click("CloseBtn");
  EXPECT_FALSE(PhotoShown());
  EXPECT_TRUE(App::Instance->CurentState()->UI.IsActive<UIScreenShot>());
  Click("CloseBtn");
  EXPECT_FALSE(App::Instance->CurentState()->UI.IsActive<UIScreenShot>());
}

TEST_F(PhotoWindowTest, PhotoThatCannotBeKeptIsStillShownWithAWarning) {
  // Makes a folder under the photo's own file name, with another folder inside, so that no file
  // can be written there.
  std::filesystem::create_directories(PhotoFile() / "in the way");
  Open();
  Click("ShotBtn");
  EXPECT_TRUE(PhotoShown());
  EXPECT_TRUE(Part("ShotImg")->Get<Image>()->GetSprite());
  EXPECT_FALSE(Capture()->screen);
  // Exactly one warning, and it names the file; the photo on the window does not depend on the
  // saving.
  ASSERT_EQ(m_warnings.size(), 1u);
  EXPECT_THAT(m_warnings[0], HasSubstr("Screenshot.png"));
}

TEST_F(PhotoWindowTest, DeviceWithoutOffScreenPicturesTakesNoPhoto) {
  DeviceFacts facts;
  // Changed only after the start, so the game comes up as usual and just the capture meets a
  // device without render textures.
  facts.render_textures = false;
  Device::SetFacts(facts);
  Open();
  Click("ShotBtn");
  RunSeconds(0.5f);
  EXPECT_FALSE(PhotoShown());
  EXPECT_FALSE(std::filesystem::exists(PhotoFile()));
}

TEST_F(PhotoWindowTest, CaptureOfACameraIsNamedByTheTimeAndLeavesNoCopyBehind) {
  // Year, month, day, hour, minute and second follow each other without separators, each part
  // below ten padded to two digits: 9:05:07 becomes 090507.
  EXPECT_EQ(UIScreenShot::CaptureFileName(DateTime(2026, 1, 31, 9, 5, 7)), "ScreenShot20260131090507.png");
  // Worked out before the capture, so it matches the saved file only if both read the same second
  // from the clock.
  const std::string name = UIScreenShot::CaptureFileName(GlobalVars::TimeNow());
  const size_t cameras = Camera::All().size();
  const std::shared_ptr<Sprite> photo = UIScreenShot::CaptureScreen(GlobalVars::cameraMap);
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->GetTexture()->Width(), Screen::Width());
  // The cameras are counted again only after frames have run, which gives a camera made for the
  // capture time to go.
  RunFrames();
  EXPECT_EQ(Camera::All().size(), cameras);
  EXPECT_TRUE(std::filesystem::exists(DataFolder::Path() / name));
}

}  // namespace
}  // namespace lh
