/*
 * Runs the two merges between a player's local save and a cloud record, and checks what either
 * side holds afterwards. Down takes the record given to UseRecord into LocalUser, the store and
 * the managers; Up goes the other way and changes the record. A typical turn sets the local state,
 * hands over a new record, merges, and then reads the store or CloudTexts and the logged errors.
 * Local state outlives a turn, so a loop has to set again whatever its next turn relies on.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud/cloud_game_user.h"
#include "cloud/cloud_sync_manager.h"
#include "cloud/filter_word.h"
#include "cloud/lumenhall_sync_adapter.h"
#include "cloud/rest/cloud_json.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "framework/records/chapter_data.h"
#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "platform/core/json.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/player_data_test.h"
#include "shop/ads/ads_adapter.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// Chapters 1 to 3 hold rooms 1-3, 4-5 and 6, so there are two room groups; every room has three pieces. 250 stages
/// are released. The player has merged once since the install, and the login's record is `m_record`.
class SyncMergeTest : public PlayerDataTest {
 protected:
  // The order matters: the catalogue, the released stages and the ads adapter are in place before
  // the rooms are loaded and the sync adapter is built. m_adapter being an optional allows this,
  // as a plain member would be built before this body runs.
  SyncMergeTest() {
    LoadCatalogue();
    GlobalVars::CurrentStageToRoomConfig = {.MaxStageCount = 250, .MaxChapterID = 3, .MaxRoomOrder = 1};
    GlobalVars::Ads = std::make_shared<AdsAdapter>();
    UserChapterManager::Instance->LoadUserRoomsData();
    m_adapter.emplace();
    CloudSyncManager::Instance->SetSyncLocalObject(m_user);
    CloudLoginManager::Instance->CurrentUser = m_record;
    // With this flag at 1 a merge counts as a later one and keeps the local balances; the tests of
    // a first merge delete the key.
    DB::SetInt("CloudSync_FirstInstall", 1);
  }

  static void LoadCatalogue() {
    ChapterSetting chapters;
    RoomSetting rooms;
    const std::vector<std::vector<int>> chapterRooms = {{1, 2, 3}, {4, 5}, {6}};
    for (size_t chapter = 0; chapter < chapterRooms.size(); ++chapter) {
      auto record = std::make_shared<ChapterData>();
      record->id = static_cast<int>(chapter) + 1;
      for (const int id : chapterRooms[chapter]) {
        record->roomsId.list.push_back({id});
        auto room = std::make_shared<RoomData>();
        room->id = id;
        for (int piece = 1; piece <= 3; ++piece) {
          auto furniture = std::make_shared<FurnitureData>();
          furniture->id = piece;
          furniture->iconDatas = {{.id = 1, .view = {}, .condition = {}}};
          room->furnitures.push_back(furniture);
        }
        rooms.rooms.push_back(room);
      }
      chapters.chapters.push_back(record);
    }
    ChapterManager::LoadRoomSettingData(chapters, rooms);
  }

  /// A new login record that holds these keys, as the last merge from the cloud left it.
  void UseRecord(const JsonObject& keys) {
    m_record = std::make_shared<CloudGameUser>();
    for (const auto& [key, value] : keys) {
      m_record->SetJson(std::string(key), value);
    }
    // The login and the sync manager get the very object that m_record names, because CloudTexts
    // reads the result of Up from m_record.
    CloudLoginManager::Instance->CurrentUser = m_record;
    CloudSyncManager::Instance->SetSyncServerObject(m_record);
  }
  /// The texts of the keys, joined by ",".
  std::string CloudTexts(const JsonObject& keys) const {
    // Only the names of the keys are used, so a caller may pass null as the value. A key that the
    // record lacks gives "<absent>", which keeps it apart from an empty text.
    std::string texts;
    for (const auto& [key, value] : keys) {
      const Json* held = m_record->Find(std::string(key));
      texts += (texts.empty() ? "" : ",") + (held ? CloudTextForm(*held) : std::string("<absent>"));
    }
    return texts;
  }

  static void Down() { CloudSyncManager::Instance->SyncDataToClient(); }
  static void Up() { CloudSyncManager::Instance->SyncDataToCloud(); }

  /// A stored room with that many pieces built.
  static std::string Built(int pieces) {
    // Pieces count from 1, as in the catalogue, so Built(2) holds pieces 1 and 2. This is the
    // local form; in the cloud's form piece 1 reads {"id":1,"t":1,"l":[1]}.
    std::string text = R"({"roomId":1,"furnitures":[)";
    for (int piece = 1; piece <= pieces; ++piece) {
      text += (piece > 1 ? "," : "") + std::string(R"({"furnitureId":)") + std::to_string(piece) +
              R"(,"currentObjId":1,"unlockObjIds":[{"unlock":true}]})";
    }
    return text + "]}";
  }

  // The flags fill the levels from the first one up and the others keep their default, so {1, 3}
  // reads 1,3,0,0 and so on in the cloud's form.
  static std::string Pass(int id, int level, int exp, bool paid, std::vector<int> flags) {
    BattlePassData pass;
    pass.id = id;
    pass.level = level;
    pass.exp = exp;
    pass.paid = paid;
    for (size_t i = 0; i < flags.size(); ++i) {
      pass.getRewards[i] = static_cast<BattlePassData::RewardFlow>(flags[i]);
    }
    return ToJsonText(pass);
  }

  LocalUser& m_user = LocalUser::Current();
  std::shared_ptr<CloudGameUser> m_record = std::make_shared<CloudGameUser>();
  std::optional<LumenhallSyncAdapter> m_adapter;
};

std::string Inventory(int count) {
  UserItemData items;
  items.m_normalItems.push_back(std::make_shared<GameUserItem>(GameUserItem{.Item = GameItem(1), .Count = count}));
  return ToJsonText(items);
}

/// One key of the save: how each side holds it, and what it is after each merge.
struct MergeCase {
  const char* what;
  /// The cloud's keys before either merge; with none, `key` is absent.
  std::string key;
  JsonObject cloud;
  // Runs once per case, before both merges, so the merge to the cloud must leave the local value
  // alone for the merge from the cloud to find it.
  std::function<void()> local;
  /// After the merge from the cloud, read by `read`.
  std::string down;
  std::function<std::string()> read;
  /// The text of the cloud's keys after the merge to the cloud, which runs on its own and first.
  std::string up;
};

JsonObject Cloud(const std::string& key, const Json& value) {
  JsonObject cloud;
  cloud[key] = value;
  return cloud;
}

std::function<void()> Store(std::string key, std::string value) {
  return [=] { DB::SetString(key, value); };
}
std::function<void()> StoreInt(std::string key, int value) {
  return [=] { DB::SetInt(key, value); };
}
// Reads the store and not LocalUser, so a merged value that was never saved fails the case.
std::function<std::string()> Stored(std::string key) {
  return [=] { return DB::GetString(key); };
}
std::function<std::string()> StoredInt(std::string key) {
  return [=] { return std::to_string(DB::GetInt(key)); };
}

TEST_F(SyncMergeTest, EachKeyMergesByItsRuleInBothDirections) {
  LocalUser& user = m_user;
  const auto field = [&user](int LocalUser::*member, int value) {
    return [&user, member, value] { user.*member = value; };
  };
  const auto name = [&user](std::string value) { return [&user, value] { user.SetNickName(value); }; };
  const auto room = [&user](int chapter, int order) {
    return [&user, chapter, order] { user.SetAvailableChapterRoomOrder(chapter, order); };
  };
  const auto roomText = [] { return StoredInt("AvailableChapter")() + "," + StoredInt("AvailableRoom")(); };
  // Chapter and order are merged as one position, chapter first: 2,1 is further than 1,3 though
  // its order is lower. Chapter 2 has two rooms, so the cloud's 2,9 comes down as 2,2, while 2,3
  // against a local 2,1 comes down as 3,1, the place after chapter 2's last room. The record keeps
  // 2,9 and 2,3 as they were.
  const auto cloudRoom = [](int chapter, int order) {
    return JsonObject{{"AvailableChapter", chapter}, {"AvailableRoom", order}};
  };
  const auto adsRemovedHere = [](bool removed) { return [removed] { GlobalVars::Ads->SetHasBuyRemoveAds(removed); }; };
  // The first digit is the flag in memory, the second the stored one, whose key is RemoveAD where
  // the cloud's is RemoveADS. Removal on one side is enough for both sides to end up with 1.
  const auto adsRemoved = [] {
    return std::to_string(GlobalVars::Ads->HasBuyRemoveAds()) + "," + StoredInt("RemoveAD")();
  };
  const auto builtInRoom1 = [] {
    const std::shared_ptr<UserRoom> room = UserChapterManager::Instance->GetUserRoom(1);
    return std::to_string(room ? room->furnitures.size() : 0);
  };
  // The cloud's text for Chapter1 has three places for rooms, and a room with nothing built is
  // written as id 0 with an empty list. Coming down, twoBuilt beats one local piece and loses to
  // three. Going up, the local rooms replace the text even when they are behind: with one local
  // piece, twoBuilt turns into oneBuilt.
  const std::string twoBuilt = R"({"r":[{"id":1,"builds":[{"id":1,"t":1,"l":[1]},{"id":2,"t":1,"l":[1]}]},)"
                               R"({"id":0,"builds":[]},{"id":0,"builds":[]}]})";
  const std::string oneBuilt = R"({"r":[{"id":1,"builds":[{"id":1,"t":1,"l":[1]}]},)"
                               R"({"id":0,"builds":[]},{"id":0,"builds":[]}]})";
  const std::string threeBuilt = R"({"r":[{"id":1,"builds":[{"id":1,"t":1,"l":[1]},{"id":2,"t":1,"l":[1]},)"
                                 R"({"id":3,"t":1,"l":[1]}]},{"id":0,"builds":[]},{"id":0,"builds":[]}]})";
  const std::string freeClaimed = Pass(7, 2, 10, false, {1, 3});
  // Merged with freeClaimed, the pass becomes paid, since one side is. The claims combine bit by
  // bit, 1 with 2 and 3 with 1 both giving 3, and at the same level 2 the larger experience stays,
  // 30 rather than 10. This needs equal ids: the cloud's pass 6 in a later case is dropped
  // although its level is 9.
  const std::string cloudPaid = R"({"i":7,"p":1,"e":30,"r":[2,1],"l":2})";
  const std::string cloudItems = GameUserItemManager::ConvertToCloudData(Inventory(3));
  const std::string longName(10000, 'n');
  // The listed word is found in "Grimwald" in spite of the capital letter and the letters after
  // it. A refused name, like the 10000 letters above, is no error: the local automatic name stays,
  // and so does the cloud's.
  FilterWord filter;
  filter.LoadDictionary({"grim"});

  // Going up is not the mirror of coming down. The local head, team and tutorial go up even when
  // they are blank or shorter: "1,2" replaces the cloud's "1,2,3", though coming down the longer
  // list wins. An empty local inventory leaves the cloud's items in place, whereas an empty local
  // pass empties the cloud's.
  const std::vector<MergeCase> cases = {
      {"coins after the first merge: local", "UserCoin", Cloud("UserCoin", 12000), field(&LocalUser::Coins, 700), "700",
       StoredInt("UserCoin"), "700"},
      {"gems after the first merge: local", "UserMoney", Cloud("UserMoney", 9), field(&LocalUser::Money, 40), "40",
       StoredInt("UserMoney"), "40"},
      {"story: the larger, the cloud's", "StoryId", Cloud("StoryId", 5), field(&LocalUser::StoryId, 3), "5",
       StoredInt("StoryId"), "5"},
      {"story: the larger, local; 5 is \"5\"", "StoryId", Cloud("StoryId", "5"), field(&LocalUser::StoryId, 7), "7",
       StoredInt("StoryId"), "7"},
      {"login coin: none in the cloud is 0",
       "GotLoginCoin",
       {},
       field(&LocalUser::GotLoginCoin, 1),
       "1",
       StoredInt("GotLoginCoin"),
       "1"},
      {"stage: the cloud's, capped", "AvailabeStage", Cloud("AvailabeStage", 300), StoreInt("AvailabeStage", 20), "250",
       StoredInt("AvailabeStage"), "300"},
      {"stage: local", "AvailabeStage", Cloud("AvailabeStage", 30), StoreInt("AvailabeStage", 40), "40",
       StoredInt("AvailabeStage"), "40"},
      {"ads removed in the cloud", "RemoveADS", Cloud("RemoveADS", 1), adsRemovedHere(false), "1,1", adsRemoved, "1"},
      {"ads removed here", "RemoveADS", Cloud("RemoveADS", 0), adsRemovedHere(true), "1,1", adsRemoved, "1"},
      {"room: the cloud's is further", "", cloudRoom(2, 1), room(1, 3), "2,1", roomText, "2,1"},
      {"room: the cloud's, cut to its chapter", "", cloudRoom(2, 9), room(1, 2), "2,2", roomText, "2,9"},
      {"room: the cloud's, of the old numbering", "", cloudRoom(2, 3), room(2, 1), "3,1", roomText, "2,3"},
      {"room: local is further", "", cloudRoom(1, 3), room(2, 2), "2,2", roomText, "2,2"},
      {"head: the cloud's when local is blank", "HeadUrl", Cloud("HeadUrl", "a.png"), [&user] { user.SetHeadUrl(" "); },
       "a.png", Stored("HeadUrl"), " "},
      {"head: local", "HeadUrl", Cloud("HeadUrl", "a.png"), [&user] { user.SetHeadUrl("b.png"); }, "b.png",
       Stored("HeadUrl"), "b.png"},
      {"team: the cloud's when local is blank", "TeamId", Cloud("TeamId", 42), [&user] { user.SetTeamId(""); }, "42",
       Stored("TeamId"), ""},
      {"team: local", "TeamId", Cloud("TeamId", "42"), [&user] { user.SetTeamId("7"); }, "7", Stored("TeamId"), "7"},
      {"name: chosen in the cloud beats automatic", "DisplayName", Cloud("DisplayName", "Ann"), name("User001"), "Ann",
       Stored("DisplayName"), "Ann"},
      {"name: chosen here beats an automatic one", "DisplayName", Cloud("DisplayName", "User5"), name("Bob"), "Bob",
       Stored("DisplayName"), "Bob"},
      {"name: the cloud's is too long to type", "DisplayName", Cloud("DisplayName", Json(longName)), name("User001"),
       "User001", Stored("DisplayName"), longName},
      {"name: the cloud's holds a listed word", "DisplayName", Cloud("DisplayName", "Grimwald"), name("User"), "User",
       Stored("DisplayName"), "Grimwald"},
      {"name: the cloud's markup is a name like any", "DisplayName", Cloud("DisplayName", "<b>Ann</b>"), name("User"),
       "<b>Ann</b>", Stored("DisplayName"), "<b>Ann</b>"},
      {"items: the cloud's when local is empty", "UserItemData", Cloud("UserItemData", Json(cloudItems)),
       Store("UserItemData", ""), GameUserItemManager::ConverToClientData(cloudItems), Stored("UserItemData"),
       cloudItems},
      {"items: local", "UserItemData", Cloud("UserItemData", Json(cloudItems)), Store("UserItemData", Inventory(5)),
       Inventory(5), Stored("UserItemData"), GameUserItemManager::ConvertToCloudData(Inventory(5))},
      {"tutorial: the cloud's is longer", "FinishedFtue", Cloud("FinishedFtue", "1,2,3"), Store("FinishedFtue", "1,2"),
       "1,2,3", Stored("FinishedFtue"), "1,2"},
      {"tutorial: local is longer", "FinishedFtue", Cloud("FinishedFtue", "1"), Store("FinishedFtue", "1,2"), "1,2",
       Stored("FinishedFtue"), "1,2"},
      {"pass: claims joined, the further experience", "UserBattlePassData",
       Cloud("UserBattlePassData", Json(cloudPaid)), Store("UserBattlePassData", freeClaimed),
       Pass(7, 2, 30, true, {3, 3}), Stored("UserBattlePassData"),
       R"({"i":7,"p":1,"e":30,"r":[3,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"l":2})"},
      {"pass: the cloud's is of another season", "UserBattlePassData",
       Cloud("UserBattlePassData", R"({"i":6,"p":1,"e":30,"r":[2],"l":9})"), Store("UserBattlePassData", freeClaimed),
       freeClaimed, Stored("UserBattlePassData"),
       R"({"i":7,"p":0,"e":10,"r":[1,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"l":2})"},
      {"pass: none here", "UserBattlePassData", Cloud("UserBattlePassData", Json(cloudPaid)),
       Store("UserBattlePassData", ""), Pass(7, 2, 30, true, {2, 1}), Stored("UserBattlePassData"), ""},
      {"rooms: the cloud's when a room is behind", "Chapter1", Cloud("Chapter1", Json(twoBuilt)),
       Store(UserChapterManager::RoomKey(1), Built(1)), "2", builtInRoom1, oneBuilt},
      {"rooms: local", "Chapter1", Cloud("Chapter1", Json(twoBuilt)), Store(UserChapterManager::RoomKey(1), Built(3)),
       "3", builtInRoom1, threeBuilt},
  };

  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.local();
    // The chapter manager holds the rooms in memory, so without this load the merge would miss a
    // room text that the case has just stored.
    UserChapterManager::Instance->LoadUserRoomsData();
    UseRecord(c.cloud);
    Up();
    EXPECT_EQ(CloudTexts(c.cloud.empty() ? Cloud(c.key, nullptr) : c.cloud), c.up);
    // A new record again, as Up has changed the last one: in the case of the blank head it now
    // holds " " in place of "a.png".
    UseRecord(c.cloud);
    Down();
    EXPECT_EQ(c.read(), c.down);
    // Both merges run over the whole save, so a fault in a key that the case does not name shows
    // here too. Capping a stage or refusing a name logs nothing.
    EXPECT_THAT(TakeErrors(), IsEmpty());
  }
}

// The local 500 stays when the cloud's coins and the unsent change add up to it, as 200 and 300
// do. With 12000 in the cloud and 300 unsent the sum is 12300, which does not explain 500, so the
// cloud's 12000 is taken, without the 300.
TEST_F(SyncMergeTest, TheFirstMergeAfterAnInstallTakesTheCloudsBalanceUnlessTheLocalOneExplainsIt) {
  struct Case {
    const char* what;
    // No value leaves the key out of the record, which is not the same as a key that holds null;
    // either way the local coins stay.
    std::optional<Json> cloud;
    int unsent;
    int coins;
  };
  for (const Case& c : {Case{"no coins in the cloud: no value, whatever is unsent", std::nullopt, 0, 500},
                        Case{"null coins in the cloud", Json(nullptr), 300, 500},
                        Case{"the cloud's and what was gained here since", Json(200), 300, 500},
                        Case{"the cloud's otherwise", Json(12000), 300, 12000}}) {
    SCOPED_TRACE(c.what);
    // Down sets this flag, so without the delete the second turn would already be a later merge.
    DB::DeleteKey("CloudSync_FirstInstall");
    m_user.Coins = 500;
    DB::SetInt("UserCoin_Change", c.unsent);
    UseRecord(c.cloud ? Cloud("UserCoin", *c.cloud) : JsonObject());
    Down();
    EXPECT_EQ(m_user.Coins, c.coins);
    EXPECT_EQ(DB::GetInt("UserCoin"), c.coins);
    EXPECT_FALSE(DB::HasKey("UserCoin_Change"));
    EXPECT_EQ(DB::GetInt("MixUserCoin"), 1);
    EXPECT_EQ(DB::GetInt("CloudSync_FirstInstall"), 1);
  }

  // Any later merge keeps the local balances, also with the record of another account.
  DB::SetInt("UserMoney_Change", 5);
  m_user.Money = 15;
  UseRecord(JsonObject{{"UserCoin", 1}, {"UserMoney", 900}});
  Down();
  // These coins are left by the last turn of the loop, so the order of its cases matters; the
  // cloud's 1 does not replace them.
  EXPECT_EQ(m_user.Coins, 12000);
  EXPECT_EQ(m_user.Money, 15);
  EXPECT_FALSE(DB::HasKey("UserMoney_Change"));
}

TEST_F(SyncMergeTest, AFailingKeyIsLoggedAndSkippedWhileTheOthersMerge) {
  bool calledBack = false;
  m_user.StoryId = 1;
  // This text is no inventory, but it is not empty either, so on the way down it stays and logs
  // nothing. On the way up it has to be converted, which fails, and the record keeps its own "{}".
  DB::SetString("UserItemData", "not an inventory");
  UseRecord(JsonObject{{"AvailableChapter", 9}, {"StoryId", 4}, {"UserItemData", "{}"}});
  CloudLoginManager::Instance->CurrentUser = m_record;
  CloudSyncManager::Instance->SyncDataToClient([&] { calledBack = true; });
  EXPECT_TRUE(calledBack);
  EXPECT_EQ(m_user.StoryId, 4);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AvailableRoomerr:chapter 9 is not in the catalogue")));

  // Larger than the 4 in the record, so it must go up in spite of the failing keys. Chapter 9 is
  // still in the record and fails a second time.
  m_user.StoryId = 6;
  Up();
  EXPECT_EQ(CloudTexts(Cloud("StoryId", nullptr)), "6");
  EXPECT_EQ(CloudTexts(Cloud("UserItemData", nullptr)), "{}");
  EXPECT_EQ(DB::GetString("UserItemData"), "not an inventory");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("自动同步错误，请检查LocalUser中的配置 AvailableRoomerr:"),
                                        HasSubstr("UserItemDataerr:")));
}

TEST_F(SyncMergeTest, ABadCloudValueIsLoggedAndLosesNothing) {
  struct Case {
    const char* key;
    Json cloud;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"UserCoin", Json("lots"), "\"UserCoin\" holds a text that does not read as a whole number"},
      {"UserCoin", Json(-1), "\"UserCoin\" holds a balance below 0"},
      {"StoryId", Json(JsonObject{{"n", 9}}), "\"StoryId\" holds an object that does not read as a whole number"},
      {"AvailabeStage", Json(JsonArray{90}), "\"AvailabeStage\" holds a list"},
      {"DisplayName", Json(JsonObject()), "\"DisplayName\" holds an object that does not read as a text"},
      {"UserItemData", Json("[1,"), "\"UserItemData\" does not read as an inventory"},
      {"UserBattlePassData", Json("{\"i\":7,"), "\"UserBattlePassData\" does not read as a pass"},
      {"UserBattlePassData",
       Json(R"({"i":7,"p":1,"e":0,"r":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,)"
            R"(1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],"l":2})"),
       "40 claims for 30 levels"},
      {"UserBattlePassData", Json(R"({"i":7,"p":0,"e":0,"r":[],"l":31})"), "level 31 of 1 to 30"},
      {"UserBattlePassData", Json(R"({"i":7,"p":0,"e":0,"r":[4],"l":1})"), "a claim that is no reward flag"},
  };
  // It has the id 7 of the bad passes in the table, so none of them is passed over for its season;
  // only the fault keeps them out.
  const std::string pass = Pass(7, 3, 5, false, {1, 2, 3});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Only a first merge takes the cloud's balance, so the bad coin values are tried with the flag
    // gone. Several of the local values below would give way to a readable cloud value, such as
    // stage 12 to 90, or the empty inventory.
    DB::DeleteKey("CloudSync_FirstInstall");
    m_user.Coins = 500;
    m_user.StoryId = 2;
    DB::SetInt("AvailabeStage", 12);
    m_user.SetNickName("Bob");
    DB::SetString("UserItemData", "");
    DB::SetString("UserBattlePassData", pass);
    UseRecord(Cloud(c.key, c.cloud));
    Down();
    EXPECT_EQ(m_user.Coins, 500);
    EXPECT_EQ(m_user.StoryId, 2);
    EXPECT_EQ(DB::GetInt("AvailabeStage"), 12);
    EXPECT_EQ(DB::GetString("DisplayName"), "Bob");
    EXPECT_EQ(DB::GetString("UserItemData"), "");
    EXPECT_EQ(DB::GetString("UserBattlePassData"), pass);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(c.fault)));
  }
  // On the way up a pass that this build cannot read makes way for the local one; other bad values stay.
  UseRecord(Cloud("UserBattlePassData", Json(R"({"i":7,"p":0,"e":0,"r":[],"l":31})")));
  Up();
  EXPECT_THAT(CloudTexts(Cloud("UserBattlePassData", nullptr)), HasSubstr(R"("r":[1,2,3,0,)"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the local pass replaces it")));
  // A list is no number, and the record keeps it rather than take the local 2.
  UseRecord(Cloud("StoryId", Json(JsonArray())));
  Up();
  EXPECT_EQ(CloudTexts(Cloud("StoryId", nullptr)), "[]");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("StoryIderr:")));
}

TEST_F(SyncMergeTest, ANewAccountGetsEveryTaggedValueAndOnlyTheCataloguesRoomGroupsHaveHandlers) {
  m_user.StoryId = 3;
  m_user.SetNickName("Ann");
  const JsonObject snapshot = CloudSyncManager::Instance->GetNeedSyncData();
  EXPECT_THAT(snapshot, SizeIs(35));
  EXPECT_EQ(snapshot.at("StoryId"), Json(3));
  EXPECT_EQ(snapshot.at("DisplayName"), Json("Ann"));
  EXPECT_EQ(CloudSyncManager::Instance->GetSyncKeys().front(), "HeadUrl");

  // These keys count room groups and not chapters: the catalogue has three chapters but two
  // groups, so Chapter2 has a handler and Chapter3 has none. Chapter2's text is replaced even
  // though nothing is built here, which is why its first room has id 0.
  UseRecord(JsonObject{{"Chapter2", "kept"}, {"Chapter3", "left alone"}});
  Up();
  EXPECT_THAT(CloudTexts(Cloud("Chapter2", nullptr)), HasSubstr(R"({"r":[{"id":0,)"));
  EXPECT_EQ(CloudTexts(Cloud("Chapter3", nullptr)), "left alone");
}

}  // namespace
}  // namespace lh
