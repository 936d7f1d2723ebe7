/*
 * Holds the table of live events against everything that has to agree with it: the source folders,
 * the English texts, the baked bundles and the settings asset. The plain tests need no running
 * app, as they read the table and the source tree. Those on LiveEventsContentTest start the app
 * and load the game data first, then compare the table with the parsed settings or with the raw
 * JSON behind them. The failure messages name the event and say what to add, because they are the
 * guide for whoever adds the next one.
 */
#include "shell/features/live_event.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "framework/framework_test.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shop/ads/ads_limit_config.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/boosters/booster_price_config.h"
#include "shop/purchases/purchase_setting.h"
#include "stage/config/add_step_draw_setting.h"
#include "support/english_texts.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

// The macro must not end in a slash: parent_path() of "a/content" is "a", but of "a/content/" it
// is "a/content", and src would then be sought inside the content folder.
const fs::path kSources = fs::path(LUMENHALL_CONTENT_SOURCES).parent_path() / "src";
// Begins with a colon because it is appended to the end of a failure message.
constexpr const char* kWhereToAdd =
    ": declare its LiveEvent in a file of its folder named for it and \"_event.cpp\", and name it in "
    "src/events/live_events.cpp";

/// The folders of src/events/ that are shared by the events rather than one of them.
const std::set<std::string> kSharedFolders = {"common"};

/// Records of the settings that no event owns: the game's own tuning, kept beside what reads it.
const std::vector<SettingsRecord> kRecordsOfTheGame = {Recorded<addStepDrawConfig>(), Recorded<adsPlaySetting>(),
                                                       Recorded<adsLimitConfig>(), Recorded<boosterPriceConfig>(),
                                                       Recorded<purchaseSetting>()};

// A second entry of the same name fails the running test without stopping it, since EXPECT lets
// the loop go on; the returned set holds the name once.
std::set<std::string> EntryNames() {
  std::set<std::string> names;
  for (const LiveEvent& event : LiveEvents()) {
    EXPECT_TRUE(names.insert(std::string(event.name)).second) << event.name << " has two entries in the table";
  }
  return names;
}

TEST(LiveEventsTest, EveryEventFolderHasAnEntryInTheTable) {
  const std::set<std::string> names = EntryNames();
  // The iterator lists the direct children of src/events and does not descend. Plain files such as
  // live_events.cpp are passed over by is_directory(). The check goes from folders to entries, so
  // an entry without a folder does not fail here.
  for (const fs::directory_entry& folder : fs::directory_iterator(kSources / "events")) {
    const std::string name = folder.path().filename().string();
    if (folder.is_directory() && !kSharedFolders.contains(name)) {
      EXPECT_TRUE(names.contains(name)) << "src/events/" << name << " has no entry in the table" << kWhereToAdd;
    }
  }
}

// The home's queue hands out its slots in the order it is asked, so two steps in one place would have no order.
TEST(LiveEventsTest, NoTwoStepsOfAKindShareAPlace) {
  // The step is a pointer to a member of LiveEvent, taken as auto so that steps of different types
  // fit one check. The map is new for each call, so places are compared within one kind: order 3
  // in onLoss and order 3 in afterWin do not clash.
  const auto expectOwnPlaces = [](std::string_view kind, auto step) {
    std::map<int, std::string_view> taken;
    for (const LiveEvent& event : LiveEvents()) {
      // An event without this step takes no place, and its order must not be counted.
      if (!(event.*step)) {
        continue;
      }
      // emplace leaves an existing element alone and returns it, so at->second is the event that
      // took the place first and the message can name both.
      const auto [at, free] = taken.emplace((event.*step).order, event.name);
      EXPECT_TRUE(free) << event.name << " and " << at->second << " both take place " << at->first << " of " << kind;
    }
  };
  expectOwnPlaces("makeWithPlayer", &LiveEvent::makeWithPlayer);
  expectOwnPlaces("makeWithEvents", &LiveEvent::makeWithEvents);
  expectOwnPlaces("onManagersMade", &LiveEvent::onManagersMade);
  expectOwnPlaces("onHomeEnter", &LiveEvent::onHomeEnter);
  expectOwnPlaces("onHomePrepare", &LiveEvent::onHomePrepare);
  expectOwnPlaces("onHomeLoaded", &LiveEvent::onHomeLoaded);
  expectOwnPlaces("onHomeVisit", &LiveEvent::onHomeVisit);
  expectOwnPlaces("afterLevel", &LiveEvent::afterLevel);
  expectOwnPlaces("onLevelStart", &LiveEvent::onLevelStart);
  expectOwnPlaces("onPreLevelItems", &LiveEvent::onPreLevelItems);
  expectOwnPlaces("onWinSettled", &LiveEvent::onWinSettled);
  expectOwnPlaces("onNormalWin", &LiveEvent::onNormalWin);
  expectOwnPlaces("onLeagueWin", &LiveEvent::onLeagueWin);
  expectOwnPlaces("onLastLevelWon", &LiveEvent::onLastLevelWon);
  expectOwnPlaces("onWinCredited", &LiveEvent::onWinCredited);
  expectOwnPlaces("afterWin", &LiveEvent::afterWin);
  expectOwnPlaces("onOutOfMoves", &LiveEvent::onOutOfMoves);
  expectOwnPlaces("onLoss", &LiveEvent::onLoss);
  expectOwnPlaces("homeButton", &LiveEvent::homeButton);
}

// The window's cards stand in a group in the order that they give, so two in one place of a group would have none.
TEST(LiveEventsTest, NoTwoLevelStartCardsShareAPlaceInAGroup) {
  // The key pairs the group with the place, so the same number may be used again in another group.
  std::map<std::pair<std::string_view, int>, std::string_view> taken;
  for (const LiveEvent& event : LiveEvents()) {
    const LiveEvent::LevelStartCard& card = event.levelStartCard;
    if (!card) {
      continue;
    }
    const auto [at, free] = taken.emplace(std::pair{card.group, card.order}, event.name);
    EXPECT_TRUE(free) << event.name << " and " << at->second << " both put their level-start card in place "
                      << card.order << " of the group " << card.group;
  }
}

// A key that no table has shows as the key itself, on the button's toast or its window.
TEST(LiveEventsTest, EveryTextOfAHomeButtonIsInTheEnglishTable) {
  const std::set<std::string> english = EnglishKeys(LUMENHALL_CONTENT_SOURCES);
  for (const LiveEvent& event : LiveEvents()) {
    for (std::string_view key : event.homeButton.texts) {
      // The set compares std::string, so the string_view has to be copied into one for the lookup.
      EXPECT_TRUE(english.contains(std::string(key)))
          << event.name << "'s home button asks for the text " << key
          << ", which the English table lacks: add it under [en] in the .text of content/" << event.name
          << "/, and in every other language";
    }
  }
}

// Gives the tests two views of the settings: Settings() is the object that the game reads, and
// Asset() is the JSON text as written, which still shows members that the reader passed over.
class LiveEventsContentTest : public FrameworkTest {
 protected:
  // The order matters: the app is started first, then the bundle is loaded, and the settings come
  // last, so that Load() and Asset() find the game data in place.
  void SetUp() override {
    FrameworkTest::SetUp();
    StartApp();
    LoadBundle("datas/gamedatas");
    LumenhalleApp::SettingData = LumenhallSettingData::Load();
  }

  const LumenhallSettingData& Settings() const { return *LumenhalleApp::SettingData; }
  Json Asset() const { return ParseJson(GameBundleManager::GetTextAsset("AppData")->Text()); }
};

// A bundle that the baker does not make leaves the event's windows without their layouts.
TEST_F(LiveEventsContentTest, EveryBundleOfTheTableIsMadeByTheBaker) {
  for (const LiveEvent& event : LiveEvents()) {
    for (const LiveEvent::Bundle& bundle : event.bundles) {
      // Asks for the bundle by name without loading it. A name that was baked but has no isWanted
      // condition still fails on the check below.
      EXPECT_TRUE(GameBundleManager::ExistInLocal(bundle.name))
          << event.name << "'s bundle " << bundle.name << " is not made: send the files of content/" << event.name
          << "/ to it by a line of that folder's bundles.txt";
      EXPECT_TRUE(bundle.isWanted) << event.name << "'s bundle " << bundle.name << " says not when it is wanted";
    }
  }
}

// The asset may leave an event's switch out, for the entry's default; where it names one, the two agree.
TEST_F(LiveEventsContentTest, EverySwitchOfTheTableHasItsEntrysDefault) {
  for (const LiveEvent& event : LiveEvents()) {
    // An event without a switch key has no default to compare.
    if (event.switchKey.empty()) {
      continue;
    }
    // Reading the parsed settings rather than the asset covers both cases: a switch that the asset
    // names, and one that it leaves out and that must then carry the entry's default.
    const ModuleSwitch::SwitchItem& item = Settings().moduleSwitch.Get(event.switchKey);
    EXPECT_EQ(item.cloudKey, event.switchKey) << event.name << "'s switch has no remote flag of its key";
    EXPECT_EQ(item.state, event.switchDefault)
        << event.name << "'s switch " << event.switchKey << " is " << (item.state ? "on" : "off")
        << " in content/settings/AppData.json and " << (event.switchDefault ? "on" : "off") << " in its entry";
  }
}

/// The reader passes over a misspelt member, so look for each one among those that the record writes.
void ExpectOnlyKnownMembers(const Json& source, const Json& written, const std::string& path) {
  // Walks both trees together and compares member names, not values; a plain value ends the
  // descent. The path grows with each object, as in "AppData.key.member", so that a failure points
  // at the exact spot.
  if (source.is_object()) {
    for (const auto& member : source.as_object()) {
      const std::string memberPath = path + "." + std::string(member.key());
      // Where the asset has an object but the record writes something else, there is no known
      // member, and the assertion below reports it.
      const Json* known = written.is_object() ? written.as_object().if_contains(member.key()) : nullptr;
      // ASSERT is needed because known is dereferenced next. It returns from this call alone, so
      // the remaining members of this object are skipped while the callers go on with theirs.
      ASSERT_TRUE(known) << memberPath << " is read by nothing";
      ExpectOnlyKnownMembers(member.value(), *known, memberPath);
    }
  } else if (source.is_array()) {
    // Elements are matched by index, so the record must write back as many as it read. The path
    // gets no index: a failure names the array's member, not the element.
    for (size_t i = 0; i < source.as_array().size(); ++i) {
      ExpectOnlyKnownMembers(source.at(i), written.at(i), path);
    }
  }
}

TEST_F(LiveEventsContentTest, EveryMemberOfTheSettingsIsReadByTheGameOrAnEvent) {
  // Maps each key to the record that can write it back. emplace keeps the first record where two
  // share a key.
  std::map<std::string, SettingsRecord> records;
  for (const LiveEvent& event : LiveEvents()) {
    for (const SettingsRecord& record : event.settings) {
      records.emplace(std::string(record.key), record);
    }
  }
  for (const SettingsRecord& record : kRecordsOfTheGame) {
    records.emplace(std::string(record.key), record);
  }
  // The settings written back as JSON show which top-level members they hold themselves. Those
  // pass by name below, and the remaining keys have to belong to a record.
  const Json own = ParseJson(ToJsonText(Settings()));
  const Json asset = Asset();
  for (const auto& member : asset.as_object()) {
    const std::string key(member.key());
    if (own.as_object().contains(key)) {
      continue;
    }
    const auto found = records.find(key);
    // Has to stop the test, since found is dereferenced on the next line.
    ASSERT_NE(found, records.end()) << "AppData." << key << " is read by nothing: name it by a SettingsField beside "
                                    << "its record, and list it in its event's entry" << kWhereToAdd;
    ExpectOnlyKnownMembers(member.value(), ParseJson(found->second.written(Settings())), "AppData." + key);
  }
}

}  // namespace
}  // namespace lh
