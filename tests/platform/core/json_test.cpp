/*
 * Maps JSON to C++ records and back, and tests the parser and writer underneath. Records list
 * their fields through macros or a DescribeJson method, and that one description serves both
 * directions. Reading starts from a record's default values and overwrites what the text supplies,
 * while a value that does not fit throws an error naming its place.
 */
#include "platform/core/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/date_time.h"
#include "platform/core/math.h"
#include "platform/core/ordered_map.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Shade { Pale, Deep = 7 };

struct Lamp {
  std::string id = "none";
  float glow = 0.1f;
  // Left out of the field list on purpose of the tests: it is neither written nor read, even when
  // the text contains it.
  bool lit = false;
  LH_JSON_FIELDS(id, glow);
};

struct Chandelier : Lamp {
  Shade shade = Shade::Pale;
  int64_t bought = 0;
  Vec2 place{0, 0};
  Color tint;
  std::array<int, 2> arms{-1, -1};
  std::vector<bool> bulbs{true};
  std::vector<std::shared_ptr<Lamp>> spares;
  OrderedMap<Shade, std::string> labels;
  std::optional<DateTime> cleaned;
  // The base record's fields come first, followed by these in the order given, which is also their
  // order in the output.
  LH_JSON_FIELDS_AFTER(Lamp, shade, bought, place, tint, arms, bulbs, spares, labels, cleaned);
};

/// Keeps a text in memory, and its length in the file.
class Rope {
 public:
  // Runs before writing, so the length is worked out afresh from the text each time.
  void OnBeforeSerialize() { m_length = static_cast<int>(knots.size()); }
  // Runs once the fields have been read and rebuilds the text from the length alone: 3 becomes
  // "ooo".
  void OnAfterDeserialize() { knots.assign(m_length, 'o'); }
  void DescribeJson(JsonFields& fields) { fields.Add("length", m_length); }

  std::string knots;

 private:
  int m_length = 0;
};

// A null record pointer is written as a default record, which here holds another null pointer, so
// writing one never reaches an end by itself.
struct Chain {
  std::shared_ptr<Chain> next;
  LH_JSON_FIELDS(next);
};

#define LH_TEN(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9
#define LH_SEVENTY LH_TEN(a), LH_TEN(b), LH_TEN(c), LH_TEN(d), LH_TEN(e), LH_TEN(f), LH_TEN(g)
// The extra step makes the preprocessor expand LH_SEVENTY into seventy names first; passed
// directly, it would count as a single argument.
#define LH_EXPANDED_FIELDS(...) LH_JSON_FIELDS(__VA_ARGS__)

struct Wide {
  int LH_SEVENTY;
  LH_EXPANDED_FIELDS(LH_SEVENTY);
};

TEST(JsonRecord, ReadsAndWritesEveryKindOfFieldInOrder) {
  // Built so that writing must reproduce it exactly: the label keys are not in numeric order,
  // "bought" is too large for a double to hold exactly, and 0.3 must not turn into the longer
  // digits of a widened float.
  const std::string text =
      R"({"id":"a\"\n家","glow":0.3,"shade":7,"bought":639048636000000001,"place":{"x":1.0,"y":-2.5},)"
      R"("tint":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},"arms":[3,4],"bulbs":[false,true],"spares":[{"id":"b","glow":2.0}],)"
      R"("labels":{"7":"deep","0":"pale"},"cleaned":"2026-01-31T09:00:00.25Z"})";
  const auto read = FromJsonText<Chandelier>(text);
  EXPECT_EQ(read.id, "a\"\n家");
  EXPECT_EQ(read.bought, 639048636000000001);
  EXPECT_EQ(read.place, Vec2(1, -2.5f));
  EXPECT_EQ(read.labels.At(Shade::Deep), "deep");
  EXPECT_EQ(ToJsonText(read), text);
}

TEST(JsonRecord, KeepsDefaultsForWhatTheTextLacks) {
  // A null or absent value keeps the default, an unknown member is ignored, and a short array
  // replaces only its leading elements.
  const auto read = FromJsonText<Chandelier>(R"({"id":null,"lit":true,"other":[{}],"arms":[5],"spares":[null,{}]})");
  EXPECT_EQ(read.id, "none");
  EXPECT_FALSE(read.lit);
  EXPECT_THAT(read.arms, ElementsAre(5, -1));
  EXPECT_THAT(read.bulbs, ElementsAre(true));
  EXPECT_EQ(read.spares[0], nullptr);
  // The null pointer was read as null, yet it is written as a record with default values, so this
  // round trip does not preserve it.
  EXPECT_EQ(ToJsonText(read.spares), R"([{"id":"none","glow":0.1},{"id":"none","glow":0.1}])");
  EXPECT_THAT(FromJsonText<Chandelier>(R"({"arms":[1,2,3]})").arms, ElementsAre(1, 2));
}

TEST(JsonRecord, CallsHooksOfNestedRecords) {
  auto ropes = FromJsonText<std::vector<Rope>>(R"([{"length":3}])");
  EXPECT_EQ(ropes[0].knots, "ooo");
  // Changes only the text; the 4 in the output shows that the hook runs for records inside a
  // vector too.
  ropes[0].knots += "o";
  EXPECT_EQ(ToJsonText(ropes), R"([{"length":4}])");
}

TEST(JsonRecord, TakesSeventyFields) {
  const auto wide = FromJsonText<Wide>(R"({"a0":1,"g9":70})");
  EXPECT_EQ(wide.g9, 70);
  EXPECT_THAT(ToJsonText(wide), testing::EndsWith(R"("g8":0,"g9":70})"));
}

TEST(JsonRecord, SaysWhereAValueDoesNotFit) {
  // The message lists the path from the outside in, with array positions counted from zero.
  // 2147483648 and 9223372036854775808 are each one above the largest value of their signed type.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"spares":[{},{"glow":"dim"}]})", "spares: 1: glow: expected a number"},
      {R"({"arms":[2147483648]})", "arms: 0: the number is out of range"},
      {R"({"bought":9223372036854775808})", "bought: the number is out of range"},
      {R"({"glow":1e60})", "glow: the number is out of range"},
      {R"({"bulbs":{}})", "bulbs: expected an array"},
      {"[]", "expected an object"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { FromJsonText<Chandelier>(text); }, ThrowsMessage<JsonError>(HasSubstr(message)));
  }
}

TEST(JsonDocument, RefusesMalformedAndEndlessInput) {
  for (const char* text : {"", "{", "[1,]", "{} x", "{a:1}", "\"\xFF\"", "nul"}) {
    EXPECT_EQ(TryParseJson(text).has_value(), false) << text;
  }
  EXPECT_THAT([] { ParseJson("{\n\n?"); }, ThrowsMessage<JsonError>(HasSubstr("line 3")));
  // Depth is limited, so endless nesting ends in an error and not in an exhausted stack. The limit
  // itself is allowed, as the last check shows.
  EXPECT_THROW(ParseJson(std::string(100'000, '[')), JsonError);
  EXPECT_THROW(ToJsonText(Chain()), JsonError);
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_EQ(WriteJson(ParseJson(deepest)), deepest);
}

TEST(JsonDocument, WritesWhatCanBeReadBackExactly) {
  const std::string text = R"({"z":[0.99,1.1e-07,0.30000000000000004,123456.789e0],"a":18446744073709551615})";
  // The three bytes in front are a UTF-8 byte order mark, which is skipped. Numbers come back with
  // the digits needed to restore them, so the redundant "e0" disappears, and the largest unsigned
  // 64-bit integer survives unrounded.
  EXPECT_EQ(WriteJson(ParseJson("\xEF\xBB\xBF" + text)),
            R"({"z":[0.99,1.1e-07,0.30000000000000004,123456.789],"a":18446744073709551615})");
  EXPECT_EQ(ParseJson("0.30000000000000004").as_double(), 0.1 + 0.2);
  // JSON has no NaN, so null is written. The control character is escaped, and the byte that is
  // not valid UTF-8 becomes the replacement character.
  EXPECT_EQ(WriteJson(JsonArray{NAN, "\x01\xFF"}), "[null,\"\\u0001\uFFFD\"]");
}

TEST(JsonDocument, ConvertsMembersOrFallsBack) {
  const Json json = ParseJson(R"({"text":"12","half":2.5,"flag":true,"list":[],"nothing":null})");
  EXPECT_EQ(MemberOr(json, "text", 0), 12);
  // The fraction is dropped, so 2.5 gives 2.
  EXPECT_EQ(MemberOr(json, "half", 0), 2);
  EXPECT_EQ(MemberOr<std::string>(json, "flag"), "True");
  // An array, a null and an absent member all give the fallback.
  for (const char* key : {"list", "nothing", "absent"}) {
    EXPECT_EQ(MemberOr(json, key, -1), -1) << key;
  }
}

}  // namespace
}  // namespace lh
