/*
 * Runs the game's cloud store against an in-process backend and checks what players get from it:
 * redeemed codes, version notices, shared records and payments. The fixture routes the game's HTTP
 * requests into a StandInServer and can refuse a request, or carry it out and spoil its answer.
 * Tests sign accounts up directly at the server, log one in by setting the login manager's fields,
 * and run frames until the answers are in. Redeeming needs two things read beforehand: the game
 * information, which holds the codes, and the account's shared records, which hold the codes
 * already used.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cloud/cloud_game_user.h"
#include "cloud/cloud_login_manager.h"
#include "cloud/cloud_store.h"
#include "cloud/rest/cloud_config.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/framework_test.h"
#include "framework/util/zip_helper.h"
#include "home_ui/ui_contact_us.h"
#include "platform/core/json.h"
#include "platform/net/http.h"
#include "platform/ui/input_field.h"
#include "server/stand_in_server.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"
#include "support/taps.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kApps = "/api/apps/lumenhall";
// As a refused path part this stops the creation of shared records but leaves reading them alone,
// because a query ends in /query and not in /objects.
constexpr const char* kShareObjects = "/buckets/GameUserShareData/objects";

/// The cloud store of the game against the backend, in-process, on a database of its own. A path part set in
/// `m_refused` makes the backend answer 500 to every request for it, one in `m_emptied` "{}".
class CloudStoreTest : public FrameworkTest {
 protected:
  struct Account {
    std::string id;
    std::string token;
    int64_t number = 0;
  };

  // An empty state means that no callback came, which differs from every answer the store can
  // give.
  struct Redeemed {
    std::optional<RewardState> state;
    std::shared_ptr<CloudReward> reward;
  };

  CloudStoreTest() {
    StartApp();
    m_config = CloudInitializing::Instance;
    App::SetDevelopMode(true);
    StartBackend();
  }

  /// A backend afresh; `records` replace the game's operator records.
  void StartBackend(const std::string& records = {}) {
    // Stays empty when no records are given, and the server then uses the game's own.
    std::filesystem::path file;
    if (!records.empty()) {
      // The counter goes up for the records file and again for the database, so no name comes
      // twice: after cloud1.sqlite, a backend with records gets records2.json and cloud3.sqlite.
      // Each backend thus starts without accounts.
      file = m_root.Path() / ("records" + std::to_string(++m_backends) + ".json");
      // The stream is a temporary, closed at the end of this statement, so the text is on disk
      // before the server opens the file.
      std::ofstream(file) << records;
    }
    const std::filesystem::path database = m_root.Path() / ("cloud" + std::to_string(++m_backends) + ".sqlite");
    m_server = std::make_shared<StandInServer>(m_root.Path() / "content", CloudFiles::Beside(database, file));
    // Reads m_server and the path parts anew at each request, so a test can change them between
    // two steps without installing the handler again.
    Http::UseInProcessServer([this](const HttpRequest& request) {
      m_deletes += request.method == HttpMethod::Delete ? 1 : 0;
      // Refused before the server sees it: the request leaves no trace in the database. An emptied
      // one, below, has been carried out by the time its answer is replaced. Tests rely on this
      // difference between "not stored" and "stored, but nobody was told".
      if (!m_refused.empty() && request.url.find(m_refused) != std::string::npos) {
        return HttpResponse{.status = 500, .body = "{}"};
      }
      HttpResponse answer = m_server->Handle(request);
      if (!m_emptied.empty() && request.url.find(m_emptied) != std::string::npos) {
        answer.body = "{}";
      }
      return answer;
    });
  }

  HttpResponse Send(HttpMethod method, const std::string& path, const std::string& body = "",
                    const std::string& token = "") {
    // Goes straight to the server, past the handler above. Refusals, emptied answers and the count
    // of deletions therefore do not touch what a test prepares or inspects this way.
    HttpRequest request{.method = method, .url = path, .body = body};
    request.headers.Set("torvinex-appid", "lumenhall");
    request.headers.Set("torvinex-token", token);
    return m_server->Handle(request);
  }

  // Takes three requests: one registers the name, one trades it for a token, and one reads the
  // account's number with that token. A name can be signed up once per backend, so tests that
  // reuse "ana" start a new backend first.
  Account SignUp(const std::string& name) {
    const std::string login = WriteJson(JsonObject{{"loginName", name}, {"password", "13572468"}});
    EXPECT_EQ(Send(HttpMethod::Post, std::string(kApps) + "/users", login).status, 201);
    // Registration calls the name "loginName", the token request calls it "username".
    const std::string credentials = WriteJson(JsonObject{{"username", name}, {"password", "13572468"}});
    const Json token = ParseJson(Send(HttpMethod::Post, "/api/oauth2/token", credentials).body);
    Account account{MemberOr<std::string>(token, "id"), MemberOr<std::string>(token, "access_token")};
    const Json me = ParseJson(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", account.token).body);
    account.number = MemberOr<int64_t>(me, "numid");
    return account;
  }

  /// Makes it the account logged in, with its shared records read.
  std::shared_ptr<CloudGameUser> LogIn(const Account& account) {
    std::shared_ptr<CloudGameUser> user = StartLogIn(account);
    Settle();
    return user;
  }

  /// The same, with its shared records asked for.
  std::shared_ptr<CloudGameUser> StartLogIn(const Account& account) {
    // No login request is sent; the token, the user and the state are put in place by hand. They
    // must be there before the refresh, whose requests go out in this account's name.
    m_config->Token = account.token;
    auto user = std::make_shared<CloudGameUser>();
    user->SetUserId(account.id);
    user->SetNumberId(account.number);
    m_login.CurrentUser = user;
    m_login.CurrLoginState = CloudLoginState::LoginSuccess;
    m_store.RefreshPublicData(user);
    return user;
  }

  void CreateShared(const Account& account, const std::string& record) {
    // The token makes the record this account's own, which decides who finds it later.
    EXPECT_EQ(Send(HttpMethod::Post, std::string(kApps) + kShareObjects, record, account.token).status, 201);
  }

  Redeemed Redeem(const std::string& code) {
    Redeemed redeemed;
    // Writes into a local of Redeem, so the answer has to come within the frames that Settle runs.
    m_store.OpenRewardCode(code, [&redeemed](RewardState state, std::shared_ptr<CloudReward> reward) {
      redeemed = {state, std::move(reward)};
    });
    Settle();
    return redeemed;
  }

  // Twelve frames leave room for requests that follow one another, such as a query and then the
  // download of a body. A longer chain in the store would need more.
  static void Settle() { RunFrames(12); }

  /// What paying for a code needs besides the store.
  struct Payments {
    CountDownManager countdowns;
    GameUserItemManager items;
    GameRewardManager rewards;
  };

  /// The game booted, against a backend afresh, so that a code's reward can be credited and shown.
  std::unique_ptr<Payments> BootForPayments() {
    Boot();
    // Taken again after Boot, so that StartLogIn puts the token on the instance now in use.
    m_config = CloudInitializing::Instance;
    StartBackend();
    LoadBundle("ui/ui_hud");
    LumenhalleApp::SettingData = LumenhallSettingData::Load();
    // Made last, once the game is booted and its setting data is loaded. The caller must keep the
    // result for as long as codes are to be paid.
    return std::make_unique<Payments>();
  }

  // Declared before the server and therefore destroyed after it, since the server's database lies
  // in this folder.
  TempFolder m_root;
  int m_backends = 0;
  std::shared_ptr<StandInServer> m_server;
  std::string m_refused;
  /// A path part whose requests the backend carries out, answering "{}" in place of what it did.
  std::string m_emptied;
  /// The deletions that the backend has been asked for.
  int m_deletes = 0;
  Ref<CloudInitializing> m_config;
  // The store and the login manager are members, so they exist before the constructor's body
  // starts the app.
  CloudStore m_store;
  CloudLoginManager m_login;
};

TEST_F(CloudStoreTest, EachRedemptionAnswersAsTheShippedCodesSay) {
  LogIn(SignUp("ana"));
  m_store.GetGameInformation();
  Settle();
  struct Case {
    const char* code;
    RewardState state;
    const char* entry;  // the code of the entry given back; empty for none
    RewardCodeGives gives = RewardCodeGives::Gold;
    const char* value = "";
  };
  // The order matters, as all rows share one account. HALLGOLD succeeds once and is used from then
  // on. HALLGOLDEN gives back the same entry, so a longer input is taken for the code it begins
  // with. Lower-case "hallgold" finds nothing: the store compares the case as it stands.
  const Case cases[] = {
      {"", RewardState::CodeNotExist, ""},
      {"NOSUCHCD", RewardState::CodeNotExist, ""},
      {"hallgold", RewardState::CodeNotExist, ""},
      {"HALLLAMP", RewardState::CodeNotExist, ""},  // for the account numbered 0 alone
      {"HALLPAST", RewardState::VersionError, "HALLPAST", RewardCodeGives::Gold, "100"},
      {"HALLGOLD", RewardState::GetRewardSuccess, "HALLGOLD", RewardCodeGives::Gold, "100"},
      {"HALLHART", RewardState::GetRewardSuccess, "HALLHART", RewardCodeGives::Heart},
      {"HALLTOOL", RewardState::GetRewardSuccess, "HALLTOOL", RewardCodeGives::Prop, "0|2,3|1"},
      {"HALLJUMP", RewardState::GetRewardSuccess, "HALLJUMP", RewardCodeGives::JumpStage, "10"},
      {"HALLCOIN", RewardState::GetRewardSuccess, "HALLCOIN", RewardCodeGives::CP, "500"},
      {"HALLGOLD", RewardState::CodeHasBeenUsed, "HALLGOLD", RewardCodeGives::Gold, "100"},
      {"HALLGOLDEN", RewardState::CodeHasBeenUsed, "HALLGOLD", RewardCodeGives::Gold, "100"},
  };
  for (const Case& expected : cases) {
    const Redeemed redeemed = Redeem(expected.code);
    EXPECT_EQ(redeemed.state, expected.state) << expected.code;
    // Looks at the first character: an empty entry starts with the terminating zero and stands for
    // no reward. A code that is out of date or used still gives its entry back.
    ASSERT_EQ(redeemed.reward != nullptr, *expected.entry != 0) << expected.code;
    if (redeemed.reward) {
      EXPECT_EQ(redeemed.reward->RewardCode, expected.entry);
      EXPECT_EQ(redeemed.reward->RewardType, expected.gives) << expected.code;
      EXPECT_EQ(redeemed.reward->Value1, expected.value) << expected.code;
    }
  }

  // The uses are the account's records: another device finds them.
  const auto again = std::make_shared<CloudGameUser>();
  // A new user object with the same id holds nothing at first, so whatever it lists below came
  // from the backend.
  again->SetUserId(m_login.CurrentUser->UserId());
  m_store.RefreshPublicData(again);
  Settle();
  std::vector<std::string> used;
  for (const auto& use : again->UseCodes) {
    used.push_back(use->RewordCode());
    EXPECT_GT(use->UseDate(), DateTime(2020, 1, 1));
  }
  // In the order of redemption, with one use for each success. The refused codes and the repeated
  // HALLGOLD left no record.
  EXPECT_THAT(used, ElementsAre("HALLGOLD", "HALLHART", "HALLTOOL", "HALLJUMP", "HALLCOIN"));

  m_login.CurrLoginState = CloudLoginState::LoginFailed;
  // The login is looked at before the code: HALLGOLD has been used, yet the answer is UnLogin.
  EXPECT_EQ(Redeem("HALLGOLD").state, RewardState::UnLogin);
}

TEST_F(CloudStoreTest, ARedemptionThatCannotBeRecordedIsAServerErrorAndLeavesTheCodeFree) {
  const std::shared_ptr<CloudGameUser> user = LogIn(SignUp("ana"));
  Redeemed redeemed = Redeem("HALLGOLD");
  EXPECT_EQ(redeemed.state, RewardState::SeverError) << "no game information yet";
  EXPECT_FALSE(redeemed.reward);

  m_store.GetGameInformation();
  Settle();
  // The game information is known now, so the code is found and comes back with the error. Saving
  // its use is what fails.
  m_refused = kShareObjects;
  redeemed = Redeem("HALLGOLD");
  EXPECT_EQ(redeemed.state, RewardState::SeverError);
  ASSERT_TRUE(redeemed.reward);
  EXPECT_EQ(redeemed.reward->RewardCode, "HALLGOLD");
  EXPECT_THAT(user->UseCodes, IsEmpty());
  TakeErrors();

  m_refused.clear();
  // The same account, but its records were not read into this object. The store cannot tell which
  // codes it has used, and refuses where it might otherwise pay twice.
  m_login.CurrentUser = std::make_shared<CloudGameUser>();
  m_login.CurrentUser->SetUserId(user->UserId());
  EXPECT_EQ(Redeem("HALLGOLD").state, RewardState::SeverError) << "its shared records were never asked for";

  // Back to the user whose records were read. The failed attempts left no use behind, so the code
  // still pays.
  m_login.CurrentUser = user;
  EXPECT_EQ(Redeem("HALLGOLD").state, RewardState::GetRewardSuccess);
}

TEST_F(CloudStoreTest, TwoRedemptionsOfOneCodeInFlightPayOnce) {
  const std::shared_ptr<CloudGameUser> user = LogIn(SignUp("ana"));
  m_store.GetGameInformation();
  Settle();
  std::vector<RewardState> states;
  // No frame runs between the two calls, so both are under way before either has been saved.
  for (int tap = 0; tap < 2; ++tap) {
    m_store.OpenRewardCode("HALLGOLD",
                           [&states](RewardState state, std::shared_ptr<CloudReward>) { states.push_back(state); });
  }
  Settle();
  // The second is answered while the first one's use is being saved.
  EXPECT_THAT(states, ElementsAre(RewardState::CodeHasBeenUsed, RewardState::GetRewardSuccess));
  // One use in the list, though the store was asked twice.
  EXPECT_EQ(user->UseCodes.size(), 1);
}

TEST_F(CloudStoreTest, TheVersionEntryOfThisBuildGoesToTheStore) {
  const auto records = [](const std::string& versions) {
    // The body is a compressed empty object: it can be read and adds nothing, which leaves the
    // versions as the one thing under test. They are spliced in as raw JSON, so a case may pass a
    // list or a quoted text.
    const std::string body = ZipHelper::GZipCompressString("{}");
    return R"({"GameInfoBucket":[{"_body":")" + body + R"(","NewGameVersion":)" + versions + "}]}";
  };
  // The first entry is passed over for its channel. The second applies, although its "lowversion"
  // is in lower case, and the third comes too late. The expected values, 60000 and the rest, are
  // those of the second.
  const std::string chosen = R"([{"LowVersion":50000,"LatestVersion":50010,"VersionChannel":"store","ForceUpdate":2},
      {"lowversion":40000,"LatestVersion":60000,"UpdateContent":"New rooms","DownLoadUrl":"https://get.lumenhall.invalid",
       "ForceUpdate":1,"Ban":1},
      {"LowVersion":50008,"LatestVersion":50008}])";
  struct Case {
    std::string name;
    std::string records;  // empty: the game's own
    std::optional<std::string> version;
    std::string url;  // "old" where the key keeps its earlier value; empty where it is deleted
    int force;
    int ban;
    std::string contents;
  };
  // Where an entry applies, what it leaves out becomes 0 or empty: the ftp case keeps 50009 but
  // loses its address. Where none applies, NewVersion alone is deleted, and the other keys keep
  // the values they had.
  const Case cases[] = {
      {"shipped", "", "50008", "", 0, 0, "Lumenhall is up to date."},
      {"the first that applies, none of a channel", records(chosen), "60000", "https://get.lumenhall.invalid", 1, 1,
       "New rooms"},
      {"stored as text", records(WriteJson(Json(chosen))), "60000", "https://get.lumenhall.invalid", 1, 1, "New rooms"},
      {"an address without its scheme", records(R"([{"LowVersion":1,"LatestVersion":50009,"DownLoadUrl":"ftp://x"}])"),
       "50009", "", 0, 0, ""},
      {"none applies", records(R"([{"LowVersion":1,"LatestVersion":2,"ForceUpdate":1}])"), std::nullopt, "old", 7, 3,
       "old"},
  };
  for (const Case& expected : cases) {
    // A new backend for each row, which also lets "ana" sign up again.
    StartBackend(expected.records);
    LogIn(SignUp("ana"));
    // Marks each key with a value that no entry gives, so that a key left alone can be told from
    // one that was reset.
    for (const char* key : {"NewVersion", "NewVersionUrl", "NewVersionContents"}) {
      DB::SetString(key, "old");
    }
    DB::SetInt("ForceUpdate", 7);
    DB::SetInt("BanClient", 3);
    bool called = false;
    m_store.GetGameInformation([&called] { called = true; });
    Settle();
    EXPECT_TRUE(called) << expected.name;
    // Asks for the key first, because a deleted key and an empty text would read alike.
    EXPECT_EQ(DB::HasKey("NewVersion") ? std::optional(DB::GetString("NewVersion")) : std::nullopt, expected.version)
        << expected.name;
    EXPECT_EQ(DB::GetString("NewVersionUrl"), expected.url) << expected.name;
    EXPECT_EQ(DB::GetInt("ForceUpdate"), expected.force) << expected.name;
    EXPECT_EQ(DB::GetInt("BanClient"), expected.ban) << expected.name;
    const std::string contents = DB::GetString("NewVersionContents");
    // The store keeps the contents compressed. The "old" mark was written plain and must not go
    // through decompression.
    EXPECT_EQ(contents == "old" ? contents : ZipHelper::GZipDecompressString(contents), expected.contents)
        << expected.name;
  }
}

TEST_F(CloudStoreTest, TheBodyIsReadWhateverTheCaseOfItsNamesAndABadOneChangesNothing) {
  const auto records = [](const std::string& versions, const std::string& body) {
    // Built from Json values, so any text can serve as the body, even one that is not base64.
    const Json record = JsonObject{{"NewGameVersion", ParseJson(versions)}, {"_body", body}};
    return WriteJson(JsonObject{{"GameInfoBucket", JsonArray{record}}});
  };
  const std::string version = R"([{"LowVersion":1,"LatestVersion":2}])";
  // Odd capitals in the names must not matter, and the unknown "Other" is ignored. The body brings
  // a "Version" list of its own, which must give way to the record's: the check below expects
  // LatestVersion 2, which the body's entry does not have.
  const std::string body =
      ZipHelper::GZipCompressString(R"({"rewardcodes":[{"REWARDCODE":"ABCDEFGH","usEVersion":7,"Other":1}],
                                        "Version":[{"LowVersion":5}],"Notices":[{"Name":"Lamps"}]})");
  StartBackend(records(version, body));
  LogIn(SignUp("ana"));
  std::shared_ptr<GameInfo> read;
  m_store.QueryGameInfomation([&read](std::shared_ptr<GameInfo> info) { read = std::move(info); });
  Settle();
  ASSERT_TRUE(read);
  // The same object, not a copy: what the callback receives is what the store goes on using.
  EXPECT_EQ(read, m_store.GameInformation());
  ASSERT_EQ(read->RewardCodes.size(), 1);
  EXPECT_EQ(read->RewardCodes[0].RewardCode, "ABCDEFGH");
  EXPECT_EQ(read->RewardCodes[0].UseVersion, 7);
  EXPECT_THAT(read->RewardCodes[0].UserIds, IsEmpty()) << "every account may redeem it";
  ASSERT_EQ(read->Version.size(), 1);
  EXPECT_EQ(read->Version[0].LatestVersion, 2);
  ASSERT_EQ(read->Notices.size(), 1);
  EXPECT_EQ(read->Notices[0].Name, "Lamps");
  EXPECT_THAT(read->RollBacks, IsEmpty());

  // From here the download of the body fails while the query still works. The codes read earlier
  // have to survive that.
  m_refused = "/body";
  bool called = false;
  read->DownLoadBody([&called] { called = true; });
  Settle();
  EXPECT_FALSE(called) << "the download failed";
  EXPECT_EQ(read->RewardCodes.size(), 1);
  TakeErrors();
  m_refused.clear();

  // Two ways to be unreadable: a text that does not decode, and one that decodes to JSON whose
  // RewardCodes is a number and not a list.
  for (const std::string& bad : {std::string("not base64!"), ZipHelper::GZipCompressString(R"({"RewardCodes":3})")}) {
    StartBackend(records(version, bad));
    LogIn(SignUp("ana"));
    m_store.QueryGameInfomation([&read](std::shared_ptr<GameInfo> info) { read = std::move(info); });
    Settle();
    // The store has moved on to the new record, whose codes are empty, while `read` still holds
    // the first one. Its single code, checked after the loop, shows that the callback did not run.
    EXPECT_EQ(m_store.GameInformation()->RewardCodes.size(), 0) << bad;
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("body cannot be read"))) << bad;
  }
  EXPECT_EQ(read->RewardCodes.size(), 1) << "no callback came";
}

TEST_F(CloudStoreTest, VersionsThatAreNoListEndTheQuery) {
  // The versions are an object where a list is expected. The query then stops with one error, and
  // its callback does not come, so a caller must not wait for it.
  StartBackend(R"({"GameInfoBucket":[{"NewGameVersion":{"LowVersion":1}}]})");
  LogIn(SignUp("ana"));
  bool called = false;
  m_store.QueryGameInfomation([&called](std::shared_ptr<GameInfo>) { called = true; });
  Settle();
  EXPECT_FALSE(called);
  EXPECT_THAT(m_store.GameInformation()->Version, IsEmpty());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("versions cannot be read")));
}

TEST_F(CloudStoreTest, AnAccountFindsItsOwnSharedRecordsOnly) {
  const Account ana = SignUp("ana");
  const Account bo = SignUp("bo");
  // DataType decides where a record goes: 3 is a used code, 4 a backup, 5 an invite and 6 the
  // public data. No list keeps a 7.
  CreateShared(ana, R"({"DataType":3,"Value1":"HALLGOLD","Extra":"kept"})");
  CreateShared(ana, R"({"DataType":4,"Value1":2,"Value2":"saved"})");
  CreateShared(ana, R"({"DataType":5,"Value1":"g-17","Value2":2})");
  CreateShared(ana, R"({"DataType":6,"Value1":9})");
  CreateShared(ana, R"({"DataType":7})");
  CreateShared(ana, R"({"Note":"of no kind"})");
  CreateShared(bo, R"({"DataType":3,"Value1":"HALLCOIN"})");

  const std::shared_ptr<CloudGameUser> user = LogIn(ana);
  ASSERT_EQ(user->UseCodes.size(), 1);
  EXPECT_EQ(user->UseCodes[0]->RewordCode(), "HALLGOLD");
  // A member the class has no accessor for is kept with the record.
  EXPECT_EQ(user->UseCodes[0]->Get<std::string>("Extra"), "kept");
  // The record names no date, and the use reports a default DateTime instead of failing.
  EXPECT_EQ(user->UseCodes[0]->UseDate(), DateTime());
  ASSERT_EQ(user->BackUpDatas.size(), 1);
  EXPECT_EQ(user->BackUpDatas[0]->DataVersion(), 2);
  EXPECT_EQ(user->BackUpDatas[0]->Data(), "saved");
  ASSERT_EQ(user->Invites.size(), 1);
  EXPECT_EQ(user->Invites[0]->PlatformUserId(), "g-17");
  EXPECT_EQ(user->PublicData->Sentiment(), 9);
  // The record of no kind is gone from the backend; the one of a kind that no list keeps stays.
  const Json left = ParseJson(Send(HttpMethod::Post, std::string(kApps) + "/buckets/GameUserShareData/query",
                                   R"({"bucketQuery":{"clause":{"type":"all"}}})", ana.token)
                                  .body);
  // Six records were created for ana and the one without a DataType was deleted, which leaves
  // five. Bo's record is not among them.
  EXPECT_EQ(left.at("results").as_array().size(), 5);

  m_store.GetGameInformation();
  Settle();
  EXPECT_EQ(Redeem("HALLGOLD").state, RewardState::CodeHasBeenUsed);
  // Bo has used HALLCOIN and ana has not: a use binds the account, not the code.
  EXPECT_EQ(Redeem("HALLCOIN").state, RewardState::GetRewardSuccess) << "another account's use does not count";

  const std::shared_ptr<CloudGameUser> other = LogIn(bo);
  ASSERT_EQ(other->UseCodes.size(), 1);
  EXPECT_EQ(other->UseCodes[0]->RewordCode(), "HALLCOIN");
  EXPECT_THAT(other->BackUpDatas, IsEmpty());
}

TEST_F(CloudStoreTest, RecordsOfNoKindAreDeletedAFewAtATime) {
  const Account ana = SignUp("ana");
  constexpr int kRecords = 10;
  for (int record = 0; record < kRecords; ++record) {
    CreateShared(ana, R"({"Note":"of no kind"})");
  }
  CreateShared(ana, R"({"DataType":3,"Value1":"HALLGOLD"})");
  // No frames have run when this returns, so the loop below sees the deletions from the first
  // frame on.
  const std::shared_ptr<CloudGameUser> user = StartLogIn(ana);
  // A second refresh meanwhile deletes none of them twice.
  m_store.RefreshPublicData(user);
  std::vector<int> perFrame;
  // The limit of 60 frames ends the loop even if the deletions stall; the count below then fails
  // in place of a test that hangs.
  while (m_deletes < kRecords && perFrame.size() < 60) {
    const int before = m_deletes;
    RunFrames(1);
    perFrame.push_back(m_deletes - before);
  }
  // Further frames, in which a record deleted twice would push the count above ten.
  RunFrames(12);
  EXPECT_EQ(m_deletes, kRecords);
  // At most four reach the backend in one frame, so ten records need three frames or more.
  EXPECT_LE(std::ranges::max(perFrame), 4) << "the deletions in flight at once";
  const Json left = ParseJson(Send(HttpMethod::Post, std::string(kApps) + "/buckets/GameUserShareData/query",
                                   R"({"bucketQuery":{"clause":{"type":"all"}}})", ana.token)
                                  .body);
  EXPECT_EQ(left.at("results").as_array().size(), 1);
  EXPECT_EQ(user->UseCodes.size(), 1);
}

TEST_F(CloudStoreTest, ARefreshWithoutRecordsKeepsTheListsAndAFailedOneSaysSo) {
  const std::shared_ptr<CloudGameUser> user = LogIn(SignUp("ana"));
  // Put into the list by hand and unknown to the backend. A refresh that finds no records must not
  // throw it away.
  user->UseCodes.push_back(std::make_shared<CloudUserUseCode>());
  std::vector<std::string> ends;
  const auto refresh = [&] {
    m_store.RefreshPublicData(
        user, [&ends] { ends.push_back("success"); }, [&ends] { ends.push_back("error"); });
    Settle();
  };
  refresh();
  EXPECT_EQ(user->UseCodes.size(), 1);

  user->PublicData->SetSentiment(4);
  // Refuses the query itself, so the refresh ends in its error callback. The sentiment of 4 set
  // above is gone afterwards, because the public record is replaced even when the refresh fails.
  m_refused = "/buckets/GameUserShareData/query";
  refresh();
  EXPECT_THAT(ends, ElementsAre("success", "error"));
  EXPECT_EQ(user->PublicData->Sentiment(), 0) << "a new, empty public record";
  TakeErrors();
}

TEST_F(CloudStoreTest, FriendsAreDeletedByServerCode) {
  LogIn(SignUp("ana"));
  bool deleted = false;
  // No friend was made beforehand; the test asks for the success callback and nothing more.
  m_store.DeleteFriend("f00d", [&deleted] { deleted = true; });
  Settle();
  EXPECT_TRUE(deleted);
}

TEST_F(CloudStoreTest, ClearingLocalProgressDeletesTheCloudSyncedValuesOnly) {
  // The tags are the list of what the cloud keeps. Each gets a value first, so that its absence
  // afterwards means it was deleted.
  for (const SyncTag& tag : LocalUser::SyncTags()) {
    DB::SetString(tag.Key, "x");
  }
  DB::SetString("MusicOn", "1");
  CloudStore::ClearLocalProgress();
  for (const SyncTag& tag : LocalUser::SyncTags()) {
    EXPECT_FALSE(DB::HasKey(tag.Key)) << tag.Key;
  }
  EXPECT_TRUE(DB::HasKey("MusicOn"));
}

TEST_F(CloudStoreTest, TheSupportWindowPaysARedeemedCodeOnce) {
  const std::unique_ptr<Payments> payments = BootForPayments();
  LogIn(SignUp("ana"));
  m_store.GetGameInformation();
  Settle();
  LocalUser::Current().AddMoney(0, "Test");  // reads the starting balance
  const int before = LocalUser::Current().Money;

  for (int tap = 0; tap < 2; ++tap) {
    // The reward window takes the support window's place.
    const Ref<UIContactUs> window = CurrentState().UI.Pop<UIContactUs>();
    RunSeconds(1);
    // In lower case on purpose. The store itself does not find "hallgold", so the window has to
    // change the case before it asks.
    window->Find<InputField>("InputCode")->SetValue("hallgold");
    ASSERT_TRUE(Tap(window->transform->Find("BtRewardCode")));
    RunSeconds(1);
  }
  // Two rounds with the same code add 100 once; the second finds the use of the first.
  EXPECT_EQ(LocalUser::Current().Money, before + 100);
  EXPECT_EQ(m_login.CurrentUser->UseCodes.size(), 1);
}

TEST_F(CloudStoreTest, AUseStoredWithoutAReadableAnswerIsPaidOnceItIsKnownToBeStored) {
  const std::unique_ptr<Payments> payments = BootForPayments();
  const Account account = SignUp("ana");
  std::shared_ptr<CloudGameUser> user = LogIn(account);
  m_store.GetGameInformation();
  Settle();
  LocalUser& player = LocalUser::Current();
  player.AddMoney(0, "Test");  // reads the starting balances
  const int gems = player.Money;
  const int coins = player.Coins;
  // Redeems and passes the answer on to the support window's handler. The balances then show what
  // was paid by either of them, and the state tells what the player was answered.
  const auto redeem = [&](const std::string& code) {
    std::optional<RewardState> answer;
    m_store.OpenRewardCode(code, [&answer, code](RewardState state, const std::shared_ptr<CloudReward>& reward) {
      answer = state;
      UIContactUs::OnRewardCodeResult(code, state, reward);
    });
    Settle();
    RunSeconds(1);
    return answer;
  };
  // Stands for a new start of the game: a new user object reads its records from the backend, and
  // only then are stored codes paid. The store and the managers stay the same objects.
  const auto startAgain = [&] {
    user = LogIn(account);
    m_store.PayStoredCodes(user, true);
    RunSeconds(1);
  };

  // The create's answer holds no id: the account's records show the use, and the code pays.
  m_emptied = kShareObjects;
  // The answer is still a server error, as the create's own reply could not be read, but the 100
  // are paid all the same.
  EXPECT_EQ(redeem("HALLGOLD"), RewardState::SeverError);
  EXPECT_EQ(player.Money, gems + 100);
  EXPECT_EQ(redeem("HALLGOLD"), RewardState::CodeHasBeenUsed);
  startAgain();
  // Unchanged: a code paid during play must not be paid again at the next start.
  EXPECT_EQ(player.Money, gems + 100);

  // The records cannot be read either: the next start finds the use and pays it, once.
  m_refused = "/GameUserShareData/query";
  EXPECT_EQ(redeem("HALLCOIN"), RewardState::SeverError);
  EXPECT_EQ(player.Coins, coins);
  m_refused.clear();
  m_emptied.clear();
  startAgain();
  // With the records readable again the use is found and its 500 coins arrive. A further start
  // adds nothing, so a payment is remembered from one start to the next.
  EXPECT_EQ(player.Coins, coins + 500);
  startAgain();
  EXPECT_EQ(player.Coins, coins + 500);

  // A use that never reached the backend is forgotten at the next start, and the code may be redeemed then.
  m_refused = kShareObjects;
  EXPECT_EQ(redeem("HALLHART"), RewardState::SeverError);
  m_refused.clear();
  startAgain();
  EXPECT_EQ(redeem("HALLHART"), RewardState::GetRewardSuccess);
  TakeErrors();
}

TEST_F(CloudStoreTest, ThereIsOneStore) {
  // The fixture's own m_store is alive here, and a second store beside it must throw.
  EXPECT_THROW(CloudStore(), std::exception);
}

}  // namespace
}  // namespace lh
