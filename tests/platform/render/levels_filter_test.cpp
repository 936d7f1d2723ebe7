/*
 * Puts a LevelsFilter on a camera's node, draws a shape of one known colour and compares the pixel
 * that comes out. The first test changes the settings between pictures on one filter, and the
 * second checks which cameras the filter reaches.
 */
#include "platform/render/levels_filter.h"

#include "platform/scene/attributes.h"
#include "render_fixture.h"

namespace lh {
namespace {

using LevelsFilterTest = RenderTest;

TEST_F(LevelsFilterTest, StretchesTheInputRangeThroughTheGammaOntoTheOutputRange) {
  // Input is stretched and clamped, raised to 1 / gamma, then mapped to the output range. With an
  // input range of 0.25 to 0.75, 0.8 gives 1.1 and clamps to 1; with gamma 2, 0.25 becomes 0.5;
  // with output from 0.2 to 0.6, 0.5 becomes 0.2 + 0.5 * 0.4 = 0.4.
  const struct {
    const char* what;
    LevelsFilter::Settings settings;
    Color before;
    Color after;
  } cases[] = {
      {"its defaults change nothing", {}, {0.2f, 0.5f, 0.8f, 1}, {0.2f, 0.5f, 0.8f, 1}},
      {"the input range stretched, beyond it clamped",
       {.inputBlack = 0.25f, .inputWhite = 0.75f},
       {0.2f, 0.5f, 0.8f, 1},
       {0, 0.5f, 1, 1}},
      {"a gamma above 1 brightens the middle", {.gamma = 2}, {0.25f, 0, 1, 1}, {0.5f, 0, 1, 1}},
      {"the output range", {.outputBlack = 0.2f, .outputWhite = 0.6f}, {0, 0.5f, 1, 1}, {0.2f, 0.4f, 0.6f, 1}},
  };
  const Ref<SpriteRenderer> shape = AddShape(kWhite, kEverywhere);
  const Ref<LevelsFilter> filter = m_camera->GetNode()->Add<LevelsFilter>();
  for (const auto& [what, settings, before, after] : cases) {
    SCOPED_TRACE(what);
    shape->SetColor(before);
    filter->settings = settings;
    EXPECT_THAT(Middle(), IsColor(after));
  }
}

TEST_F(LevelsFilterTest, TonesItsOwnCameraOnlyAndOnlyWhileEnabled) {
  AddShape({0.5f, 0.5f, 0.5f, 1}, kEverywhere);
  const Ref<LevelsFilter> filter = m_camera->GetNode()->Add<LevelsFilter>();
  filter->Configure({{"outputWhite", "0.5"}});
  EXPECT_THAT(Middle(), IsColor({0.25f, 0.25f, 0.25f, 1}));

  // What a later camera draws over it, as the interface over the home, keeps its colours.
  m_camera->SetLayerMask(1);
  AddPixelCamera({200, 100})->SetLayerMask(2);
  AddShape(kRed, {95, 45, 10, 10})->GetNode()->SetLayer(1);
  EXPECT_THAT(Middle(), IsColor(kRed));
  EXPECT_THAT(Picture::OfScreen().At(20, 20), IsColor({0.25f, 0.25f, 0.25f, 1}));

  filter->SetEnabled(false);
  EXPECT_THAT(Picture::OfScreen().At(20, 20), IsColor({0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace lh
