/*
 * Checks how a country leads to a content server and how the player's country is found. A lookup
 * goes from the country table to a continent and from there to a server address; the built-in
 * tables serve when the remote ones, set here as stored flags, can't be loaded. The detector asks
 * an in-process server and is driven by hand: ask, settle, then compare the country, the stored
 * text and the delivered callbacks.
 */
#include "platform/device/device.h"
#include "platform/net/http.h"
#include "platform/store/prefs.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/servers/bundle_request_setting_data.h"
#include "shell/servers/country_setting_data.h"
#include "shell/servers/ip_detector.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ContentServerTest : public EngineTest {
 protected:
  ContentServerTest() { CloudFlag::SetInstance(std::make_unique<FireBaseFlag>()); }

  static void SetFlag(const std::string& key, std::string_view text) { Prefs::SetString("FirebaseFlag" + key, text); }
  static std::string BestFor(std::string_view country) {
    return BundleRequestSettingData::GetBestCDN(country).bestCdnUrl;
  }
};

TEST_F(ContentServerTest, TheBuiltInTablesSendEachCountryToItsNearestServer) {
  // Country codes are case-sensitive: "US" leads to na, while "us" finds no match and gets eu, as
  // the empty code does.
  const std::pair<const char*, std::string> cases[] = {{"US", "na"}, {"BR", "sa"}, {"DE", "eu"},
                                                       {"JP", "as"}, {"ZA", "eu"}, {"AU", "as"},
                                                       {"AQ", "eu"}, {"us", "eu"}, {"", "eu"}};
  for (const auto& [country, host] : cases) {
    EXPECT_EQ(BestFor(country), "http://" + host + ".lumenhall.invalid") << country;
  }
}

TEST_F(ContentServerTest, RemoteTablesReplaceThemAndBackupsLeaveOutTheBestAddress) {
  SetFlag("CountrySettingData", R"({"countrys": [{"country_code": "XX", "continent_code": "AS"},
                                                 {"country_code": "BR", "continent_code": "SA"}]})");
  // Two entries share the address "a" and two share code 3. XX lies in AS and gets "a"; the
  // backups then leave out both entries with that address and keep "b" and "c" in table order. BR
  // lies in SA and gets "b", the first entry with code 3.
  SetFlag("BundleRequestSettingData", R"({"bundleServers": [{"code": 1, "url": "a"}, {"code": 3, "url": "b"},
                                                            {"code": 4, "url": "a"}, {"code": 3, "url": "c"}]})");

  const auto choice = BundleRequestSettingData::GetBestCDN("XX");
  EXPECT_EQ(choice.bestCdnUrl, "a");
  EXPECT_THAT(choice.backupCdnUrls, ElementsAre("b", "c"));
  EXPECT_EQ(BestFor("BR"), "b");
}

TEST_F(ContentServerTest, ABadRemoteTableStaysUnloadedAndTheBuiltInOneServes) {
  SetFlag("CountrySettingData", "rubbish");
  // The country flag is set once, yet its error is expected again in each round: a failed load is
  // not remembered, and the next lookup tries it anew. The last table is well-formed JSON and is
  // refused all the same.
  for (const char* table : {"rubbish", "null", "[1]", R"({"bundleServers": [{"code": 1, "url": "a"}]})"}) {
    SetFlag("BundleRequestSettingData", table);
    EXPECT_THAT(BestFor("US"), HasSubstr("na.lumenhall")) << table;
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("BundleRequestSettingData远程配置加载失败"),
                                          HasSubstr("CountrySettingData远程配置加载失败")));
  }
  EXPECT_FALSE(BundleRequestSettingData::Instance());
  EXPECT_FALSE(CountrySettingData::Instance());
  TakeErrors();
}

class IpDetectorTest : public EngineTest {
 protected:
  static constexpr const char* kJapan = R"({"countryCode": "jp", "city": "Nara", "query": "192.0.2.1"})";

  IpDetectorTest() {
    DeviceFacts facts;
    facts.language = SystemLanguage::Portuguese;
    Device::SetFacts(facts);
    // The lambda reads m_answer when a request arrives, so a test can still change the answer
    // after construction.
    Http::UseInProcessServer([this](const HttpRequest& request) {
      return HttpResponse{request.url.ends_with("/json") ? http_status::kOk : http_status::kNotFound, {}, m_answer};
    });
  }

  void Ask(Callback<bool()> condition = {}) {
    m_detector.GetUserIpInformation(
        [this](const std::optional<IpDetector::IpData>& data) { m_delivered.push_back(data ? data->City : "none"); },
        std::move(condition));
  }

  void Settle() {
    RunFrames(5);
    m_detector.Update();
    m_detector.Update();
  }

  IpDetector m_detector;
  std::string m_answer = kJapan;
  std::vector<std::string> m_delivered;
};

TEST_F(IpDetectorTest, ReplacesAnUnreadableStoredAnswerAndGuessesMeanwhile) {
  Prefs::SetString("UserIPData", "rubbish");
  bool ready = false;
  Ask([&] { return ready; });
  // Nothing has arrived yet and the stored text is unreadable, so the country is guessed from the
  // Portuguese system language.
  EXPECT_EQ(IpDetector::GetCountryCode(), "BR");

  Settle();
  EXPECT_EQ(IpDetector::GetCountryCode(), "JP");
  EXPECT_EQ(Prefs::GetString("UserIPData"), kJapan);
  // The condition holds back the callback alone; the new country is already stored and in use.
  EXPECT_THAT(m_delivered, ElementsAre());

  ready = true;
  Settle();
  EXPECT_THAT(m_delivered, ElementsAre("Nara"));
}

TEST_F(IpDetectorTest, TheStoredAnswerServesAtOnceAndOutlivesAFailedRequest) {
  Prefs::SetString("UserIPData", kJapan);
  Http::SetReachability(Reachability::None);
  Ask();
  EXPECT_EQ(IpDetector::GetCountryCode(), "JP");

  Settle();
  EXPECT_EQ(IpDetector::GetCountryCode(), "JP");
  // The callback tells how the request went, so it gets no data even though the stored answer
  // still gives the country.
  EXPECT_THAT(m_delivered, ElementsAre("none"));
}

TEST_F(IpDetectorTest, AnUnreadableAnswerIsNeitherStoredNorLogged) {
  m_answer = R"({"query": "192.0.2.1", )";
  Ask();
  Settle();

  // The broken text contains the player's address, which must not reach the log.
  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("IpDetector"), Not(HasSubstr("192.0.2.1")))));
  EXPECT_FALSE(Prefs::HasKey("UserIPData"));
  EXPECT_THAT(m_delivered, ElementsAre("none"));
}

}  // namespace
}  // namespace lh
