/*
 * Checks the player's items from credit to use, expiry, storage and reporting. The manager keeps
 * counted, timed and temporary items in memory and writes them as one record to the store, at once
 * for a credit and with a delay for a use. Its Update does the delayed saving and sweeps out ended
 * items, so tests move time and call it themselves. What was really saved is seen through the
 * store or through a second manager, not through the manager under test.
 */
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/player_data_test.h"
#include "shell/time/timer.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr GameItem kBomb = GameItem::ItemPreGame_Bomb;
constexpr GameItem kHammer = GameItem::ItemInGame_Hammer;

class InventoryTest : public PlayerDataTest {
 protected:
  // Goes in whole steps of the longest delta, so it can overshoot by less than one step. The wall
  // clock, by which items end, is moved separately by the test.
  void Pass(float seconds) {
    for (float passed = 0; passed < seconds; passed += Time::kLongestDelta) {
      Time::Advance(Time::kLongestDelta);
      Timer::Advance(Time::kLongestDelta);
      m_items.Update();
    }
  }

  // Reads the store and not m_items, so a change that is still waiting to be saved doesn't show.
  static std::string StoredForCloud() { return GameUserItemManager::ConvertToCloudData(DB::GetString("UserItemData")); }

  GameUserItemManager m_items;
};

TEST_F(InventoryTest, AUseTakesTemporaryThenSoonestEndingThenCountedItems) {
  m_items.AddItem(kBomb, 3, 0, "Gift");
  m_items.AddItem(kBomb, 1, 60, "Gift");
  m_items.AddItem(kBomb, 1, 30, "Gift");
  m_items.AddTemporaryItem(kBomb, 1);
  // The three counted and two timed items make 5; the temporary one is left out, although it can
  // be used.
  EXPECT_EQ(m_items.GetItemCount(kBomb), 5);
  EXPECT_EQ(m_items.GetTotalItemCount(), 3);
  // Two are refused although the counted entry holds three: the temporary entry is next in line
  // and holds one.
  EXPECT_FALSE(m_items.UseItem(kBomb, 2, "Level"));

  std::vector<std::pair<UserItemType, double>> taken;
  while (const auto entry = m_items.GetItem(kBomb)) {
    taken.emplace_back(entry->Type, entry->LeftTime().TotalMinutes());
    // Using up the whole entry brings the next one to the front. The assertion also ends the loop
    // if a use is refused, as the same entry would otherwise come back forever.
    ASSERT_TRUE(m_items.UseItem(kBomb, entry->Count, "Level"));
  }
  EXPECT_THAT(taken, ElementsAre(std::pair(UserItemType::FreeBox, 0), std::pair(UserItemType::Time, 30),
                                 std::pair(UserItemType::Time, 60), std::pair(UserItemType::Normal, 0)));
}

// A credit lands in the frame that marks its reward paid, however soon after the last save it comes; a use waits.
TEST_F(InventoryTest, ACreditIsStoredAtOnceAndAUseWaitsForASecondUnlessFlushed) {
  m_items.AddItem(kHammer, 1, 0, "Gift");
  m_items.AddItem(kHammer, 1, 0, "Gift");
  const std::string first = StoredForCloud();
  EXPECT_EQ(first, R"({"n":[{"t1":3,"t2":0,"c":2,"e":0}],"t":[],"b":[]})");

  m_items.UseItem(kHammer, 2, "Level");
  // Less than a second has passed since the last save, so this update must not write the use.
  m_items.Update();
  EXPECT_EQ(StoredForCloud(), first);
  m_items.Flush();
  // An entry that is used up stays in the record with a count of 0.
  const std::string used = R"({"n":[{"t1":3,"t2":0,"c":0,"e":0}],"t":[],"b":[]})";
  EXPECT_EQ(StoredForCloud(), used);

  m_items.AddBackGround(7, "Gift");
  EXPECT_EQ(StoredForCloud(), R"({"n":[{"t1":3,"t2":0,"c":0,"e":0}],"t":[],"b":[7]})");
}

TEST_F(InventoryTest, AnEndedItemLastsUntilTheNextSweep) {
  size_t ended = 0;
  m_items.OnItemTimeOut.Add([&](const GameUserItems& entries) { ended += entries.size(); });
  m_items.AddItem(kBomb, 2, 1, "Gift");
  m_items.AddItem(kBomb, 1, 60, "Gift");
  WallClock::Advance(TimeSpan::FromMinutes(2));

  // The short item ended on the wall clock, but no sweep has come after 58 seconds, so 2 + 1 are
  // still counted. Four more seconds bring the sweep.
  Pass(58);
  EXPECT_EQ(m_items.GetItemCount(kBomb), 3);
  Pass(4);
  // Counts entries and not items: the ended entry held two.
  EXPECT_EQ(ended, 1u);
  // A new manager starts from the store, so this shows that the sweep was saved.
  EXPECT_EQ(GameUserItemManager().GetItemCount(kBomb), 1);
}

TEST_F(InventoryTest, SurvivesTheWayThroughTheCloud) {
  m_items.AddItem(kBomb, 2, 45, "Gift");
  m_items.AddBackGround(7, "Gift");
  m_items.Save();
  const std::string cloud = StoredForCloud();
  m_items.ClearUserItem();

  m_items.ReloadItemData(GameUserItemManager::ConverToClientData(cloud));
  // An empty cloud text leaves the restored items as they are, and so does the broken text below,
  // which throws to the caller.
  m_items.ReloadItemData(GameUserItemManager::ConverToClientData(""));
  EXPECT_THROW(m_items.ReloadItemData("{"), JsonError);

  EXPECT_EQ(m_items.GetItem(kBomb)->LeftTime(), TimeSpan::FromMinutes(45));
  EXPECT_THAT(m_items.GetBackGroundList(), ElementsAre(7));
}

TEST_F(InventoryTest, ReadsEntriesWithoutAnEndTimeAndNeverSweepsThem) {
  // Loading has to pass over the null entry and accept the one without an end time.
  DB::SetString("UserItemData", R"({"m_timerItems":[null,{"Item":1,"Count":2,"Type":1}]})");
  m_items.ReloadItemData();
  Pass(62);
  EXPECT_EQ(m_items.GetItemCount(kBomb), 2);
}

TEST_F(InventoryTest, AnUnreadableRecordIsSetAside) {
  App::developMode = true;
  // The counted items are readable and the timed ones are not. The record is refused as a whole,
  // so the two readable items don't appear either.
  const std::string rubbish = R"({"m_normalItems":[{"Item":1,"Count":2}],"m_timerItems":7})";
  DB::SetString("UserItemData", rubbish);

  m_items.ReloadItemData();
  // Longer than the delay between saves, so an empty record written over the key would show below.
  Pass(2);

  EXPECT_THAT(TakeErrors(), SizeIs(1));
  EXPECT_EQ(m_items.GetTotalItemCount(), 0);
  EXPECT_FALSE(DB::HasKey("UserItemData"));
  EXPECT_EQ(DB::GetString(GameUserItemManager::kUnreadableStoreKey), rubbish);
}

TEST_F(InventoryTest, TheSecondBoosterTakenIntoALevelScores) {
  m_items.AddItem(kBomb, 2, 0, "Gift");
  m_items.UseItem(kBomb, 1, "PreGame");
  EXPECT_EQ(DB::GetInt("HighValueUserScore"), 0);
  m_items.UseItem(kBomb, 1, "PreGame");
  EXPECT_GT(DB::GetInt("HighValueUserScore"), 0);
}

TEST_F(InventoryTest, ReportsAllButTemporaryItems) {
  m_items.AddTemporaryItem(kHammer, 1);
  // A temporary item is used like any other, but neither its arrival nor its use is reported.
  EXPECT_TRUE(m_items.UseItem(kHammer, 1, "Level"));
  EXPECT_THAT(TakeReports("design"), IsEmpty());

  m_items.AddItem(kHammer, 2, 0, "Shop");
  EXPECT_THAT(TakeReports("design"), ElementsAre("Item Source 2 ItemInGame_Hammer 3", "Resources:Get:TotalItem 2",
                                                 "Item:Normal:Get:ItemInGame_Hammer 2", "Resources:Get:Item:Shop 2"));

  // The type chooses the names: Time gives TimeLimit where a counted item has Normal. An empty
  // source is reported as "Empty".
  GameUserItemManager::LogUseItemEvent(kHammer, 1, "", UserItemType::Time);
  EXPECT_THAT(TakeReports("design"),
              ElementsAre("Item Sink 1 ItemInGame_Hammer 3", "Resources:Cost:TotalTimeLimitItem 1",
                          "Item:TimeLimit:Cost:ItemInGame_Hammer 1", "Resources:Cost:TimeLimitItem:Empty 1"));

  m_items.AddBackGround(7, "");
  EXPECT_THAT(TakeReports("design"), ElementsAre("BackGround Source 1 BackGround 7", "Resources:Get:BackGround 1",
                                                 "Item:Normal:Get:BackGround7 1", "Resources:Get:Item:Empty 1"));
  // The app service is read for the first time here, so all its reports since the start of the
  // test come back together.
  EXPECT_THAT(TakeReports("app"), ElementsAre("earn_virtual_currency Item3 2", "spend_virtual_currency Item3 1",
                                              "earn_virtual_currency BackGround7"));
}

}  // namespace
}  // namespace lh
