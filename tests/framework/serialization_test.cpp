/*
 * Pins down the JSON shapes of the saved lists, dictionaries and grids, and what reading does with
 * data that does not fit. Values are written to text and compared exactly, or read over an
 * existing object to see what is replaced.
 */
#include "framework/serialization.h"

#include <gmock/gmock.h>

namespace lh {
namespace {

using testing::ElementsAre;
using testing::Pair;

enum class Fruit { Apple = 3, Pear = 7 };

TEST(Serialization, ListsKeepTheirShapes) {
  const std::string rows = R"({"target":[{"target":[1,2]},{"target":[3]}]})";
  EXPECT_EQ(ToJsonText(FromJsonText<ListIntArray>(rows)), rows);
  EXPECT_EQ(ToJsonText(JsonTemplate<std::string>{{"a"}}), R"({"values":["a"]})");
}

TEST(Serialization, DictionariesAreWrittenAsTwoListsInTheirOwnOrder) {
  Serialization<Fruit, int> basket;
  EXPECT_EQ(ToJsonText(basket), R"({"keys":[],"values":[]})");
  basket.target = {{Fruit::Pear, 1}, {Fruit::Apple, 2}};
  // Enums are written as their numbers, and Pear stays first although 7 is greater than 3: the
  // order is that of insertion.
  EXPECT_EQ(ToJsonText(basket), R"({"keys":[7,3],"values":[1,2]})");
  EXPECT_EQ(ToJsonText(SerializableDictionary<std::string, bool>{{"z", true}}), R"({"keys":["z"],"values":[true]})");
}

TEST(Serialization, ReadingReplacesADictionaryWithTheWholePairs) {
  SerializableDictionary<int, int> table = {{9, 9}};
  ReadJsonText(R"({"keys":[1,2,3],"values":[10,20]})", table);
  // Key 3 has no value and is dropped, and the old pair 9 is gone.
  EXPECT_THAT(table.Keys(), ElementsAre(1, 2));

  Serialization<int, int> repeated;
  EXPECT_THROW(ReadJsonText(R"({"keys":[1,1,2],"values":[10,20,30]})", repeated), JsonError);
  // The pair before the repeated key stays in place when the read throws; key 2 is not reached.
  EXPECT_THAT(*repeated.target.begin(), Pair(1, 10));
  EXPECT_EQ(repeated.target.size(), 1u);
}

TEST(Serialization, AGridIsStoredRowByRow) {
  SerializationArray<int> grid(2, 3);
  grid.target(1, 0) = 5;
  // Cell (1, 0) lies at 1 * 3 + 0 = 3, the fourth value.
  EXPECT_EQ(ToJsonText(grid), R"({"row":2,"col":3,"values":[0,0,0,5,0,0]})");

  ReadJsonText(R"({"row":2,"col":2,"values":[1,2,3,4]})", grid);
  // The stored width counts here, not the grid's: 1 * 2 + 0 = 2, the third value.
  EXPECT_EQ(grid.target(1, 0), 3);
  EXPECT_EQ(grid.target(1, 2), 0);
}

TEST(Serialization, AStoredGridMustFit) {
  SerializationArray<int> grid(2, 2);
  // One row too many, one value too few, and a size whose product, 2^32, would wrap to 0 in 32
  // bits and so match the empty list.
  for (const char* text : {R"({"row":3,"col":1,"values":[1,2,3]})", R"({"row":2,"col":2,"values":[1,2,3]})",
                           R"({"row":65536,"col":65536,"values":[]})"}) {
    EXPECT_THROW(ReadJsonText(text, grid), JsonError) << text;
  }
  EXPECT_NO_THROW(ReadJsonText(R"({"row":-1,"col":9,"values":[]})", grid));
}

}  // namespace
}  // namespace lh
