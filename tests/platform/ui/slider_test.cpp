/*
 * Checks how a slider turns touches on its track into values, moves its fill and handle to match,
 * and reports changes. The track is 400 wide and centred, so a finger at x stands for (x + 200) /
 * 400. The fixture starts at 0.5 and collects in m_values what OnValueChanged reports.
 */
#include "platform/ui/slider.h"

#include <vector>

#include "controls_fixture.h"
#include "platform/ui/scroll_view.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

/// A track 400 wide from x = -200 to 200, with a handle and a fill.
class SliderTest : public ControlsTest {
 protected:
  SliderTest() {
    AddPlate("Fill", m_track, {400, 40})->Get<Image>()->SetFill(Image::Fill::FromLeft);
    AddPlate("Handle", m_track, {40, 40});
    m_slider = AddConfigured<Slider>(m_track, {{"value", "0.5"}});
    // Listening starts after the configured 0.5 is in place, so the first entry comes from the
    // test itself.
    m_slider->OnValueChanged().Add([this](float value) { m_values.push_back(value); });
    RunFrames();
  }

  Vec2 HandleCentre() const { return Vec2(m_track->Find("Handle")->WorldPosition()); }

  // Built before the constructor body runs, which hangs the fill and the handle on it.
  Ref<Node> m_track = AddPlate("Track", m_root, {400, 40});
  Ref<Slider> m_slider;
  std::vector<float> m_values;
};

TEST_F(SliderTest, PressJumpsToTheFingerAndDragCarriesTheValueWithinItsEnds) {
  TapAt(At(100, 0));
  EXPECT_FLOAT_EQ(m_slider->Value(), 0.75f);
  EXPECT_FLOAT_EQ(m_track->Find("Fill")->Get<Image>()->FillAmount(), 0.75f);
  EXPECT_NEAR(HandleCentre().x, 100, 0.01);

  // The finger ends 100 beyond the left end; the value stops at 0 and the handle at -200.
  DragAndHold(At(100, 0), At(-300, 10));
  Input::Release(At(-300, 10));
  RunFrames();
  EXPECT_EQ(m_slider->Value(), 0);
  EXPECT_NEAR(HandleCentre().x, -200, 0.01);
  ASSERT_FALSE(m_values.empty());
  EXPECT_THAT(m_values.front(), FloatNear(0.75f, 1e-6f));
  EXPECT_EQ(m_values.back(), 0);
}

TEST_F(SliderTest, ValuesFromTheGameAreKeptInRangeAndOnlyPlayersAreHeard) {
  // Of these three calls one is heard: 0.2 is set silently, 1.5 is cut to 1 and reported, and the
  // last changes nothing.
  m_slider->SetValueWithoutNotify(0.2f);
  m_slider->SetValue(1.5f);
  m_slider->SetValue(1);
  EXPECT_THAT(m_values, ElementsAre(1.0f));

  m_slider->SetInteractable(false);
  TapAt(At(-100, 0));
  EXPECT_EQ(m_slider->Value(), 1);
}

TEST_F(SliderTest, SidewaysDragInsideAScrollingListMovesTheSliderAndNotTheList) {
  const Ref<Node> view = AddBox("View", m_root, {600, 300}, {0, -300});
  const Ref<Node> content = AddPlate("Content", view, {600, 900});
  const Ref<ScrollView> list = AddConfigured<ScrollView>(view, {});
  m_track->SetParent(content);
  RunFrames();
  // Read after the track has moved into the list, since the handle moved with it. At 0.5 a drag of
  // 100 adds 100 / 400, which gives 0.75.
  const Vec2 handle = At(HandleCentre().x, HandleCentre().y);
  DragAndHold(handle, handle + Vec2(100, 0));
  Input::Release(handle + Vec2(100, 0));
  RunFrames();
  EXPECT_NEAR(m_slider->Value(), 0.75f, 0.01f);
  EXPECT_EQ(list->Offset(), 0);
}

}  // namespace
}  // namespace lh
