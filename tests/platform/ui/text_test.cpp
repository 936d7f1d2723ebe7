/*
 * Checks text from line breaking to the pixels on the screen. The layout tests call
 * TextLayout::Make directly and compare its letters through Shown, with no canvas involved. The
 * tests on the canvas fixture measure, draw and read back a Picture, or collect the reported
 * errors with TakeErrors.
 */
#include "platform/ui/text.h"

#include "canvas_fixture.h"
#include "platform/core/text.h"
#include "platform/render/renderer.h"
#include "platform/render/text/world_text.h"
#include "platform/scene/screen.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using TextTest = CanvasFixture;

/// What shows, with a bar where a line ends.
std::string Shown(const TextLayout& layout) {
  std::string shown;
  for (size_t i = 0; i < layout.letters.size(); ++i) {
    // Lines are told apart by the height of neighbouring letters. A newline or a space is a letter
    // of the line it ends, so it shows before the bar, as in "Well |done".
    if (i > 0 && layout.letters[i].position.y != layout.letters[i - 1].position.y) {
      shown += '|';
    }
    AppendCodePoint(shown, layout.letters[i].character);
  }
  return shown;
}

TEST(TextLayoutTest, BreaksLinesAsEachScriptDoes) {
  // At size 20 a Chinese character is 20 wide, so four fit into 86. Five would leave one alone, so
  // they split as 3 and 2. A closing mark may not begin a line and takes the character before it
  // along, and such a pair still counts as one character alone. Latin words split only when they
  // are wider than a line, and may leave one letter over.
  const std::pair<const char*, const char*> cases[] = {
      {"Well done you", "Well |done |you"},
      {"a\n\nb", "a\n|\n|b"},
      {"WWWWWW", "WWWW|WW"},
      {"恭喜你过关了", "恭喜你过|关了"},
      {"恭喜过关！好", "恭喜过|关！好"},
      // No character of Chinese stands alone on the last line of a paragraph.
      {"加入俱乐部", "加入俱|乐部"},
      {"恭喜你过它！", "恭喜你|过它！"},
      {"恭喜你过关了呀好吧", "恭喜你过|关了呀|好吧"},
      {"恭喜你过关\n好", "恭喜你|过关\n|好"},
      {"WWWWW", "WWWW|W"},
      {"레벨 완료했다", "레벨 |완료했다"},
      {"Oh super !", "Oh |super !"},
  };
  // With shrink at 1 the text keeps its size, so a word that is too wide has to be split.
  const TextStyle style{.font = nullptr, .size = 20, .shrink = 1};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Shown(TextLayout::Make(text, style, {86, 0})), expected);
  }
}

TEST(TextLayoutTest, MarkupNestsAndWhatIsNotMarkupShows) {
  TextStyle style;
  // The 50% applies to the default size of 36 and gives 18. The last closing tag has nothing left
  // to close and vanishes from the text.
  const TextLayout layout = TextLayout::Make("<color=#f00>a<size=50%><b>a</b></size></color>a</b>", style, {});
  ASSERT_EQ(Shown(layout), "aaa");
  EXPECT_EQ(layout.letters[1].color, kRed);
  EXPECT_EQ(layout.letters[1].size, 18);
  // The advance does not depend on the letter size, so the bold letter has the larger one although
  // it is set at half the size.
  EXPECT_GT(layout.letters[1].glyph.advance, layout.letters[0].glyph.advance);
  EXPECT_EQ(layout.letters[2].color, std::nullopt);
  EXPECT_EQ(layout.letters[2].size, 36);

  // An unknown tag, a value that cannot be read or a bracket that never closes stays in the text
  // letter for letter.
  for (const char* text : {"1 < 2 > 0", "<i>x", "<color=nope>", "<size=>", "<>", "<b"}) {
    EXPECT_EQ(Shown(TextLayout::Make(text, style, {})), text);
  }
  style.markup = false;
  EXPECT_EQ(Shown(TextLayout::Make("<b>x</b>", style, {})), "<b>x</b>");
}

TEST(FontTest, NamesKnownTypefacesAndNeverFiles) {
  // The name is found in spite of the newline after it.
  EXPECT_NE(Font::Decode("M PLUS 2 Bold\n")->Find(U'a').face, Font::Default()->Find(U'a').face);
  EXPECT_THROW(Font::Decode("../../etc/passwd"), std::runtime_error);
  EXPECT_THROW(Font::Decode(""), std::runtime_error);
}

TEST(FontTest, TakesAllChineseCharactersFromOneTypeface) {
  // The first character is shared with Japanese and the second is a simplified form, so a search
  // for each character on its own could mix two typefaces in one word.
  EXPECT_EQ(Font::Default()->Find(U'喜').face, Font::Default()->Find(U'过').face);
}

TEST_F(TextTest, MeasuresAtOnceAndShrinksBeforeItSplitsAWord) {
  const Ref<Text> text = Add<Text>({{"text", "Wonderful"}, {"fontSize", "20"}});
  const float width = text->PreferredWidth();
  // A caret index past the nine letters stands after the last one, so the two carets span the
  // whole text. No frame has run yet: measuring does not wait for one.
  EXPECT_FLOAT_EQ(text->CaretPosition(99).x - text->CaretPosition(0).x, width);
  EXPECT_NEAR(text->CaretPosition(3).y, 0, 0.01f);

  text->GetBox()->SetSize({width * 0.8f, 100});
  EXPECT_EQ(text->GetLayout().line_count, 1);
  EXPECT_NEAR(text->GetLayout().scale, 0.8f, 0.03f);
  // The preferred width ignores the shrinking; otherwise a layout that sizes the box by it would
  // shrink the text further each time.
  EXPECT_EQ(text->PreferredWidth(), width);

  text->GetBox()->SetSize({width, 100});
  text->SetText("Wonderful Wonderful Wonderful");
  // The box holds one word to a line, so there are three lines of 24, which is 1.2 times the font
  // size.
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 72);
}

TEST_F(TextTest, ReportsEachFaultOnceWithoutDrawing) {
  const Ref<Text> text = Add<Text>({{"text", "Größe Ёж 关卡 關 レベル 레벨 ção\u00A0¿œ?\t…"}, {"fontSize", "16"}});
  RunFrames();
  EXPECT_THAT(TakeErrors(), IsEmpty());

  // The box is now too small for the text. Three frames run, yet one report is expected.
  text->GetBox()->SetSize({20, 16});
  RunFrames(3);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"Canvas/Item\" overflows")));

  // A text that fits ends the overflow, so the next error can only come from the character that no
  // font has.
  text->SetText("1");
  Node::Create("Score")->Add<WorldText>("\U00013000");
  RunFrames(3);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("U+13000")));
}

TEST_F(TextTest, IsDrawnAlignedWithAnOutlineAllRoundAndAShadowBelow) {
  const Ref<Text> text = Add<Text>({{"text", "HH"}, {"fontSize", "60"}, {"color", "#f00"}, {"outline", "#00f"}});
  const Picture picture = Picture::OfScreen();
  const Rect letters = picture.BoundsOf(kRed);
  const Rect outline = picture.BoundsOf(kBlue);
  EXPECT_LE(glm::distance(letters.Center(), Vec2(100, 50)), 1);
  // The outline adds 6 on each side, a tenth of the font size, hence 12 in both directions.
  EXPECT_NEAR(outline.width, letters.width + 12, 1);
  EXPECT_NEAR(outline.height, letters.height + 12, 1);
  EXPECT_THAT(picture.At(outline.x, outline.y), IsColor(kBlack)) << "the corner is round";

  // Configuring again changes only the keys that are given; the colour and the outline stay.
  text->Configure({{"align", "top-left"}, {"shadow", "#0f0"}});
  const Picture moved = Picture::OfScreen();
  EXPECT_LT(moved.BoundsOf(kRed).x, 8);
  EXPECT_GT(moved.BoundsOf(kRed).Max().y, 80);
  // Heights grow upwards in a Picture, so a shadow 6 below has the smaller y.
  EXPECT_NEAR(moved.BoundsOf(kGreen).y, moved.BoundsOf(kBlue).y - 6, 1);
  EXPECT_EQ(Renderer::RecordScreen().DrawCalls(), 1);
}

TEST_F(TextTest, StaysSharpOnALargeScreen) {
  Add<Text>({{"text", "I"}, {"fontSize", "30"}});
  // Draws once at the small size first, so that the letter has to be made anew for the larger
  // screen and not merely stretched.
  Picture::OfScreen();
  Screen::SetSize({1600, 800});
  const Picture picture = Picture::OfScreen();
  int blurred = 0;
  for (int x = 0; x < 1600; ++x) {
    // Counts pixels that are neither nearly black nor nearly white. A sharp "I" has them only at
    // its two edges, two to each at most.
    blurred += picture.At(x, 400).r > 8 && picture.At(x, 400).r < 247;
  }
  EXPECT_THAT(picture.At(800, 400), IsColor(kWhite));
  EXPECT_LE(blurred, 4);
}

TEST_F(TextTest, AWorldTextIsMeasuredLikeASpriteAndSurvivesAFullAtlas) {
  const Ref<WorldText> text = Node::Create("Score")->Add<WorldText>("H");
  text->GetNode()->SetLocalPosition({60, 50, 0});
  text->GetNode()->SetLocalScale(Vec3(100));
  text->Configure({{"fontSize", "100"}, {"color", "#f00"}});
  const Rect before = Picture::OfScreen().BoundsOf(kRed);
  // Size 100 makes one world unit, which the scale turns into 100 pixels; a capital H takes about
  // 73 of them.
  EXPECT_NEAR(before.height, 73, 2);
  EXPECT_LE(glm::distance(before.Center(), Vec2(60, 50)), 1);

  std::string many;
  for (char32_t character = U'一'; character < U'一' + 80; ++character) {
    AppendCodePoint(many, character);
  }
  // Eighty different characters at this size, kept from shrinking, crowd the atlas that also holds
  // the H.
  const Ref<Text> huge = Add<Text>({{"text", many}, {"fontSize", "360"}, {"shrink", "1"}});
  Renderer::RecordScreen();
  // Hidden again, so that the second picture shows the H alone, which must match the first one
  // exactly.
  huge->SetEnabled(false);
  EXPECT_EQ(Picture::OfScreen().BoundsOf(kRed), before);
}

}  // namespace
}  // namespace lh
