/*
 * Checks the text protocol between the ad bridge and its plugin, from the JSON record sent at the
 * start to the messages, split by bars, that come back. A test registers app and unit ids, calls
 * Init, feeds in messages and compares the plugin's calls, the unit states and the logged errors.
 * TakeCalls and TakeErrors empty what they return, so the place of each call decides what the next
 * check sees. The table tests build a new bridge for each row, so that no row inherits another's
 * units.
 */
#include "platform/core/json.h"
#include "shell/data/db.h"
#include "shop/mediation/mediation_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

using BridgeStartTest = MediationTest;
using AdPlatform = TorvinexADS::AdPlatform;

/// The platforms named in the start record, in its order.
std::vector<std::string> RecordPlatforms(const std::string& record) {
  std::vector<std::string> names;
  const Json platforms = ParseJson(record);
  for (const Json& entry : platforms.as_array()) {
    names.push_back(MemberOr<std::string>(entry, "sdk"));
  }
  return names;
}

TEST_F(BridgeStartTest, AStoredPriorityOrdersThePlatformsUnlessItNamesOneBadly) {
  struct Case {
    std::string priority;
    std::vector<std::string> record;
    std::string error;
  };
  // An empty priority keeps the order of registration. Empty parts between dashes are skipped, and
  // numbers work as names: 2 is admob and 1 is applovin. One wrong name, even by its case,
  // discards the whole setting. A platform left out of a valid list is missing from the record,
  // and one named twice is listed twice.
  const Case cases[] = {
      {"", {"applovin", "admob"}, ""},
      {"admob-applovin", {"admob", "applovin"}, ""},
      {"admob--applovin", {"admob", "applovin"}, ""},
      {"admob-Admob", {"applovin", "admob"}, "torvinex ads server Priority error!"},
      {"applovin", {"applovin"}, ""},
      {"admob-admob", {"admob", "admob"}, ""},
      {"2-1", {"admob", "applovin"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priority);
    DB::SetString("Torvinex_AdsPriority", c.priority);
    TorvinexADS bridge;
    bridge.SetAppId(AdPlatform::applovin, "a", "k");
    bridge.SetAppId(AdPlatform::admob, "b", "k");
    bridge.SetAdvertisementId(AdPlatform::applovin, AdType::Video, "v1");
    bridge.SetAdvertisementId(AdPlatform::admob, AdType::Video, "v2");
    bridge.Init();
    EXPECT_THAT(RecordPlatforms(plugin.record), ElementsAreArray(c.record));
    const std::vector<std::string> errors = TakeErrors();
    if (c.error.empty()) {
      EXPECT_THAT(errors, IsEmpty());
    } else {
      EXPECT_THAT(errors, ElementsAre(HasSubstr(c.error)));
    }
  }
}

TEST_F(BridgeStartTest, TheRecordListsEachPlatformsKeysAndUnitsInTheOrderOfRegistration) {
  Bridge().SetAppId(AdPlatform::admob, "app-id", "app-key");
  // A second registration of the same platform changes nothing: the record keeps "app-id".
  Bridge().SetAppId(AdPlatform::admob, "other", "other");
  Bridge().SetAdvertisementId(AdPlatform::admob, AdType::Video, "v1");
  Bridge().SetAdvertisementId(AdPlatform::admob, AdType::Insert, "i1");
  // The repeated id and the blank one are dropped, and the id with a quote has to come out
  // escaped, so the list ends as v1 and v"2.
  Bridge().SetAdvertisementId(AdPlatform::admob, AdType::Video, "v1");
  Bridge().SetAdvertisementId(AdPlatform::admob, AdType::Video, " ");
  Bridge().SetAdvertisementId(AdPlatform::admob, AdType::Video, "v\"2");
  Bridge().Init();

  EXPECT_THAT(plugin.TakeCalls(), ElementsAre("SetRunOnUiThread false", "Init @Main"));
  const Json record = ParseJson(plugin.record);
  const JsonObject& admob = record.as_array().at(0).as_object();
  std::vector<std::string> members;
  for (const auto& member : admob) {
    members.emplace_back(member.key());
  }
  // ElementsAre compares the order too, so the members have to be written in this order.
  EXPECT_THAT(members, ElementsAre("appid", "appkey", "sdk", "debug", "deviceId", "video", "insert"));
  EXPECT_EQ(admob.at("appid"), "app-id");
  EXPECT_EQ(WriteJson(admob.at("video")), R"(["v1","v\"2"])");
}

TEST_F(BridgeStartTest, TheBridgeStartsOnlyOnThePhoneWithAScreenAndOnce) {
  plugin.android = false;
  Start();
  EXPECT_TRUE(plugin.record.empty());
  // Shows whether the bridge counts as started: until then, consent must not reach the plugin.
  Bridge().SendAcceptGdpr();
  EXPECT_THAT(plugin.TakeCalls(), IsEmpty());

  plugin.android = true;
  plugin.activity = false;
  Bridge().Init();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("currentActivity = null")));
  Bridge().SendAcceptGdpr();
  EXPECT_THAT(plugin.TakeCalls(), IsEmpty());

  // The failed tries have not marked the bridge as started, so the same object can start now. Of
  // the two calls to Init, the second only logs, which leaves a single Init at the plugin.
  plugin.activity = true;
  Bridge().Init();
  Bridge().Init();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("torvinex ads has inited!")));
  EXPECT_THAT(plugin.TakeCalls(), ElementsAre("SetRunOnUiThread false", "Init @Main"));
}

TEST_F(BridgeStartTest, WithoutKeysOrUnitsNothingStarts) {
  Bridge().Init();
  Bridge().SetAppId(AdPlatform::admob, "a", "k");
  Bridge().Init();
  // The two tries leave one error between them, about the units, and neither reaches the plugin.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("SetAdvertisementId")));
  EXPECT_THAT(plugin.TakeCalls(), IsEmpty());
}

using BridgeMessageTest = MediationTest;

TEST_F(BridgeMessageTest, InitMessagesReadyAPlatformAskForConsentOrAreRefused) {
  struct Case {
    std::string message;
    bool storedConsent;
    std::vector<std::string> calls;
    bool ready;
    std::string error;
  };
  // Code 10000 makes the platform ready and loads its units, the interstitial first. 9999 also
  // makes it ready, but then sends a stored consent or asks for one. 10001 and 10002 leave it not
  // ready without an error. "Admob|10002" passes silently while "Admob|10000" is refused, so a
  // wrong name matters only with a code that acts on the platform. A known platform without an app
  // id is refused in the same way.
  const Case cases[] = {
      {"admob|10000", false, {"LoadInterstitial admob i1", "LoadVideo admob v1"}, true, ""},
      {"2|10000", false, {"LoadInterstitial admob i1", "LoadVideo admob v1"}, true, ""},
      {"admob|10001", false, {}, false, ""},
      {"admob|9999", false, {}, true, ""},
      {"admob|9999", true, {"AcceptGdpr"}, true, ""},
      {"admob|10002", false, {}, false, ""},
      {"Admob|10002", false, {}, false, ""},
      {"admob", false, {}, false, "without a code"},
      {"Admob|10000", false, {}, false, "unregistered platform"},
      {"applovin|10000", false, {}, false, "unregistered platform"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Set or deleted in every row, because the stored value outlives the row's bridge.
    if (c.storedConsent) {
      DB::SetInt("AdsGdpr", 1);
    } else {
      DB::DeleteKey("AdsGdpr");
    }
    TorvinexADS bridge;
    bridge.SetAppId(AdPlatform::admob, "a", "k");
    bridge.SetAdvertisementId(AdPlatform::admob, AdType::Video, "v1");
    bridge.SetAdvertisementId(AdPlatform::admob, AdType::Insert, "i1");
    bridge.Init();
    std::vector<std::string> raised;
    bridge.OnInitSuccess.Add([&](AdPlatform p) { raised.push_back("success " + EnumName(p)); });
    bridge.OnInitGdpr.Add([&](AdPlatform p) { raised.push_back("gdpr " + EnumName(p)); });
    // Drops the calls made by Init, so that only those caused by the message are compared.
    plugin.TakeCalls();

    bridge.InitCallback(c.message);
    EXPECT_THAT(plugin.TakeCalls(), ElementsAreArray(c.calls));
    EXPECT_EQ(bridge.HasInited(AdPlatform::admob), c.ready);
    const bool asksConsent = c.message == "admob|9999" && !c.storedConsent;
    EXPECT_EQ(std::ranges::count(raised, "gdpr admob"), asksConsent ? 1 : 0);
    // Two calls mark the rows in which both units load. The row that sends AcceptGdpr has one
    // call, and success must not be raised there.
    EXPECT_EQ(std::ranges::count(raised, "success admob"), c.calls.size() == 2 ? 1 : 0);
    const std::vector<std::string> errors = TakeErrors();
    if (c.error.empty()) {
      EXPECT_THAT(errors, IsEmpty());
    } else {
      EXPECT_THAT(errors, ElementsAre(HasSubstr(c.error)));
    }
  }
}

TEST_F(BridgeMessageTest, AdMessagesReachTheirUnitOrAreLoggedAndDropped) {
  struct Case {
    std::string message;
    AdState state;
    std::string error;
  };
  // The fields are platform, ad type, code, unit id and one more, which may be empty but needs its
  // bar; a sixth is ignored. Type 2 is Video. Code 10002 gives Loaded and 10006 gives Error, while
  // 10008 leaves the state alone without an error. An empty message still counts as one field.
  const Case cases[] = {
      {"admob|2|10002|v1|Net", AdState::Loaded, ""},
      {"2|2|10002|v1|Net", AdState::Loaded, ""},
      {"admob|2|10002|v1|", AdState::Loaded, ""},
      {"admob|2|10002|v1|Net|extra", AdState::Loaded, ""},
      {"admob|2|10006|v1|Net", AdState::Error, ""},
      {"admob|2|10008|v1|Net", AdState::Requesting, ""},
      {"admob|2|10002|v1", AdState::Requesting, "admob|2|10002|v1   an ad message has 4 fields"},
      {"admob|two|10002|v1|Net", AdState::Requesting, "admob|two|10002|v1|Net   "},
      {"Admob|2|10002|v1|Net", AdState::Requesting, "names no ad platform"},
      {"applovin|2|10002|v1|Net", AdState::Requesting, "applovin has no ad units"},
      {"admob|7|10002|v1|Net", AdState::Requesting, "the ads parameter is error! sdk:admob adtype:7 unitid:v1"},
      {"admob|2|10002|v9|Net", AdState::Requesting, "adtype:Video unitid:v9"},
      {"", AdState::Requesting, "an ad message has 1 fields"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TorvinexADS bridge;
    bridge.SetAppId(AdPlatform::admob, "a", "k");
    bridge.SetAdvertisementId(AdPlatform::admob, AdType::Video, "v1");
    bridge.Init();
    // A ready platform requests its video at once, so the unit stands at Requesting before the
    // message, and a dropped message shows as that state unchanged.
    bridge.InitCallback("admob|10000");

    bridge.AdCallback(c.message);
    EXPECT_EQ(std::as_const(bridge).FindUnit(AdPlatform::admob, AdType::Video, "v1")->state, c.state);
    const std::vector<std::string> errors = TakeErrors();
    if (c.error.empty()) {
      EXPECT_THAT(errors, IsEmpty());
    } else {
      EXPECT_THAT(errors, ElementsAre(HasSubstr(c.error)));
    }
  }
}

TEST_F(BridgeMessageTest, TheReceiverSendsEachEntryPointsMessagesToItsReader) {
  StartLoaded();
  // Code 10005 sends a loaded unit back to Requesting and has the plugin load it again.
  plugin.receiver("AdCallback", "admob|2|10005|v1|Net");
  EXPECT_EQ(StateOf(AdPlatform::admob, AdType::Video, "v1"), AdState::Requesting);
  EXPECT_THAT(plugin.TakeCalls(), ElementsAre("LoadVideo admob v1"));

  plugin.receiver("InitCallback", "admob|10001");
  EXPECT_FALSE(Bridge().HasInited(AdPlatform::admob));

  // The same text would make the platform ready through InitCallback. Under an unknown entry point
  // it is only logged, with that name.
  plugin.receiver("Elsewhere", "admob|10000");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Elsewhere")));
}

}  // namespace
}  // namespace lh
