/*
 * Tests two ways of showing a number: NumberEffect, which rolls the text of a label, and
 * NumberDrawer, which lays out digit sprites in slots. The roll tests step one frame and then call
 * NumberEffect::OnUpdate, since the roll moves only in that call. The drawer tests build a fresh
 * drawer, give it a number and read back each slot's sprite and x position. Sixty frames make one
 * second, which is how durations turn into the expected values.
 */
#include <string>
#include <vector>

#include "framework/framework_test.h"
#include "level_ui/number_drawer.h"
#include "level_ui/number_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/ui/text.h"
#include "support/engine_test.h"

namespace lh {
namespace {

class NumberRollTest : public EngineTest {
 protected:
  Ref<Text> Label(const std::string& shown) {
    const Ref<Text> text = Node::Create("Label")->Add<Text>();
    text->SetText(shown);
    return text;
  }

  /// What the label shows after each of that many frames.
  static std::vector<std::string> Frames(const Ref<Text>& text, int count) {
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
      RunFrames(1);
      NumberEffect::OnUpdate();
      shown.push_back(text->GetText());
    }
    return shown;
  }

  // Callbacks that must not run add 100 and the others add 1, so a wrong call shows in the total.
  int m_done = 0;
};

TEST_F(NumberRollTest, CountsUpInWholeNumbersAndEndsOnTheTargetOneFrameAfterArriving) {
  const Ref<Text> text = Label("7");
  // The roll takes 0.3 s, or 18 frames, so 30 frames leave room for the closing step. Repeated
  // texts are folded into one, which leaves the order of the numbers without tying the test to the
  // frame of each change.
  NumberEffect::DONumber(text, 10, 0.3f, [this] { ++m_done; });
  std::vector<std::string> distinct;
  for (const std::string& shown : Frames(text, 30)) {
    if (distinct.empty() || distinct.back() != shown) {
      distinct.push_back(shown);
    }
  }
  EXPECT_EQ(distinct, (std::vector<std::string>{"7", "8", "9", "10"}));
  EXPECT_EQ(m_done, 1);
}

TEST_F(NumberRollTest, ALabelThatShowsNoNumberStartsFromZeroAndCountsDown) {
  const Ref<Text> text = Label("Goals");
  // The roll lasts three frames, so starting from zero the first one shows 1.
  NumberEffect::DONumber(text, 3, 0.05f, {});
  EXPECT_EQ(Frames(text, 1)[0], "1");

  const Ref<Text> down = Label("12");
  // The fraction is dropped, not rounded: after one of 18 frames the value is about 11.94, and the
  // label already shows 11.
  NumberEffect::DONumber(down, 11, 0.3f, {});
  const std::vector<std::string> shown = Frames(down, 20);
  EXPECT_EQ(shown[0], "11");
  EXPECT_EQ(shown.back(), "11");
}

TEST_F(NumberRollTest, ARestartBeginsAtWhatIsShownAndDropsTheFirstCompletion) {
  const Ref<Text> text = Label("0");
  // Half of the 60 frames brings the label to 30. The new roll takes 30 frames to go from there to
  // 0, one number per frame, so its first frame shows 29.
  NumberEffect::DONumber(text, 60, 1, [this] { m_done += 100; });
  Frames(text, 30);
  const std::string halfway = text->GetText();
  EXPECT_EQ(halfway, "30");
  NumberEffect::DONumber(text, 0, 0.5f, [this] { ++m_done; });
  EXPECT_EQ(Frames(text, 1)[0], "29");
  Frames(text, 40);
  EXPECT_EQ(text->GetText(), "0");
  EXPECT_EQ(m_done, 1);
}

TEST_F(NumberRollTest, NoTimeWritesTheTargetAndLeavesARunningRollToOverwriteIt) {
  const Ref<Text> text = Label("0");
  NumberEffect::DONumber(text, 10, 1, [this] { ++m_done; });
  // Without a duration the text is written at once and the callback is not run. The first roll is
  // not cancelled: six of its 60 frames later it has written 10 * 6 / 60 = 1 over the 99.
  NumberEffect::DONumber(text, 99, 0, [this] { m_done += 100; });
  EXPECT_EQ(text->GetText(), "99");
  EXPECT_EQ(Frames(text, 6).back(), "1");
  EXPECT_EQ(m_done, 0);
}

TEST_F(NumberRollTest, ALabelThatGoesAwayEndsItsRollQuietly) {
  Ref<Text> text = Label("0");
  NumberEffect::DONumber(text, 10, 1, [this] { ++m_done; });
  // The frame runs before OnUpdate, so the roll meets a label whose node is already gone. It must
  // then end without calling its completion.
  text->GetNode()->Destroy();
  RunFrames(1);
  NumberEffect::OnUpdate();
  EXPECT_EQ(m_done, 0);
}

class NumberDrawerTest : public FrameworkTest {
 protected:
  void SetUp() override {
    Boot();
    LoadBundle("ui/ui_game");
  }

  /// A drawer with that many digit slots; the ones it shows, as "sprite@x", and "-" for a hidden slot.
  Ref<NumberDrawer> Drawer(int slots, NumberAlign align, bool zeros = false) {
    const Ref<Node> root = Node::Create("Number");
    std::vector<Ref<SpriteRenderer>> renderers;
    for (int k = 0; k < slots; ++k) {
      renderers.push_back(Node::Create(std::to_string(k), root)->Add<SpriteRenderer>());
    }
    const Ref<NumberDrawer> drawer = root->Add<NumberDrawer>();
    drawer->SetSlots(renderers);
    // The slot count is also the digit limit, so a longer number loses its leading digits.
    drawer->maxIntLenth = slots;
    drawer->Align = align;
    drawer->FilledWithZero = zeros;
    drawer->SurName = "level_digit_";
    // Shown() reads the slots of the drawer made last; a new call to Drawer replaces them.
    m_slots = renderers;
    return drawer;
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const Ref<SpriteRenderer>& slot : m_slots) {
      if (!slot->GetNode()->IsActiveSelf()) {
        shown.push_back("-");
        continue;
      }
      // A visible slot without a sprite yields an empty name instead of a null access.
      const std::string sprite = slot->GetSprite() ? slot->GetSprite()->Name() : "";
      shown.push_back(sprite + "@" + std::to_string(static_cast<int>(slot->GetNode()->LocalPosition().x)));
    }
    return shown;
  }

  std::vector<Ref<SpriteRenderer>> m_slots;
};

TEST_F(NumberDrawerTest, PlacesTheDigitsByTheirAlignment) {
  struct Case {
    int number;
    int slots;
    NumberAlign align;
    bool zeros;
    std::vector<std::string> shown;
  };
  // Digits stand 20 apart, and among the visible slots the lower index holds the lower digit. The
  // number 42 leaves slot 0 hidden and uses slots 1 and 2, while a plain 0 sits in slot 0. Left
  // puts the leading digit at 0, Right the last one, and Center spreads them evenly around 0. With
  // three slots 12345 keeps 345, and zero filling uses the empty slots, so 7 in two slots becomes
  // 07.
  const std::vector<Case> cases = {
      {42, 3, NumberAlign::Center, false, {"-", "level_digit_2@10", "level_digit_4@-10"}},
      {42, 3, NumberAlign::Left, false, {"-", "level_digit_2@20", "level_digit_4@0"}},
      {42, 3, NumberAlign::Right, false, {"-", "level_digit_2@0", "level_digit_4@-20"}},
      {0, 3, NumberAlign::Center, false, {"level_digit_0@0", "-", "-"}},
      {0, 3, NumberAlign::Center, true, {"level_digit_0@20", "level_digit_0@0", "level_digit_0@-20"}},
      {12345, 3, NumberAlign::Center, false, {"level_digit_5@20", "level_digit_4@0", "level_digit_3@-20"}},
      {7, 2, NumberAlign::Center, true, {"level_digit_7@10", "level_digit_0@-10"}},
  };
  for (const Case& c : cases) {
    Drawer(c.slots, c.align, c.zeros)->SetNumberRapid(c.number);
    EXPECT_EQ(Shown(), c.shown) << c.number;
  }
}

TEST_F(NumberDrawerTest, AMultiplierPutsItsSignBeforeTheNumber) {
  const Ref<NumberDrawer> two = Drawer(2, NumberAlign::Center);
  // The sign takes a slot of its own, so two slots hold one digit and the sign, and three hold two
  // digits. The sign goes after the digits in slot order, which places it furthest left.
  two->SetNumberX(5);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"level_digit_5@10", "level_digit_X@-10"}));
  const Ref<NumberDrawer> three = Drawer(3, NumberAlign::Center);
  three->SetNumberX(12);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"level_digit_2@20", "level_digit_1@0", "level_digit_X@-20"}));
}

TEST_F(NumberDrawerTest, ATimedCountReachesItsTargetAndSaysSoOnce) {
  const Ref<NumberDrawer> drawer = Drawer(3, NumberAlign::Center);
  int finished = 0;
  drawer->OnNumberChangeFinished = [&finished] { ++finished; };
  RunFrames(1);
  drawer->SetSpaceNumber(10, 20, 0.5f);
  EXPECT_EQ(drawer->GetNumber(), 10);
  RunSeconds(0.25f);
  // Halfway through, only a value strictly between the ends is required, so the test does not
  // depend on the easing of the count.
  EXPECT_GT(drawer->GetNumber(), 10);
  EXPECT_LT(drawer->GetNumber(), 20);
  // This runs far past the half second, which would reveal a finish that is reported more than
  // once.
  RunSeconds(3);
  EXPECT_EQ(drawer->GetNumber(), 20);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"-", "level_digit_0@10", "level_digit_2@-10"}));
  EXPECT_EQ(finished, 1);
}

TEST_F(NumberDrawerTest, AnAttachedLabelTakesTheNumberAsText) {
  const Ref<NumberDrawer> drawer = Drawer(3, NumberAlign::Center);
  const Ref<Text> label = Node::Create("Label")->Add<Text>();
  drawer->SetLabel(label);
  // With no duration the label has the text at once, without a frame in between.
  drawer->SetNumber(305, 0);
  EXPECT_EQ(label->GetText(), "305");
  drawer->SetEnable(false);
  EXPECT_EQ(label->GetText(), "");
}

}  // namespace
}  // namespace lh
