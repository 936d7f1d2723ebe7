/*
 * Checks the typed layer over the key-value store, which writes numbers and lists as text under
 * one key and splits that text again on reading. For keys registered with
 * InitCoreResourcesSyncField, a write also records how the value changed under a second key that
 * ends in _Change. Registration has to come before the writes that are to be counted.
 */
#include "shell/data/db.h"

#include "support/engine_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using DBTest = EngineTest;

TEST_F(DBTest, StoresLongsAndListsAsText) {
  DB::SetLong("long", -9'000'000'000);
  DB::SetIntArray("ints", {3, 0, -2});
  DB::SetBoolArray("bools", {true, false});
  DB::SetVector3("vector", {1, 2.5f, 0});
  DB::SetStringArray("lines", {"a", "", "b"});
  DB::SetStringArray("words", ',', {"a", "b"});

  EXPECT_EQ(DB::GetString("long"), "-9000000000");
  EXPECT_EQ(DB::GetString("ints"), "3|0|-2");
  EXPECT_EQ(DB::GetString("bools"), "True|False");
  EXPECT_EQ(DB::GetString("vector"), "1|2.5|0");
  EXPECT_EQ(DB::GetString("lines"), "a\n\nb");

  EXPECT_EQ(DB::GetLong("long"), -9'000'000'000);
  EXPECT_THAT(DB::GetIntArray("ints"), ElementsAre(3, 0, -2));
  EXPECT_THAT(DB::GetBoolArray("bools"), ElementsAre(true, false));
  EXPECT_EQ(DB::GetVector3("vector"), Vec3(1, 2.5f, 0));
  EXPECT_THAT(DB::GetStringArray("lines"), ElementsAre("a", "", "b"));
  EXPECT_THAT(DB::GetStringArray("words", ','), ElementsAre("a", "b"));
}

TEST_F(DBTest, DefaultsFillAbsentListsAndOnlyIntListsArePadded) {
  // A count of 0 still yields one entry when a default is given.
  EXPECT_THAT(DB::GetIntArray("absent", 7, 0), ElementsAre(7));
  EXPECT_THAT(DB::GetFloatArray("absent", 0.5f, 2), ElementsAre(0.5f, 0.5f));
  EXPECT_THAT(DB::GetStringArray("absent", "x", 2), ElementsAre("x", "x"));
  EXPECT_THAT(DB::GetStringArray("absent"), IsEmpty());

  DB::SetString("short", "1|2");
  DB::SetString("bools", "false");
  // The padding is 0, not the default 7, and a count below the stored length cuts nothing off.
  EXPECT_THAT(DB::GetIntArray("short", 7, 4), ElementsAre(1, 2, 0, 0));
  EXPECT_THAT(DB::GetIntArray("short", 7, 1), ElementsAre(1, 2));
  EXPECT_THAT(DB::GetBoolArray("bools", true, 3), ElementsAre(false));
  // Two numbers make no vector, so zeros come back; "1|2" is no long either, so the default 5
  // does.
  EXPECT_EQ(DB::GetVector3("short"), Vec3(0));
  EXPECT_EQ(DB::GetLong("short", 5), 5);
}

TEST_F(DBTest, AnEmptyListIsRefusedButAnEmptyTextIsAnEntry) {
  EXPECT_TRUE(DB::SetIntArray("ints", {1}));
  EXPECT_FALSE(DB::SetIntArray("ints", {}));
  EXPECT_THAT(DB::GetIntArray("ints"), ElementsAre(1));

  EXPECT_TRUE(DB::SetStringArray("empty", {""}));
  EXPECT_THAT(DB::GetStringArray("empty"), ElementsAre(""));
  // The same empty text is one entry when read as strings and none when read as ints.
  EXPECT_THAT(DB::GetIntArray("empty"), IsEmpty());
}

TEST_F(DBTest, SumsUpTheChangesOfCoreResourcesOnly) {
  // Written before registration, so 100 is the starting point and not a change. The loop then adds
  // 150 - 100 = 50 and 120 - 150 = -30, which makes 20. The long and the float are absent at
  // first, start from 0 and end at 120.
  DB::SetInt("UserCoin", 100);
  DB::InitCoreResourcesSyncField({"UserCoin", "long", "float"});
  for (const int value : {150, 120}) {
    DB::SetInt("UserCoin", value);
    DB::SetLong("long", value);
    DB::SetFloat("float", static_cast<float>(value));
    DB::SetInt("TaxCoin", value);
  }
  EXPECT_EQ(DB::GetLong("long_Change"), 120);
  EXPECT_EQ(DB::GetFloat("float_Change"), 120);
  EXPECT_FALSE(DB::HasKey("TaxCoin_Change"));

  // Deleting the value leaves its recorded change in place.
  DB::DeleteKey("UserCoin");
  EXPECT_EQ(DB::GetInt("UserCoin_Change"), 20);

  // Clearing touches registered keys only, so this entry, written by hand for an unregistered key,
  // survives.
  DB::SetInt("TaxCoin_Change", 1);
  DB::ClearCoreResourceChange("TaxCoin");
  DB::ClearCoreResourceChange("UserCoin");
  EXPECT_TRUE(DB::HasKey("TaxCoin_Change"));
  EXPECT_FALSE(DB::HasKey("UserCoin_Change"));
}

TEST_F(DBTest, SumsUpTheChangesOfAListThatShrinksAndGrows) {
  DB::InitCoreResourcesSyncField({"list"});
  DB::SetIntArray("list", {5, 5});
  EXPECT_FALSE(DB::HasKey("list_Change"));

  DB::SetIntArray("list", {7});
  // An entry that the new list lacks counts as 0: 7 - 5 = 2 and 0 - 5 = -5.
  EXPECT_THAT(DB::GetIntArray("list_Change"), ElementsAre(2, -5));
  DB::SetIntArray("list", {8, 4, 1});
  EXPECT_THAT(DB::GetIntArray("list_Change"), ElementsAre(3, 4, 1));
}

}  // namespace
}  // namespace lh
