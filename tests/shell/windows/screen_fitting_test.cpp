/*
 * Checks how the camera, the UI root, rooms, backgrounds and bars adapt to the screen's shape.
 * Each test sets a size through `Resize` and compares the adapted values with a table of cases
 * worked out by hand.
 */
#include "shell/windows/screen_fitting.h"

#include "framework/framework_test.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "support/picture.h"

namespace lh {
namespace {

using ScreenFittingTest = FrameworkTest;

// The size is set before the refresh, so that `ScreenAdaption` works from the new shape.
void Resize(IVec2 size) {
  Screen::SetSize(size);
  ScreenAdaption::Instance().RefreshScreen();
}

TEST_F(ScreenFittingTest, EverythingFollowsTheScreensShape) {
  StartApp();
  const Ref<Node> room = Node::Create("Room");
  room->Add<AdaptationScale>()->SetDefaultScale(Vec3(2));
  const Ref<Node> background = Node::Create("Background");
  background->Add<SpriteRenderer>()->SetSprite(SolidSprite(kRed, {960, 480}));
  background->Add<AdaptationSpriteBG>();

  struct Case {
    IVec2 screen;
    Vec2 seen;
    float roomScale;
    float backgroundScale;
  };
  // The view never shows less than 1920 x 1080: 1024 x 768 keeps the width and grows to 1440 high,
  // so the room becomes 2 * 1440 / 1080 = 8/3. The background covers the view by the larger ratio,
  // times 100: 2400 / 960 = 2.5 gives 250, 1440 / 480 = 3 gives 300.
  for (const Case& c : {Case{{1280, 720}, {1920, 1080}, 2, 225}, Case{{2400, 1080}, {2400, 1080}, 2.5f, 250},
                        Case{{1024, 768}, {1920, 1440}, 8.0f / 3, 300}}) {
    SCOPED_TRACE(c.screen.x);
    Resize(c.screen);
    RunFrames();
    EXPECT_NEAR(Scene::Find("MatchCamera")->Get<Camera>()->Size(), c.seen.y / 2, 0.01);
    EXPECT_NEAR(Scene::Find("UI")->Get<Box>()->Size().x, c.seen.x, 0.01);
    EXPECT_NEAR(room->LocalScale().x, c.roomScale, 0.001);
    EXPECT_NEAR(background->LocalScale().y, c.backgroundScale, 0.01);
  }
}

TEST_F(ScreenFittingTest, OnlyAFullWidthBoxAvoidsAPlausibleCutOut) {
  Resize({1000, 500});
  struct Case {
    float fringe;
    float offset;
    float leftAnchor;
    float expected;
  };
  // On a width of 1000, a cut-out of 80 less an offset of 30 moves the anchor to 0.05. An offset
  // as large as the cut-out is not subtracted, a cut-out of 150 is ignored, and a box that starts
  // at 0.3 stays there.
  for (const Case& c : {Case{80, 30, 0, 0.05f}, Case{80, 80, 0, 0.08f}, Case{150, 0, 0, 0}, Case{80, 0, 0.3f, 0.3f}}) {
    ScreenAdaption::Instance().FringeSize = c.fringe;
    const Ref<Node> node = Node::Create("Bar");
    // The node stays inactive during the setup, so that `AdaptationFringe` wakes with the anchors
    // and the offset already in place.
    node->SetActive(false);
    node->Add<Box>()->SetAnchors({c.leftAnchor, 0}, {1, 1});
    node->Add<AdaptationFringe>()->offset = c.offset;
    node->SetActive(true);
    EXPECT_FLOAT_EQ(node->Get<Box>()->AnchorMin().x, c.expected) << c.fringe << " " << c.offset;
  }
}

}  // namespace
}  // namespace lh
