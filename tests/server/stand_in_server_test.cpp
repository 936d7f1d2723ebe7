/*
 * Checks which file of a content folder a request path is answered from, and that nothing outside
 * the folder can be read. The fixture fills a temporary folder with shipped files. Tests then call
 * the server's handler directly, reach it over loopback HTTP, or let the game's own HTTP client be
 * answered in process. The remaining tests cover the account password kept beside the database and
 * a port that is already taken.
 */
#include "server/stand_in_server.h"

#include <httplib.h>

#include "platform/assets/bundle_writer.h"
#include "platform/assets/package.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

using testing::MatchesRegex;

// The members depend on their order: the content path is taken from the temporary folder, and the
// server from that path. The constructor body runs after all three, so the server is built before
// the shipped files are written and has to find them later.
class StandInServerTest : public EngineTest {
 protected:
  StandInServerTest() {
    BundleWriter built_in("builtin");
    // The catalogue exists just inside this bundle, not as a loose file, so a request for
    // BundleStructure.json shows that it is read out of the bundle.
    built_in.Add("Data/BundleStructure.json", "shipped catalogue");
    WriteFileAtomically(m_content / "builtin", built_in.Finish());
    WriteFileAtomically(m_content / "Android", "shipped manifest");
    WriteFileAtomically(m_content / "ui/ui_login", "shipped login");
  }

  HttpResponse Get(const std::string& url) { return m_server.Handle({.url = url}); }

  TempFolder m_root;
  const std::filesystem::path m_content = m_root.Path() / "content";
  StandInServer m_server{m_content};
};

TEST_F(StandInServerTest, ServesShippedContentUntilAnUpgradeIsPublished) {
  // The folder holds no upgrade_config.json yet, so version 0 is the server's own answer.
  EXPECT_EQ(ParseJson(Get("/upgrade/android/upgrade_config.json").body).at("upgradeVersion"), 0);
  for (const char* name : {"upgrade_config.json", "BundleStructure.json", "Android", "ui/ui_login"}) {
    // Each body repeats its file's name, so an answer shows which file it came from as well as
    // which folder.
    WriteFileAtomically(m_content / "upgradetest" / name, std::string("new ") + name);
  }
  // The number after the platform does not choose the content: 50008 and 1 give the same file. In
  // the second case %5F becomes an underscore and the query is dropped, which leaves ui/ui_login.
  const std::pair<const char*, const char*> cases[] = {
      {"/release/android/50008/ui/ui_login", "shipped login"},
      {"/test/android/1/ui/ui%5Flogin?cache=no", "shipped login"},
      {"/upgrade/android/ui/ui_login", "shipped login"},
      {"/upgrade/android/Android", "shipped manifest"},
      {"/upgrade/android/BundleStructure.json", "shipped catalogue"},
      {"/upgradetest/android/upgrade_config.json", "new upgrade_config.json"},
      {"/upgradetest/android/BundleStructure.json", "new BundleStructure.json"},
      {"/upgradetest/android/Android", "new Android"},
      {"/upgradetest/android/ui/ui_login", "new ui/ui_login"},
      {"/upgradetest/android/50008/ui/ui_login", "new ui/ui_login"},
  };
  for (const auto& [url, body] : cases) {
    EXPECT_EQ(Get(url).body, body) << url;
  }
  // Among these are a release path without its number, a folder instead of a file, an unknown
  // platform or channel, and an escape cut short after one digit.
  for (const char* url : {"", "/", "/release/android", "/release/android/ui/ui_login", "/release/android/1/ui",
                          "/release/ios/1/ui/ui_login", "/beta/android/1/ui/ui_login", "/release/android/1/ui/%4"}) {
    EXPECT_EQ(Get(url).status, 404) << url;
  }
  EXPECT_EQ(m_server.Handle({.method = HttpMethod::Put, .url = "/release/android/1/ui/ui_login"}).status, 404);
}

TEST_F(StandInServerTest, NoRequestOverHttpReadsOutsideTheContentFolder) {
  const std::filesystem::path secret = m_root.Path() / "secret";
  WriteFileAtomically(secret, "secret");
  // The path of content2 begins with the text of the content folder's path, so comparing the two
  // as plain strings would take it for a path inside.
  WriteFileAtomically(m_root.Path() / "content2/secret", "secret");
  std::filesystem::create_symlink(secret, m_content / "link");
  std::filesystem::create_directory_symlink(m_root.Path() / "content2", m_content / "neighbour");
  const LoopbackServer server(m_content);
  // This client sends a path as it is given.
  httplib::Client client(server.Url());
  client.set_url_encode(false);

  for (const std::string folder : {"/release/android/1/", "/upgrade/android/"}) {
    // Shows that the prefix itself is served, so the 404s below are due to what follows it.
    EXPECT_EQ(client.Get(folder + "ui/ui_login")->body, "shipped login");
    // The doubly escaped %252e decodes once to %2e, not to a dot. An absolute path matters because
    // std::filesystem's operator/ drops the left side when the right is absolute. The name before
    // %00 is a served file, so cutting the text there would answer 200.
    for (const std::string& escape :
         std::vector<std::string>{"../secret", "ui/../../secret", "%2e%2e/secret", "..%2fsecret", "%2E%2E%2Fsecret",
                                  "..%5csecret", "%252e%252e/secret", secret.string(), "%2f" + secret.string(),
                                  "ui/ui_login%00", "link", "neighbour/secret", std::string(7000, 'a')}) {
      EXPECT_EQ(client.Get(folder + escape)->status, 404) << folder << escape;
    }
  }
}

TEST_F(StandInServerTest, AnswersTheGamesProbesInProcess) {
  Package::SetFolder(m_content);
  StandInServer::ServeInProcess();
  const auto ask = [](const char* path) {
    const auto transfer = Http::Get(std::string(Http::kServerAddress) + path);
    RunFrames();
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this lambda returns the
    // body.
    EXPECT_TRUE(transfer->Succeeded()) << path;
    return transfer->Body();
  };
  ask("/ping");
  ask("/ping/search");
  EXPECT_EQ(ask("/release/android/1/ui/ui_login"), "shipped login");
  const Json place = ParseJson(ask("/json"));
  for (const char* key : {"status", "country", "query", "countryCode", "region", "regionName", "city"}) {
    EXPECT_NE(MemberOr<std::string>(place, key), "") << key;
  }
}

TEST_F(StandInServerTest, TheAccountPasswordIsMadeOnceBesideTheDatabaseUnlessOneIsSet) {
  const CloudFiles files = CloudFiles::InFolder(m_root.Path());
  std::filesystem::path kept = files.database;
  // Appends to the file name without a separator: a database a.db keeps its password in
  // a.db.password.
  kept += ".password";
  Settings::Set("cloud.password", "");
  StandInServer::SupplyAccountPassword(files);
  const std::string made = Settings::Get("cloud.password");
  EXPECT_THAT(made, MatchesRegex("[0-9]{8}"));
  EXPECT_EQ(std::filesystem::status(kept).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Another game on the same backend opens the same accounts.
  Settings::Set("cloud.password", "");
  // The setting was just cleared, so an equal password can only have come from the file.
  StandInServer::SupplyAccountPassword(files);
  EXPECT_EQ(Settings::Get("cloud.password"), made);
  // A damaged file is made again; a configured password is left alone.
  WriteFileAtomically(kept, "12ab");
  // Without this the password from the step before would still be set and would match, whatever
  // became of the damaged file.
  Settings::Set("cloud.password", "");
  StandInServer::SupplyAccountPassword(files);
  EXPECT_THAT(Settings::Get("cloud.password"), MatchesRegex("[0-9]{8}"));
  Settings::Set("cloud.password", "24681357");
  StandInServer::SupplyAccountPassword(files);
  EXPECT_EQ(Settings::Get("cloud.password"), "24681357");
  Settings::Set("cloud.password", "");
}

TEST_F(StandInServerTest, APortInUseIsRefused) {
  const LoopbackServer first(m_content);
  // The last colon precedes the port, while the first belongs to the scheme: a URL ending in
  // ":40123" gives 40123.
  const int port = std::stoi(first.Url().substr(first.Url().rfind(':') + 1));
  EXPECT_THROW(HttpListener(HttpHandler(), HttpListener::kLoopback, port), std::runtime_error);
}

}  // namespace
}  // namespace lh
