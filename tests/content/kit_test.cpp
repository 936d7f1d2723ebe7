/*
 * Draws two sample layouts from the baked bundles and checks them by counting or comparing pixels
 * and by tapping. The fixture opens the bundles and joins a camera to a canvas; a test then calls
 * Open, which must come before PlaceOf or any search in m_root. Taps and typing go in through
 * Input, and frames run before their effect is checked.
 */
#include <fmt/format.h>

#include <cstdlib>

#include "platform/assets/assets.h"
#include "platform/assets/bundle.h"
#include "platform/assets/package.h"
#include "platform/assets/template.h"
#include "platform/input/input.h"
#include "platform/render/particles.h"
#include "platform/scene/node.h"
#include "platform/scene/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/engine_test.h"
#include "support/picture.h"

namespace lh {
namespace {

/// Shows wherever the kit leaves the screen bare.
constexpr Color kBare{0, 1, 1, 1};
constexpr Color kCream{1, 244 / 255.0f, 220 / 255.0f, 1};
constexpr Color kInk{90 / 255.0f, 50 / 255.0f, 25 / 255.0f, 1};

/// Shows the kit's samples from the baked content. Set LUMENHALL_PICTURES to a folder to keep what was drawn.
class KitTest : public EngineTest {
 protected:
  KitTest() {
    for (const char* name : {"ui/ui_common", "ui/ui_samples"}) {
      m_bundles.push_back(Bundle::FromFile(Package::PathOf(name)));
      m_bundles.back()->Open();
    }
    m_camera->SetBackground(kBare);
    m_canvas->SetCamera(m_camera);
  }

  void Open(std::string_view layout) {
    m_root = Assets::Find<Template>(layout)->Instantiate(m_canvas->GetNode());
    RunSeconds(1);
  }

  // Goes from the centre of the node's box through the world to screen pixels, so taps follow the
  // layout at any shape of screen.
  Vec2 PlaceOf(std::string_view name) const {
    const Ref<Node> node = m_root->Find(name);
    return m_camera->WorldToScreen(node->ToWorld(DVec3(node->Get<Box>()->LocalRect().Center(), 0)));
  }

  static void Tap(Vec2 point) {
    Input::Tap(point);
    RunSeconds(0.3f);
  }

  static Picture Draw(const std::string& name) {
    Picture picture = Picture::OfScreen();
    // Saving is an extra: without the variable the picture is still returned. A file that cannot
    // be written fails the test.
    if (const char* folder = std::getenv("LUMENHALL_PICTURES")) {
      EXPECT_TRUE(picture.GetBitmap().SavePng(std::filesystem::path(folder) / (name + ".png")));
    }
    return picture;
  }

  std::vector<std::shared_ptr<Bundle>> m_bundles;
  Ref<Camera> m_camera = Node::Create("Camera")->Add<Camera>();
  Ref<Canvas> m_canvas = Node::Create("Canvas")->Add<Canvas>();
  Ref<Node> m_root;
};

class KitDialogTest : public KitTest, public testing::WithParamInterface<IVec2> {};

TEST_P(KitDialogTest, FitsTheScreenInEveryScriptAndTakesTaps) {
  struct Wording {
    const char *script, *title, *message, *home, *next;
  };
  constexpr Wording kWordings[] = {{"latin", "Level 14", "Well done!", "Home", "Next"},
                                   {"cyrillic", "Уровень 14", "Отличная работа!", "Домой", "Продолжить"},
                                   {"chinese", "第14关", "干得漂亮！", "主页", "下一关"}};
  const IVec2 screen = GetParam();
  // Set before Open, so that the dialog is laid out at this size from the start.
  Screen::SetSize(screen);
  Open("KitSampleDialog");

  for (const Wording& wording : kWordings) {
    SCOPED_TRACE(wording.script);
    m_root->Find("Title")->Get<Text>()->SetText(wording.title);
    m_root->Find("Message")->Get<Text>()->SetText(wording.message);
    m_root->Find("ButtonHome")->GetBelow<Text>()->SetText(wording.home);
    m_root->Find("ButtonNext")->GetBelow<Text>()->SetText(wording.next);
    RunFrames();  // A missing glyph or an overflow would fail the test here.

    const Picture picture = Draw(fmt::format("dialog_{}x{}_{}", screen.x, screen.y, wording.script));
    EXPECT_EQ(picture.Count(kBare), 0);
    const float unit = m_canvas->ScaleFactor();
    // The least counts are for a scale factor of 1 and grow with its square, as areas do: at a
    // factor of 2 the panel needs more than 250,000 * 4 = 1,000,000 pixels.
    EXPECT_GT(picture.Count(kCream), 250'000 * unit * unit) << "the panel";
    EXPECT_GT(picture.Count(kInk), 3'000 * unit * unit) << "the message";
  }

  std::vector<std::string> clicked;
  for (const Ref<Button>& button : m_root->GetAllBelow<Button>()) {
    button->OnClick().Add([&clicked, button] { clicked.push_back(button->GetNode()->Name()); });
  }
  // The message and the halo are no buttons, so their taps must add nothing to the list.
  // ButtonHome still answers after ButtonClose, as the handlers added here only note the name.
  for (const char* name : {"ButtonNext", "Message", "ButtonClose", "Halo", "ButtonHome"}) {
    Tap(PlaceOf(name));
  }
  EXPECT_THAT(clicked, testing::ElementsAre("ButtonNext", "ButtonClose", "ButtonHome"));
}

INSTANTIATE_TEST_SUITE_P(Screens, KitDialogTest, testing::Values(IVec2(1280, 720), IVec2(1024, 768), IVec2(2560, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

TEST_F(KitTest, AnEffectInADialogIsDrawnInItsPlaceInTheTree) {
  Open("KitSampleDialog");
  const IVec2 coin = PlaceOf("Halo");
  const IVec2 beside = coin + IVec2(Vec2(-104, 0) * m_canvas->ScaleFactor());
  const Ref<Particles> halo = m_root->Find("Halo")->Get<Particles>();
  const Picture with = Picture::OfScreen();
  // No frame is run between the two pictures, so the particles are what can differ. They show 104
  // units to the left of the centre, scaled to pixels, while at the centre the coin covers them.
  halo->Clear();
  const Picture without = Picture::OfScreen();
  EXPECT_NE(with.At(beside.x, beside.y), without.At(beside.x, beside.y)) << "over the well";
  EXPECT_EQ(with.At(coin.x, coin.y), without.At(coin.x, coin.y)) << "under the coin";
}

TEST_F(KitTest, SwitchesAndFieldsAreWiredUp) {
  Open("KitSampleParts");
  Draw("parts");

  const Ref<Node> sound = m_root->Find("Sound");
  EXPECT_FALSE(sound->Find("Checkmark")->IsActive());
  Tap(PlaceOf("Sound"));
  EXPECT_TRUE(sound->Find("Checkmark")->IsActive());

  // The tap comes first because it picks the field that the typed letters go to.
  Tap(PlaceOf("Name"));
  Input::Type("Мира");
  RunFrames(2);
  EXPECT_EQ(m_root->Find("Name")->Find("Text")->Get<Text>()->GetText(), "Мира");
}

}  // namespace
}  // namespace lh
