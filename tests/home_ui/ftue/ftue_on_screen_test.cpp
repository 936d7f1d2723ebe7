#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/game_area.h"
#include "framework/app/app.h"
#include "framework/start_game.h"
#include "framework/ui/ui_window_manager.h"
#include "home/chapter_manager.h"
#include "home_ui/ftue/ui_ftue.h"
#include "level/game_logic.h"
#include "platform/core/json.h"
#include "platform/core/wall_clock.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/screen.h"
#include "platform/services/remote_config.h"
#include "platform/store/prefs.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/states/game_state.h"
#include "shell/states/map_state_selector.h"
#include "shell/windows/ui_loading.h"
#include "stage/game_block.h"
#include "stage/stage_data.h"
#include "support/engine_test.h"
#include "support/picture.h"
#include "support/taps.h"

namespace lh {
namespace {

using FTUE = FtueData::FTUE;

Ref<UIWindow> Window(std::string_view name) {
  return UIWindowManager::Instance ? UIWindowManager::Instance->Get(name) : nullptr;
}

bool IsShown(std::string_view name) {
  return Window(name) && Window(name)->State == UIWindowState::Show;
}

Rect ScreenRectOf(const Ref<Node>& node) {
  const Rect local = node->Get<Box>()->LocalRect();
  const Vec3 low = GlobalVars::cameraUI->WorldToScreen(node->ToWorld(DVec3(local.Min(), 0)));
  const Vec3 high = GlobalVars::cameraUI->WorldToScreen(node->ToWorld(DVec3(local.Max(), 0)));
  return Rect::FromCorners(glm::min(Vec2(low), Vec2(high)), glm::max(Vec2(low), Vec2(high)));
}

/// The real game on the screens that it fits, from 4:3 to 21:9, for a new player whose tutorial is switched on by a
/// remote flag: on a first start that comes in after the settings. Set LUMENHALL_PICTURES to a folder to keep what
/// was drawn.
class FtueOnScreenTest : public EngineTest, public testing::WithParamInterface<IVec2> {
 protected:
  void SetUp() override {
    Screen::SetSize(GetParam());
    WallClock::Set(DateTime(2026, 1, 31, 9));
    RemoteFlagsFile::Set("CloudSwitchFtue", Json(1));
    RemoteFlagsFile::Set("CloudSwitchStory", Json(0));
    StartGame();
    ASSERT_TRUE(RunUntil([] { return IsShown("UILogin"); }));
    App::Instance->ChangeState(MapStateSelector::GetMapState());
    AwaitCurtain();
    m_overlay = Window("UIFtue").As<UIFtue>();
    ASSERT_TRUE(m_overlay);
  }

  static void AwaitCurtain() {
    ASSERT_TRUE(RunUntil([] { return IsShown("UILoading"); }));
    ASSERT_TRUE(RunUntil([] { return Window("UILoading").As<UILoading>()->IsHide(); }));
    RunFrames();
  }

  bool AwaitsThePlayer() const {
    return RunUntil([this] { return m_overlay->Flow() == UIFtue::FtueUIFlow::WaitingAction; }) && (RunSeconds(1), true);
  }

  Ref<Node> Part(std::string_view name) const { return m_overlay->transform->Find(name); }

  static void Draw(const std::string& what) {
    const Picture picture = Picture::OfScreen();
    if (const char* folder = std::getenv("LUMENHALL_PICTURES")) {
      const std::string name = fmt::format("{}_{}x{}.png", what, Screen::Width(), Screen::Height());
      EXPECT_TRUE(picture.GetBitmap().SavePng(std::filesystem::path(folder) / name));
    }
  }

  /// The skip button clear of every control of the other windows that shows.
  void ExpectSkipCoversNothing() const {
    const Rect skip = ScreenRectOf(Part("ButtonSkip"));
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    EXPECT_EQ(skip.Intersection(screen), skip) << "the skip button lies on the screen";
    for (const Ref<UIWindow>& window : UIWindowManager::Instance->GetUIWindows()) {
      if (!window || window == m_overlay || !window->Activite()) {
        continue;
      }
      for (const Ref<Button>& button : window->transform->GetAllBelow<Button>()) {
        EXPECT_TRUE(skip.Intersection(ScreenRectOf(button->GetNode())).IsEmpty()) << button->GetNode()->Path();
      }
    }
  }

  Ref<UIFtue> m_overlay;
};

// Level 1's first page: the board's own mask darkens the board under the two cells of the taught swap, the overlay's
// bands darken the rest, and the finger shows, clear where it is not drawn. A skip puts the cells back and leaves the
// step to come again.
TEST_P(FtueOnScreenTest, TheFirstLevelLightsItsSwapOverADarkenedBoard) {
  GlobalVars::CurStageData = StageData::LoadStage(1, 0);
  GlobalVars::CurStageNum = 1;
  App::Instance->ChangeState(std::make_shared<GameState>());
  AwaitCurtain();
  ASSERT_TRUE(AwaitsThePlayer());
  Draw("ftue_game");

  const Ref<Node> boardMask = GlobalVars::matchRoot->Find("MaskCanvas")->Find("Mask");
  EXPECT_TRUE(boardMask->IsActive());
  EXPECT_EQ(boardMask->Parent()->Get<Canvas>()->SortingOrder(), 100);
  EXPECT_TRUE(Part("Mask1")->IsActive());
  GameLogic& logic = *GameLogic::Instance;
  GameBlock& moved = *logic.gameArea->GetBlock(6, 4);
  GameBlock& other = *logic.gameArea->GetBlock(6, 5);
  EXPECT_THAT(m_overlay->Targets(), testing::ElementsAre(moved.m_blockTransform, other.m_blockTransform));
  EXPECT_GT(moved.m_blockTransform->Get<SortingGroup>()->SortingOrder(), 100);

  const Ref<Node> finger = Part("FingerPoint");
  EXPECT_TRUE(finger->IsActive());
  EXPECT_TRUE(Part("FingerDrag")->IsActive());
  EXPECT_FALSE(Part("FingerClick")->IsActive());
  EXPECT_EQ(finger->Get<Image>()->GetColor().a, 0) << "the finger's hit area is never drawn";
  ExpectSkipCoversNothing();

  ASSERT_TRUE(Tap(Part("ButtonSkip")));
  RunSeconds(1);
  EXPECT_FALSE(boardMask->IsActive());
  EXPECT_FALSE(finger->IsActive());
  EXPECT_LT(moved.m_blockTransform->Get<SortingGroup>()->SortingOrder(), 100);
  EXPECT_FALSE(FtueManager::Instance->IsFinishedFTUE(1));
}

// A step of the test's own in the room home: the room's mask under a lifted depth layer, then a page with a clear
// rectangle, each taken by a press anywhere; the layer goes back to its depth.
TEST_P(FtueOnScreenTest, TheRoomLightLiftsALayerAboveTheRoomsMaskAndTheAreaLightLeavesARectangle) {
  constexpr int kLayer = 12;
  auto step = std::make_shared<FTUE>();
  step->id = 900;
  step->condition.type = FTUE::TriggerType::ActiveRoom;
  FTUE::Item room;
  room.contents.push_back({.key = "Ftue_Build_Done", .txtDuration = 0});
  room.action.lightMode = FTUE::LightType::Room;
  room.action.lightObjPaths.push_back({.roomLayer = static_cast<FTUE::RoomLayer>(kLayer)});
  FTUE::Item area;
  area.contents.push_back({.key = "Ftue_GoOn", .txtDuration = 0});
  area.view.anchor = FTUE::ViewAnchor::Bottom;
  area.view.pos = {0, 200, 0};
  area.action.lightMode = FTUE::LightType::Area;
  area.action.lightArea = {500, 300};
  area.action.lightPos = {0, 100, 0};
  step->items = {room, area};
  FtueManager& engine = *FtueManager::Instance;
  engine.Prepare().Test(step);
  ASSERT_TRUE(engine.Start(FTUE::TriggerType::ActiveRoom));

  ASSERT_TRUE(AwaitsThePlayer());
  Draw("ftue_room");
  const Ref<Node> roomMask = GlobalVars::sceneRoot->FindPath("Room/Mask");
  EXPECT_TRUE(roomMask->IsActive());
  const Ref<SortingGroup> layer = ChapterManager::GetDepthLayer(kLayer, false)->Get<SortingGroup>();
  EXPECT_EQ(layer->SortingOrder(), roomMask->Get<SortingGroup>()->SortingOrder());
  EXPECT_THAT(m_overlay->Targets(), testing::ElementsAre(layer->GetNode()));
  ExpectSkipCoversNothing();

  ASSERT_TRUE(Tap(m_overlay->PressArea()));
  ASSERT_TRUE(AwaitsThePlayer());
  Draw("ftue_area");
  EXPECT_EQ(layer->SortingOrder(), kLayer);
  EXPECT_FALSE(roomMask->IsActive());
  EXPECT_TRUE(Part("Mask1")->IsActive());
  EXPECT_EQ(Part("Mask1")->LocalPosition(), Vec3(0, 100, 0));

  ASSERT_TRUE(Tap(m_overlay->PressArea()));
  RunSeconds(1);
  EXPECT_FALSE(m_overlay->Activite());
  EXPECT_TRUE(engine.IsFinishedFTUE(900));
}

INSTANTIATE_TEST_SUITE_P(Screens, FtueOnScreenTest,
                         testing::Values(IVec2(1920, 1080), IVec2(1440, 1080), IVec2(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace lh
