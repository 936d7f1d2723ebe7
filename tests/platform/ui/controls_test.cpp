/*
 * Drives buttons, a toggle and text fields with simulated touches and keys, then checks what their
 * listeners were told and what is on the screen. Input takes effect as frames run, so most steps
 * end in a helper that runs some. The button sticks out of its panel on both sides, which the
 * tests of clipping and covering rely on. Several tests hide or destroy a control in the middle of
 * a press or an edit, where a stale state would show.
 */
#include "controls_fixture.h"
#include "platform/input/gestures.h"
#include "platform/render/renderer.h"
#include "platform/scene/loop.h"
#include "platform/ui/button.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/input_field.h"
#include "platform/ui/opacity_group.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/pointers.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ButtonTest : public ControlsTest {
 protected:
  ButtonTest() {
    m_button->OnClick().Add([this] { ++m_clicks; });
  }

  // The order of these members matters, as each is built from the one before it.
  Ref<Node> m_panel = AddBox("Panel", m_root, {100, 100});
  Ref<Node> m_node = AddPlate("Button", m_panel, {200, 100});
  Ref<Button> m_button = m_node->Add<Button>();
  int m_clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenTheFingerLiftsOnIt) {
  // The icon spans 95 to 145 while the button ends at 100, so the tap lands on a child outside the
  // button's own box and still clicks the button.
  ASSERT_TRUE(Tap(AddPlate("Icon", m_node, {50, 50}, {120, 0})));
  // Both ends lie within the button's -100 to 100, so sliding across it still counts as a click.
  Flick(At(-80, 0), At(80, 0));
  EXPECT_EQ(m_clicks, 2);

  DragAndHold(At(0, 0), At(0, 300));
  EXPECT_FALSE(m_button->IsPressed());
  Input::Release(At(0, 300));
  // A touch that starts outside and ends on the button is no click, and neither is a cancelled
  // one.
  Flick(At(0, 300), At(0, 0));
  DragAndHold(At(0, 0), At(0, 0));
  EXPECT_TRUE(m_button->IsPressed());
  Input::CancelTouches();
  RunFrames();
  m_button->SetInteractable(false);
  TapAt(At(0, 0));
  EXPECT_EQ(m_clicks, 2);
}

TEST_F(ButtonTest, HidingItEndsThePress) {
  DragAndHold(At(0, 0), At(0, 0));
  m_panel->SetActive(false);
  RunFrames();
  // Showing the panel again while the finger is still down must not bring the press back, and the
  // later release must not click.
  m_panel->SetActive(true);
  EXPECT_FALSE(m_button->IsPressed());
  Input::Release(At(0, 0));
  RunFrames();
  EXPECT_EQ(m_clicks, 0);
}

TEST_F(ButtonTest, StatesShowWithoutTouchingScaleOrColour) {
  const auto red_at = [](int x) { return Renderer::CaptureScreen().At(960 + x, 540).r; };
  const auto normal = red_at(0);
  DragAndHold(At(0, 0), At(0, 0));
  EXPECT_LT(red_at(0), normal);
  // The pressed button is drawn smaller, so this point near its edge at 100 shows the black
  // background. The node's scale and the image's colour, which belong to the game, stay as they
  // were.
  EXPECT_EQ(red_at(98), 0);
  EXPECT_EQ(m_node->LocalScale(), Vec3(1));
  EXPECT_EQ(m_node->Get<Image>()->GetColor(), kWhite);

  Input::Release(At(0, 0));
  RunSeconds(0.5f);
  EXPECT_EQ(red_at(98), normal);
  m_button->SetInteractable(false);
  EXPECT_LT(red_at(0), normal);
}

TEST_F(ButtonTest, HandlersMayThrowAndDestroy) {
  m_button->OnClick().Add([] { throw std::runtime_error("broken"); });
  m_button->OnClick().Add([this] { m_panel->DestroyNow(); });
  const Ref<Node> other = AddPlate("Other", m_root, {50, 50}, {400, 0});
  other->Add<PointerTrigger>()->On(PointerEventType::Press).Add([](const PointerEvent& e) { e.target->DestroyNow(); });
  // Handlers run in the order they were added, and one that throws does not stop the next. The
  // first tap therefore counts, logs "broken" and destroys the panel, and the second finds no
  // button.
  Input::Tap(At(0, 0));
  Input::Tap(At(0, 0));
  Input::Tap(At(400, 0));
  RunFrames();
  EXPECT_EQ(m_clicks, 1);
  EXPECT_FALSE(other);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(ButtonTest, TapOnAControlThatThenGoesAwayNeverReachesTheWorld) {
  std::vector<bool> over_control;
  // The listener is tied to the button but is still called for the second tap, when the button is
  // hidden.
  Gestures::OnSimpleTap().Add(m_button, [&](const Gesture& tap) { over_control.push_back(tap.over_control); });
  m_button->OnClick().Add([this] { m_panel->SetActive(false); });
  for (int i = 0; i < 2; ++i) {
    TapAt(At(0, 0));
    RunSeconds(0.5f);
  }
  // The first tap counts as over a control although its own click hid that control; the second
  // falls on empty space.
  EXPECT_THAT(over_control, ElementsAre(true, false));
}

TEST_F(ButtonTest, WhatIsDrawnOnTopTakesTheTouch) {
  // The cover reaches from -75 to 75, leaving 25 of the button free on each side. At 300 wide it
  // hides the whole button.
  const Ref<Node> cover = AddPlate("Cover", m_root, {150, 300});
  ASSERT_TRUE(Tap(m_node));  // by an edge that sticks out
  EXPECT_EQ(m_clicks, 1);

  cover->Get<Box>()->SetSize({300, 300});
  EXPECT_EQ(Pointers::FindTapPoint(m_node).obstacle, "covered by Canvas/Cover");
  cover->MakeFirstSibling();
  EXPECT_EQ(Pointers::NodeAt(At(0, 0)), m_node);

  // The clip cuts the button to the panel's -50 to 50, so a touch at 80 goes to the cover behind
  // it.
  m_panel->Add<ClipRect>();
  EXPECT_EQ(Pointers::NodeAt(At(80, 0)), cover);
  m_panel->SetActive(false);
  EXPECT_EQ(Pointers::FindTapPoint(m_node).obstacle, "hidden");
  m_panel->SetActive(true);
  m_panel->Get<Box>()->SetAnchoredPosition({5000, 0});
  EXPECT_EQ(Pointers::FindTapPoint(m_node).obstacle, "off the screen");
}

TEST_F(ControlsTest, ToggleReportsChangesAndShowsItsMark) {
  const Ref<Node> node = AddPlate("Toggle", m_root, {80, 80});
  const Ref<Node> mark = AddPlate("Checkmark", node, {40, 40});
  const Ref<Toggle> toggle = AddConfigured<Toggle>(node, {});
  std::vector<bool> values;
  toggle->OnValueChanged().Add([&](bool on) { values.push_back(on); });
  EXPECT_FALSE(mark->IsActive());
  ASSERT_TRUE(Tap(node));
  EXPECT_TRUE(mark->IsActive());
  // The tap has already turned it on, so setting the same value again is not reported.
  toggle->SetOn(true);
  toggle->SetOn(false);
  EXPECT_THAT(values, ElementsAre(true, false));
}

class InputFieldTest : public ControlsTest {
 protected:
  // The field is added in the body, after the label and the hint have been created as children by
  // the member initializers.
  InputFieldTest() { m_field = AddConfigured<InputField>(m_node, {}); }

  static void Type(std::string text, std::initializer_list<Key> then_keys = {}) {
    // The text goes in before the keys, all ahead of the same frame.
    Input::Type(std::move(text));
    std::ranges::for_each(then_keys, &Input::PressKey);
    RunFrames();
  }

  Ref<Node> m_node = AddPlate("Field", m_root, {400, 80});
  Ref<Text> m_label = AddBox("Text", m_node, {380, 80})->Add<Text>();
  Ref<Text> m_hint = AddBox("Placeholder", m_node, {380, 80})->Add<Text>();
  Ref<InputField> m_field;
};

TEST_F(InputFieldTest, EditsWholeCharactersWithinItsLimitWhileItHasTheFocus) {
  m_field->SetCharacterLimit(5);
  std::vector<std::string> values;
  m_field->OnValueChanged().Add([&](const std::string& value) { values.push_back(value); });
  Type("unheard");
  ASSERT_TRUE(Tap(m_node));
  // The line break is dropped. Left puts the caret before the last character, and Backspace
  // removes the one in the middle, leaving "a字".
  Type("a\nж字", {Key::Left, Key::Backspace});
  // The limit counts characters, not bytes: two are there, so only 123 fits, between them. Home
  // and Delete then take the "a" away.
  Type("12345", {Key::Home, Key::Delete});
  TapAt(At(0, 300));
  Type("unheard");
  EXPECT_THAT(values, ElementsAre("aж字", "a字", "a123字", "123字"));
  EXPECT_FALSE(m_hint->IsEnabled());
  EXPECT_FALSE(Input::IsTyping());
}

TEST_F(InputFieldTest, LongValueShowsThePartAroundTheCaretAndNoMarkup) {
  ASSERT_TRUE(Tap(m_node));
  Type("<b>" + std::string(100, 'x') + "end");
  // While editing, the caret is at the end and so is the part shown. Enter ends the edit and shows
  // the start again, with the tag as plain text.
  EXPECT_THAT(m_label->GetText(), testing::EndsWith("xend"));
  EXPECT_LE(m_label->PreferredWidth(), 380);
  Type("", {Key::Enter});
  EXPECT_THAT(m_label->GetText(), testing::StartsWith("<b>x"));
  EXPECT_LE(m_label->PreferredWidth(), 380);
}

TEST_F(InputFieldTest, MultilineValueWrapsAsFarAsTheBoxAllows) {
  m_label->GetBox()->SetSize({380, 150});
  m_field->Configure({{"multiline", "true"},
                      {"value",
                       "one two three four five six seven eight nine ten eleven twelve "
                       "thirteen fourteen fifteen sixteen seventeen eighteen"}});
  // The text kept is wider than one line of the box, unlike in a single-line field, and wraps
  // within the height of 150.
  EXPECT_GT(m_label->PreferredWidth(), 380);
  EXPECT_LE(m_label->PreferredHeight(), 150);
}

TEST_F(InputFieldTest, EndOfEditingTellsTheValueWhichAListenerMayClearQuietly) {
  std::vector<std::string> ended;
  int changes = 0;
  m_field->OnValueChanged().Add([&](const std::string&) { ++changes; });
  m_field->OnEndEdit().Add([&](const std::string& value) {
    ended.push_back(value);
    // Clearing the value from inside the callback must not raise another change: only typing
    // "hello" counts. Ending an empty edit is still reported.
    m_field->SetValueWithoutNotify("");
  });
  ASSERT_TRUE(Tap(m_node));
  Type("hello", {Key::Enter});
  ASSERT_TRUE(Tap(m_node));
  Type("", {Key::Enter});
  EXPECT_THAT(ended, ElementsAre("hello", ""));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(m_field->Value(), "");
  EXPECT_TRUE(m_hint->IsEnabled());
}

TEST_F(InputFieldTest, AFieldTakenDownAsTheGameQuitsEndsItsEditingUntold) {
  std::vector<std::string> ended;
  m_field->OnEndEdit().Add([&](const std::string& value) { ended.push_back(value); });
  ASSERT_TRUE(Tap(m_node));
  Type("half a line");
  // A window that closes ends the edit as any other end does.
  m_node->SetActive(false);
  m_node->SetActive(true);
  RunFrames();
  ASSERT_TRUE(Tap(m_node));
  Type("another half");
  Loop::Quit();
  // Once the game is quitting, the listener is not called, but the field must still give up the
  // typing focus.
  m_node->Destroy();
  RunFrames();
  EXPECT_THAT(ended, ElementsAre("half a line"));
  EXPECT_FALSE(Input::IsTyping());
}

}  // namespace
}  // namespace lh
