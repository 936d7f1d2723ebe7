/*
 * Starts the real game as a launch would and checks the edition, settings, cameras and first
 * picture it comes up with. Launch options have to be applied before the start, which reads them;
 * two frames then let the scene come up.
 */
#include "framework/start_game.h"

#include "framework/app/app.h"
#include "platform/device/data_folder.h"
#include "platform/device/launch_options.h"
#include "platform/device/settings.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/screen.h"
#include "support/engine_test.h"
#include "support/picture.h"

namespace lh {
namespace {

class StartGameTest : public EngineTest {
 protected:
  static void Start(const std::string& edition = "", bool develop = false) {
    LaunchOptions options;
    options.edition = edition;
    options.develop = develop;
    options.Apply(LaunchOptions::DefaultData::Fresh);
    StartGame();
    RunFrames(2);
  }
};

TEST_F(StartGameTest, StartsTheUsualEditionAtABuildWithNothingToMigrate) {
  Start();
  EXPECT_EQ(App::Name, "Lumenhall");
  EXPECT_GE(App::BuildVersionNum(), 50008);
  EXPECT_FALSE(App::DevelopMode());
}

TEST_F(StartGameTest, FollowsTheLaunchOptions) {
  // The unknown edition is refused before any node is made, so the same test can go on to a proper
  // start.
  EXPECT_THROW(Start("Skin8"), StartupError);
  EXPECT_THAT(Scene::Roots(), testing::IsEmpty());
  Start("skin3", true);
  EXPECT_TRUE(App::Skin() == AppSkin::Skin3());
  EXPECT_TRUE(App::DevelopMode());
}

TEST_F(StartGameTest, EditionsTakeTheirKeysFromTheSettings) {
  Settings::Set("editions.ga_key", "shared");
  Settings::Set("skin1.ga_key", "own");
  Settings::Set("skin1.adjust_level_2001", "token");
  // An edition's own key goes before the shared one. Skin2 has none of its own and falls back to
  // the shared key.
  EXPECT_EQ(AppSkin::Skin1().GA_Key, "own");
  EXPECT_EQ(AppSkin::Skin2().GA_Key, "shared");
  // The number that ends the setting's name is the level it is looked up by.
  EXPECT_EQ(AppSkin::Skin1().AdjustKey_Level.At(2001), "token");
  EXPECT_EQ(AppSkin::Skin2().GA_Screct, "");
}

TEST_F(StartGameTest, NoTwoCamerasSeeTheSamePlace) {
  Start();
  std::vector<std::string> names;
  for (const Ref<Camera>& camera : Camera::All()) {
    names.push_back(camera->GetNode()->Name());
    for (const Ref<Camera>& other : Camera::All()) {
      // Projects one camera's position through another. It must land within the screen's height
      // for the camera itself and outside it for the others, or one camera would draw what belongs
      // to another. Height alone is checked, so cameras set apart only sideways would fail.
      const Vec3 point = other->WorldToScreen(camera->GetNode()->WorldPosition());
      EXPECT_EQ(point.y >= 0 && point.y <= Screen::Height(), camera == other);
    }
  }
  EXPECT_THAT(names, testing::ElementsAre("SceneCamera", "MatchCamera", "UICamera", "AgileCamera"));
  EXPECT_EQ(Scene::Find("MatchRoot")->WorldPosition(), DVec3(100000, 100000, 0));
}

TEST_F(StartGameTest, DrawsTheBootScreenWithoutAnyBundle) {
  Start();
  constexpr Color kTitleCream{1, 0xf4 / 255.0f, 0xdc / 255.0f, 1};
  // Counts pixels of the title's colour, which shows that text was really drawn and not merely
  // that the nodes exist.
  EXPECT_GT(Picture::OfScreen().Count(kTitleCream), 5000);
}

}  // namespace
}  // namespace lh
