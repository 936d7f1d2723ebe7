#include "home_ui/ftue/ui_ftue.h"

#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointers.h"
#include "platform/ui/text.h"
#include "shell/windows/window_test.h"

namespace lh {
namespace {

using FTUE = FtueData::FTUE;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kStepId = 7;

/// The overlay over a tray of three controls of its own, with steps made here.
class UIFtueTest : public ShellWindowTest {
 protected:
  UIFtueTest() {
    Boot();
    LoadBundle("ui/ui_ftue");
    FtueManager::IsOpen = true;
    m_overlay = UIWindowManager::Instance->Create<UIFtue>();
    m_engine.SetFtue(m_overlay);
    const Ref<Node> layer = Scene::Find("Normal");
    m_tray = AddBox("Tray", layer, {900, 300}, {0, -300});
    m_play = AddBox("Play", m_tray, {200, 100}, {-250, 0});
    m_play->Add<Image>();
    m_play->Add<Button>()->OnClick().Add([this] { ++m_clicks; });
    AddBox("Goals", m_tray, {200, 100}, {0, 0})->Add<Image>();
    m_shop = AddBox("Shop", m_tray, {200, 100}, {250, 0});
    m_shop->Add<Image>();
    RunFrames();
  }

  static Ref<Node> AddBox(std::string name, const Ref<Node>& parent, Vec2 size, Vec2 position) {
    const Ref<Node> node = Node::Create(std::move(name), parent);
    node->SetLayer(parent->Layer());
    node->Add<Box>()->SetSize(size);
    node->Get<Box>()->SetAnchoredPosition(position);
    return node;
  }

  static FTUE::Action::LightObj Light(std::string path, FTUE::FingerOrder order = FTUE::FingerOrder::None) {
    FTUE::Action::LightObj light;
    light.uiObjPath = std::move(path);
    light.fingerOrder = order;
    return light;
  }

  static FTUE::Item Page(FTUE::ContinueType action, FTUE::LightType light, FTUE::FingerType fingerTo,
                         std::vector<FTUE::Action::LightObj> lights) {
    FTUE::Item item;
    item.contents.push_back({.key = "Ftue_Tap_Here", .txtDuration = 0});
    item.action.continueType = action;
    item.action.lightMode = light;
    item.action.fingerTo = fingerTo;
    item.action.lightObjPaths = std::move(lights);
    return item;
  }

  void Present(std::vector<FTUE::Item> items) {
    auto step = std::make_shared<FTUE>();
    step->id = kStepId;
    step->condition.type = FTUE::TriggerType::HideUI;
    step->items = std::move(items);
    m_engine.Prepare().Test(step);
    ASSERT_TRUE(m_engine.Start(FTUE::TriggerType::HideUI));
    Settle();
  }

  std::string Said() const { return m_overlay->transform->Find("Content")->Get<Text>()->GetText(); }

  /// A press that the interface gets first, and then the tutorial's own detection in the same frame.
  void PressAsThePlayer(const Ref<Node>& node) {
    const std::optional<Vec2> point = Pointers::FindTapPoint(node).position;
    ASSERT_TRUE(point) << Pointers::FindTapPoint(node).obstacle;
    Input::Press(*point);
    RunFrames();
    m_engine.Update();
    Input::Release(*point);
    RunFrames();
  }

  FtueManager m_engine;
  Ref<UIFtue> m_overlay;
  Ref<Node> m_tray;
  Ref<Node> m_play;
  Ref<Node> m_shop;
  int m_clicks = 0;
};

// A path that names nothing keeps its place in the list: the finger of the third light object points at the third
// object, and every lifted control goes back where it was when the step is skipped.
TEST_F(UIFtueTest, FullLightLiftsControlsInPlaceAndPutsThemBack) {
  const DVec3 playAt = m_play->WorldPosition();
  Present({Page(FTUE::ContinueType::ClickObj, FTUE::LightType::Full, FTUE::FingerType::Obj,
                {Light("Tray/Play"), Light("Tray/Missing"), Light("Tray/Shop", FTUE::FingerOrder::Finger1)})});
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not found:Tray/Missing")));
  ASSERT_EQ(m_overlay->Flow(), UIFtue::FtueUIFlow::WaitingAction);
  EXPECT_EQ(m_engine.GetState(), FtueManager::FtueState::WaitingAction);
  EXPECT_EQ(m_play->Parent()->Name(), "LightPanel");
  EXPECT_NEAR(m_play->WorldPosition().x, playAt.x, 0.01);
  EXPECT_NEAR(m_play->WorldPosition().y, playAt.y, 0.01);
  EXPECT_THAT(m_overlay->Targets(), ElementsAre(m_shop));
  const Ref<Node> finger = m_overlay->transform->Find("FingerPoint");
  EXPECT_TRUE(finger->IsActive());
  EXPECT_NEAR(finger->WorldPosition().x, m_shop->WorldPosition().x, 0.01);

  // Lifted but not the finger's target: the button clicks by itself, and the page still waits.
  ASSERT_TRUE(Tap(m_play));
  EXPECT_EQ(m_clicks, 1);
  EXPECT_EQ(m_engine.GetState(), FtueManager::FtueState::WaitingAction);

  Press(m_overlay, "ButtonSkip");
  Settle();
  EXPECT_FALSE(m_overlay->Activite());
  EXPECT_TRUE(m_engine.IsFinishedFTUE(kStepId));
  EXPECT_EQ(m_play->Parent(), m_tray);
  EXPECT_EQ(m_play->SiblingIndex(), 0);
  EXPECT_NEAR(m_play->WorldPosition().x, playAt.x, 0.01);
  EXPECT_EQ(m_play->LocalPosition().z, 0);
}

// The interface and the tutorial both see a tap on a lifted button, and exactly one click comes of it.
TEST_F(UIFtueTest, ATapOnALiftedButtonClicksItOnceAndEndsThePage) {
  Present({Page(FTUE::ContinueType::ClickObj, FTUE::LightType::Full, FTUE::FingerType::Obj,
                {Light("Tray/Play", FTUE::FingerOrder::Finger1)}),
           Page(FTUE::ContinueType::ClickAny, FTUE::LightType::None, FTUE::FingerType::None, {})});
  PressAsThePlayer(m_play);
  EXPECT_EQ(m_clicks, 1);
  Settle();
  EXPECT_EQ(m_overlay->CurrentIndex(), 1);
  EXPECT_EQ(m_play->Parent(), m_tray);

  // A ClickAny page takes a press anywhere, through the overlay's own press area.
  PressAsThePlayer(m_overlay->PressArea());
  Settle();
  EXPECT_FALSE(m_overlay->Activite());
  EXPECT_TRUE(m_engine.IsFinishedFTUE(kStepId));
  EXPECT_EQ(m_clicks, 1);
}

// Two texts, the first typed out, and a bubble that goes away before the finger waits to be pressed: each press in
// the text phase moves on by one, and the skip button waits for the action.
TEST_F(UIFtueTest, TextsGoOnByPressesAndAHiddenBubbleLeavesTheFinger) {
  FTUE::Item page = Page(FTUE::ContinueType::ClickFinger, FTUE::LightType::Area, FTUE::FingerType::Area,
                         {Light("", FTUE::FingerOrder::Finger1)});
  page.contents = {{.key = "Ftue_Tap_Here", .txtDuration = 2}, {.key = "Ftue_Room_Buy", .txtDuration = 0}};
  page.action.hideDialog = true;
  page.action.lightArea = {400, 200};
  page.action.lightPos = {100, 50, 0};
  page.action.lightObjPaths[0].fingerOffset = {300, -100, 0};
  Present({page});
  const std::string first = LocalizationManager::GetLocalizationStr("Ftue_Tap_Here");
  ASSERT_EQ(m_overlay->Flow(), UIFtue::FtueUIFlow::ShowText);
  EXPECT_NE(Said(), first);
  Press(m_overlay, "ButtonSkip");
  EXPECT_TRUE(m_overlay->Activite());

  TapAt(Vec2(10, 10));
  EXPECT_EQ(Said(), first);
  TapAt(Vec2(10, 10));
  Settle();
  EXPECT_EQ(Said(), LocalizationManager::GetLocalizationStr("Ftue_Room_Buy"));
  EXPECT_EQ(m_overlay->Flow(), UIFtue::FtueUIFlow::ShowText);
  TapAt(Vec2(10, 10));
  Settle();
  ASSERT_EQ(m_overlay->Flow(), UIFtue::FtueUIFlow::WaitingAction);
  EXPECT_FALSE(m_overlay->transform->Find("FtueDialog")->IsActive());

  const Ref<Node> mask = m_overlay->transform->Find("Mask1");
  EXPECT_TRUE(mask->IsActive());
  EXPECT_EQ(mask->LocalPosition(), Vec3(100, 50, 0));
  EXPECT_EQ(mask->Find("Mask_Y")->Get<Box>()->ExtraSize(), Vec2(0, -200));
  const Ref<Node> finger = m_overlay->transform->Find("FingerPoint");
  EXPECT_EQ(finger->LocalPosition(), Vec3(300, -100, 0));

  EXPECT_FALSE(m_overlay->PressArea()->IsActive());
  TapAt(Vec2(10, 10));
  m_engine.Update();
  EXPECT_EQ(m_engine.GetState(), FtueManager::FtueState::WaitingAction);
  PressAsThePlayer(finger);
  Settle();
  EXPECT_FALSE(m_overlay->Activite());
  EXPECT_TRUE(m_engine.IsFinishedFTUE(kStepId));
}

}  // namespace
}  // namespace lh
