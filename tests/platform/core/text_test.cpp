/*
 * Checks the text helpers: trimming, splitting, parsing, UTF-8 and UTF-16 handling, formatting,
 * enum names and rounding. Most tests walk a table of inputs and expected results, so a new case
 * is usually one more row. The enums declared first serve the formatting and enum tests further
 * down.
 */
#include "platform/core/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/format.h"
#include "platform/core/rounding.h"

namespace lh {
namespace {

using testing::ElementsAre;

// The values are -1, 0, 1, 1024, 1025 and again 1, which covers a negative start, a gap, counting
// on after the gap, and a second name for one value.
LH_ENUM(Fruit, None = -1, Apple, Pear, Quince = 1 << 10, Plum, Favourite = Pear);

struct Basket {
  LH_NESTED_ENUM(Size, Small, Large);
};

TEST(TextHelpers, TrimsAndSplits) {
  EXPECT_EQ(Trim(" \t a b\u3000\n"), "a b");
  EXPECT_TRUE(IsBlank(" \u00A0"));
  // Each character of the second argument separates by itself, and neighbouring or trailing
  // separators leave empty pieces.
  EXPECT_THAT(Split("a||b,", "|,"), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(Split("|a||b|", '|', EmptyPieces::Drop), ElementsAre("a", "b"));
  // The replacement contains the searched text, so what was just written must not be searched
  // again.
  EXPECT_EQ(ReplaceAll("a:b:", ":", "::"), "a::b::");
  EXPECT_EQ(ReplaceAll("ab", "", "x"), "ab");
}

TEST(TextHelpers, ParsesWholeValuesOnly) {
  EXPECT_EQ(TryParse<int>(" +12 "), 12);
  EXPECT_EQ(TryParse<int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(TryParse<float>("1.5E+07"), 1.5e7f);
  EXPECT_EQ(TryParse<bool>("fALSE"), false);
  // The fifth text is INT32_MAX + 1, which must be refused rather than wrapped.
  for (const char* text : {"", "12a", "1.5", "+-1", "2147483648", "1 2"}) {
    EXPECT_EQ(TryParse<int>(text), std::nullopt) << text;
  }
  for (const char* text : {"nan", "inf", "1e39", "1,5"}) {
    EXPECT_THROW(Parse<float>(text), std::invalid_argument) << text;
  }
}

TEST(TextHelpers, CountsUtf16UnitsAndNeverCutsACharacter) {
  const std::string text = "aя家\U0001F3E0z";
  // The character beyond U+FFFF takes two UTF-16 units and the others one each: 1 + 1 + 1 + 2 + 1
  // = 6.
  EXPECT_EQ(Utf16Length(text), 6);
  // Unit 4 would split the surrogate pair at units 3 and 4, so the whole character is left out.
  // Starting at unit 4, as below, skips it too.
  EXPECT_EQ(Utf16Substring(text, 0, 4), "aя家");
  EXPECT_EQ(Utf16Substring(text, 2, 3), "家\U0001F3E0");
  EXPECT_EQ(Utf16Substring(text, 4), "z");
  EXPECT_EQ(Utf16Substring(text, 9, 2), "");
}

TEST(TextHelpers, ReplacesMalformedUtf8ByteByByte) {
  // Overlong, a surrogate, beyond the last character, a stray trail byte, cut short.
  for (const std::string bytes : {"\xC0\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80", "\x80", "\xE5\xAE"}) {
    // The "a" after the bad bytes must survive, even where a cut sequence still waits for a trail
    // byte.
    EXPECT_EQ(DecodeUtf8(bytes + "a"), std::u32string(bytes.size(), kReplacementCharacter) + U"a");
  }
}

TEST(Format, WritesValuesInTheirStyles) {
  const struct {
    FormatArg value;
    const char* style;
    const char* text;
  } cases[] = {
      {7, "00", "07"},
      {123, "00", "123"},
      {-42, "D4", "-0042"},
      {0, "D0", "0"},
      {255, "x4", "00ff"},
      {1234567, "N0", "1,234,567"},
      {INT64_MIN, "F1", "-9223372036854775808.0"},
      {5, "D999999999", "5"},
      {0.1f, "", "0.1"},
      {1.0f / 3, "", "0.3333333"},
      {1e7f, "", "1E+07"},
      {1.0f / 3, "R", "0.33333334"},
      {2.675, "f2", "2.68"},
      {9.999, "F2", "10.00"},
      {-0.001, "F2", "0.00"},
      {1e-9, "F2", "0.00"},
      {2.5f, "00", "03"},
      {1.5, "0.##", "1.5"},
      {0.125f, "P2", "12.50 %"},
      {NAN, "P2", "NaN"},
      {true, "", "True"},
      {Fruit::Plum, "", "Plum"},
      {DateTime(2026, 3, 9), "MMM dd", "Mar 09"},
  };
  // Some rows look odd but are meant: 2.675 rounds by its decimal digits although the double lies
  // slightly below, a result of zero loses its minus, and an absurd width is ignored.
  for (const auto& [value, style, text] : cases) {
    EXPECT_EQ(ToText(value, style), text) << style;
  }
}

TEST(Format, PicksTheWordThatGoesWithACount) {
  const std::pair<FormatArg, const char*> cases[] = {
      {1, "1 level"},
      {0, "0 levels"},
      {"1", "1 level"},
      {1.0f, "1 levels"},
  };
  for (const auto& [count, text] : cases) {
    EXPECT_EQ(Format("{0} {0:level|levels}", count), text);
  }
  // The last digit chooses the word, except that 11 to 14 take the third one; -3 is treated like
  // 3.
  const std::pair<int, const char*> russian[] = {
      {1, "уровень"}, {21, "уровень"}, {101, "уровень"}, {11, "уровней"}, {2, "уровня"},  {4, "уровня"},
      {22, "уровня"}, {12, "уровней"}, {14, "уровней"},  {5, "уровней"},  {0, "уровней"}, {-3, "уровня"},
  };
  for (const auto& [count, word] : russian) {
    EXPECT_EQ(Format("{0:уровень|уровня|уровней}", count), word) << count;
  }
}

TEST(Format, FillsPatternsAndLeavesBadItemsAlone) {
  const std::pair<const char*, const char*> cases[] = {
      {"{0:00}:{1}{0}", "05:{0}5"},
      {"{{{0}}}", "{5}"},
      {"[{0,3}|{0,-3}]", "[  5|5  ]"},
      {"{2} {x} {} {-1} {0", "{2} {x} {} {-1} {0"},
      {"} { {0}", "} { 5"},
      {"{0,2000000000}", "{0,2000000000}"},
  };
  // The second argument is itself "{0}" and must come out as it is, because inserted text is not
  // expanded again.
  for (const auto& [pattern, text] : cases) {
    EXPECT_EQ(Format(pattern, 5, "{0}"), text);
  }
  EXPECT_EQ(Join(std::vector<bool>{true, false}, "|"), "True|False");
}

TEST(EnumNames, FollowTheDeclaration) {
  EXPECT_EQ(EnumName(Fruit::Apple), "Apple");
  // Two names share the value 1, and the one declared first is written.
  EXPECT_EQ(EnumName(Fruit::Favourite), "Pear");
  EXPECT_EQ(EnumName(Fruit{7}), "7");
  EXPECT_EQ(ParseEnum<Fruit>("Plum"), Fruit{1025});
  EXPECT_EQ(ParseEnum<Fruit>("Favourite"), Fruit::Pear);
  EXPECT_EQ(ParseEnum<Fruit>("plum"), std::nullopt);
  EXPECT_EQ(ParseEnum<Fruit>("plum", true), Fruit::Plum);
  EXPECT_FALSE(IsEnumMember(Fruit{7}));
  EXPECT_THAT(EnumValues<Basket::Size>(), ElementsAre(Basket::Size::Small, Basket::Size::Large));
}

TEST(Rounding, TakesHalvesToEvenAndStaysInRange) {
  const std::pair<double, int> cases[] = {{0.5, 0},  {1.5, 2},          {2.5, 2}, {-2.5, -2},
                                          {2.51, 3}, {1e20, INT32_MAX}, {NAN, 0}};
  for (const auto& [value, rounded] : cases) {
    EXPECT_EQ(RoundToInt(value), rounded) << value;
  }
}

}  // namespace
}  // namespace lh
