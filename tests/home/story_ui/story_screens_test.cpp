/*
 * Lays out the story dialog, the photo and the route board at three screen sizes and checks that
 * their buttons can be tapped. Each test runs once per size: the fixture sets the screen and opens
 * the bundles, a helper brings a window up and lets it settle, then the screen is drawn and the
 * buttons are probed. The dialog goes through the story player, while the photo and the routes are
 * opened directly as windows.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "home/story/story_manager.h"
#include "home/story/ui_choose_route.h"
#include "home/story/ui_story_photo.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/pointers.h"
#include "shell/windows/window_test.h"
#include "support/picture.h"
#include "support/taps.h"

namespace lh {
namespace {

/// The story windows on the screens that the game fits, from 4:3 to 21:9: what a player taps is on the screen and
/// uncovered. Set LUMENHALL_PICTURES to a folder to keep what was drawn.
class StoryScreensTest : public ShellWindowTest, public testing::WithParamInterface<IVec2> {
 protected:
  StoryScreensTest() {
    // The size is set before Boot, so that whatever Boot lays out already meets the parameter's
    // screen.
    Screen::SetSize(GetParam());
    Boot();
    for (const char* bundle : {"ui/ui_story", "npc/npc1", "npc/npc2", "npc/npc3", "npc/npc4"}) {
      LoadBundle(bundle);
    }
  }

  /// The hall behind the dialog, as the story actions lay them out through the story player.
  void ShowDialogWithFourHeads() {
    m_story.CreateBackground();
    m_story.SetBackground(DialogBGPos::Center, "StoryBG_Hall");
    m_story.ShowBackground({});
    m_story.CreateDialog();
    m_dialogNode = m_story.GetDialogWindow();
    m_story.SetHeadL1(Role::NPC1, "Normal");
    m_story.SetHeadL2(Role::NPC2, "Normal");
    m_story.SetHeadR2(Role::NPC4, "Happy");
    // The fourth head, NPC3 in HeadR1, comes in with the line itself and not through a SetHead
    // call.
    m_story.SetDialog(RolePos::Right1, "story_f13_2", Role::NPC3, "Happy");
    RunSeconds(1);
    // A tap on a line still being typed completes it, so the picture holds the whole text.
    EXPECT_TRUE(Tap(m_dialogNode->Find("NextBtn")));
    RunSeconds(1);
  }

  void ShowRoutes(int count) {
    std::vector<FsmChooseRouteStart::Route> routes;
    // Names repeat after four: of six routes the last two are NPC1_Name and NPC2_Name again, and
    // only the number i tells them apart.
    for (int i = 0; i < count; ++i) {
      routes.push_back({"NPC" + std::to_string(i % 4 + 1) + "_Name", i});
    }
    const Ref<UIChooseRoute> route = Window<UIChooseRoute>();
    route->SetRoute(routes, {});
    route->Show(true);
    Settle();
  }

  static void ExpectTappable(const Ref<Node>& node) {
    EXPECT_TRUE(Pointers::FindTapPoint(node).position) << node->Path();
  }

  static void Draw(const std::string& what) {
    // The screen is drawn on every run; the folder decides only whether the picture is saved.
    const Picture picture = Picture::OfScreen();
    if (const char* folder = std::getenv("LUMENHALL_PICTURES")) {
      // The size in the name, as in story_dialog_1440x1080.png, keeps one screen's picture from
      // overwriting another's.
      const std::string name = fmt::format("{}_{}x{}.png", what, Screen::Width(), Screen::Height());
      EXPECT_TRUE(picture.GetBitmap().SavePng(std::filesystem::path(folder) / name));
    }
  }

  StoryManager m_story;
  Ref<Node> m_dialogNode;
};

TEST_P(StoryScreensTest, TheDialogWithFourHeadsKeepsItsButtonsOnTheScreen) {
  ShowDialogWithFourHeads();
  Draw("story_dialog");
  ExpectTappable(m_dialogNode->Find("SkipBtn"));
  ExpectTappable(m_dialogNode->Find("NextBtn"));
  for (const char* slot : {"HeadL1", "HeadL2", "HeadR1", "HeadR2"}) {
    EXPECT_EQ(m_dialogNode->Find(slot)->ChildCount(), 1) << slot;
  }

  // The dialog is only switched off, not closed, so that it does not cover the photo.
  m_dialogNode->SetActive(false);
  m_story.SetBackground(DialogBGPos::Left, "StoryBG_Window");
  Window<UIStoryPhoto>()->ShowPhoto("StoryPhoto_Hall", {});
  Settle();
  Draw("story_photo");
}

TEST_P(StoryScreensTest, FiveAndSixRoutesFitTheirBoard) {
  // Five and six lie on either side of the change from one column to two.
  for (const int count : {5, 6}) {
    ShowRoutes(count);
    Draw(fmt::format("story_routes{}", count));
    for (const Ref<Node>& button : Window<UIChooseRoute>()->transform->Find("Content")->Children()) {
      ExpectTappable(button);
    }
    Window<UIChooseRoute>()->Hide(true);
    Settle();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, StoryScreensTest,
                         testing::Values(IVec2(1920, 1080), IVec2(1440, 1080), IVec2(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace lh
