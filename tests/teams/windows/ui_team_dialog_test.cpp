/*
 * Tests the team dialog at two levels. Its static rules, the text of a message's age and the
 * actions allowed on a member, are checked from tables without starting the game. The rest drives
 * a running game with text commands until a leader has the members' list open, then taps, types
 * and reads back what is shown. One fixture uses a fresh data folder, the other adds a server
 * behind a proxy, whose faults show how the dialog treats wrong or refused answers.
 */
#include "teams/windows/ui_team_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "drive/commands.h"
#include "drive/run.h"
#include "platform/assets/package.h"
#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/device/launch_options.h"
#include "platform/ui/text.h"
#include "server/stand_in_server.h"
#include "support/corrupting_proxy.h"
#include "support/loopback_server.h"
#include "support/team_flows.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Not;

// A larger unit takes over only past its limit: 60 minutes still read "60min0sec" and 61 read
// "1h1min"; 24 hours read "24h0min" and 50 read "2d2h", from 2 * 24 + 2. Negative ages are cut to
// zero, and the last case, some 3.65 million days below zero, checks that this holds at the far
// end of the date range.
TEST(UITeamDialogTest, AMessagesAgeReadsInTheLargestTwoUnitsPastEachStrictLimit) {
  const struct {
    TimeSpan age;
    const char* text;
  } cases[] = {
      {TimeSpan::FromSeconds(0), "0min0sec ago"},
      {TimeSpan::FromSeconds(90), "1min30sec ago"},
      {TimeSpan::FromMinutes(60), "60min0sec ago"},
      {TimeSpan::FromMinutes(61), "1h1min ago"},
      {TimeSpan::FromMinutes(125), "2h5min ago"},
      {TimeSpan::FromHours(24), "24h0min ago"},
      {TimeSpan::FromHours(50), "2d2h ago"},
      // A stamp ahead of the server's clock, however far.
      {TimeSpan::FromSeconds(-37), "0min0sec ago"},
      {DateTime(1, 1, 1) - DateTime(9999, 12, 31), "0min0sec ago"},
  };
  for (const auto& [age, text] : cases) {
    EXPECT_EQ(UITeamDialog::AgeText(age), text) << age.ToString();
  }
}

// The leader gets the same pair of actions on a plain member and on a co-leader, since one button
// both grants and takes the role. Nobody gets an action on a row of their own, and a co-leader
// gets none on an equal or on the leader.
TEST(UITeamDialogTest, OnlyLeadersActOnMatesAndCoLeadersOnlyRemovePlainMembers) {
  using Actions = UITeamDialog::MemberActions;
  const struct {
    MemberType player;
    MemberType tapped;
    bool tappedIsPlayer;
    Actions actions;
  } cases[] = {
      {MemberType::Leader, MemberType::Member, false, Actions::CoLeaderAndKickOut},
      {MemberType::Leader, MemberType::CoLeader, false, Actions::CoLeaderAndKickOut},
      {MemberType::Leader, MemberType::Leader, true, Actions::None},
      {MemberType::CoLeader, MemberType::Member, false, Actions::KickOut},
      {MemberType::CoLeader, MemberType::CoLeader, false, Actions::None},
      {MemberType::CoLeader, MemberType::Leader, false, Actions::None},
      {MemberType::CoLeader, MemberType::CoLeader, true, Actions::None},
      {MemberType::Member, MemberType::Member, false, Actions::None},
      {MemberType::Member, MemberType::Leader, false, Actions::None},
  };
  for (const auto& [player, tapped, self, actions] : cases) {
    EXPECT_EQ(UITeamDialog::ActionsOn(player, tapped, self), actions)
        << EnumName(player) << " on " << EnumName(tapped) << (self ? " (self)" : "");
  }
}

/// The leader of a new open team, with the members' list open after two team mates, picked by the backend's
/// stand-ins (a different two at each run), have joined it.
constexpr std::string_view kLeaderWithMates[] = {LH_TEAMS_FROM_THE_HOME("30"), LH_LEADER_WITH_MATES};

// The options are applied before the first command is performed, so the game starts on the fresh
// folder. As `m_data` is declared before `m_run`, the run is destroyed first and the folder
// outlives it.
class UITeamDialogQuestionTest : public testing::Test {
 protected:
  UITeamDialogQuestionTest() {
    LaunchOptions options;
    options.data_dir = m_data.Path().string();
    options.Apply(LaunchOptions::DefaultData::Fresh);
    for (const std::string_view line : kLeaderWithMates) {
      drive::Perform(m_run, line);
    }
  }

  // A failed command and an answer that is no string both become an empty string, so a test that
  // compares names must first check that it has one.
  std::string Get(const std::string& what) {
    const drive::Reply reply = drive::Perform(m_run, "get " + what);
    return reply && reply->is_string() ? std::string(reply->as_string()) : std::string();
  }

  /// Taps the first row's member and one of the actions that open below it; answers the question it asks.
  std::string Ask(std::string_view action) {
    drive::Perform(m_run, "tap UITeamDialog/MembersView/MemberListView/Content/Row");
    drive::Perform(m_run, "run 1");
    drive::Perform(m_run, "tap UITeamDialog/MembersView/EditMemberView/" + std::string(action));
    drive::Perform(m_run, "run 1");
    return Get("text UIMessageBox/TextTips");
  }

  // Gives the consenting answer; `ButtonLeft` is the one that leaves things as they are. The
  // frames after it let the change reach the list.
  void Agree() {
    drive::Perform(m_run, "tap UIMessageBox/ButtonRight");
    drive::Perform(m_run, "run 3");
  }

  TempFolder m_data;
  drive::Run m_run{drive::Handover{.seed = 1, .utc_ticks = DateTime(2026, 1, 31, 9, 0, 0).Ticks()}};
};

TEST_F(UITeamDialogQuestionTest, EveryQuestionOnAMemberNamesTheMemberTapped) {
  // The mates differ from run to run, so the expected name is read from the row instead of being
  // written into the test.
  const std::string name = Get("text UITeamDialog/MembersView/MemberListView/Content/Row/TextName");
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(Ask("ButtonCoLeader"), "Make " + name + " a co-leader?");
  Agree();
  // `Ask` taps the first row whoever is in it. If the promotion had moved another member there,
  // the next question would be about someone else, so the test stops here in that case.
  ASSERT_EQ(Get("text UITeamDialog/MembersView/MemberListView/Content/Row/TextName"), name);
  EXPECT_EQ(Ask("ButtonCoLeader"), "Remove " + name + " as co-leader?");
  // Declines, so that the member is still in the team for the question about removal.
  drive::Perform(m_run, "tap UIMessageBox/ButtonLeft");
  drive::Perform(m_run, "run 1");
  EXPECT_EQ(Ask("ButtonKickOut"), "Remove " + name + " from the team?");
}

/// The same leader, on a backend served over HTTP behind a proxy that can spoil the members' answers.
class UITeamDialogProxiedTest : public testing::Test {
 protected:
  UITeamDialogProxiedTest() {
    LaunchOptions options;
    options.data_dir = m_data.Path().string();
    // The proxy is a member and so already exists when this body runs; the game talks to the
    // proxy's address, not to the server's.
    options.server = m_proxy.Url();
    options.Apply(LaunchOptions::DefaultData::Fresh);
    // The game's settings are read as the options apply; the password is the backend's.
    StandInServer::SupplyAccountPassword(m_cloud);
    for (const std::string_view line : kLeaderOnAServer) {
      drive::Perform(m_run, line);
    }
  }

  /// As `kLeaderWithMates`, with the answers of the first start held back until the home has queued its windows, as a
  /// served backend may answer: the team button then leads to the list, without the teams' introduction.
  static constexpr std::string_view kLeaderOnAServer[] = {"flag CloudSwitchTeam 1",
                                                          "flag CloudSwitchStageRace 0",
                                                          "flag CloudSwitchChampionLeague 0",
                                                          "flag CloudSwitchDesignQuest 0",
                                                          "flag CloudSwitchLevelTreasure 0",
                                                          "flag CloudSwitchSettingSail 0",
                                                          "flag CloudSwitchEndlessReward 0",
                                                          "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
                                                          "set AvailabeStage 30",
                                                          "set UserMoney 500",
                                                          "set DisplayName \"Alice\"",
                                                          "set PlayedStories \"Start\\nRoom_Unlock_1\"",
                                                          "net slow 2",
                                                          "boot",
                                                          "tap UILogin/ButtonPlay",
                                                          "await MapState",
                                                          "run 12",
                                                          "net slow 0",
                                                          "run 3",
                                                          "tap HUD/ButtonTeam",
                                                          "await UITeamList",
                                                          "run 3",
                                                          LH_LEADER_WITH_MATES};

  // Gives the raw JSON, unlike the other fixture's `Get`, because this one also reads flags and
  // lists. A failed command gives null.
  Json Get(const std::string& what) { return drive::Perform(m_run, "get " + what).value_or(Json()); }

  /// The names that the members' list shows, from the top.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    const Json shown = Get("texts UITeamDialog/MembersView/MemberListView/Content/Row/TextName");
    for (const Json& name : shown.is_array() ? shown.as_array() : JsonArray()) {
      names.emplace_back(name.as_string());
    }
    return names;
  }

  /// The members' queries asked since the last look.
  int MemberQueries() {
    // The proxy keeps its full list of requests, and `m_seen` marks how far it has been read. With
    // 40 seen and 45 listed, the loop looks at 40 to 44 and leaves 45 behind, so a query is
    // counted once.
    const std::vector<HttpRequest> asked = m_proxy.Requests();
    int queries = 0;
    for (size_t each = std::exchange(m_seen, asked.size()); each < asked.size(); ++each) {
      queries += asked[each].url.ends_with("/buckets/TeamMemberTable/query") ? 1 : 0;
    }
    return queries;
  }

  // The declaration order is needed: the cloud files sit in the backend folder, the server uses
  // those files, the proxy forwards to the server's address, and the run comes last. Destruction
  // goes the other way, so the game ends before the backend it talks to.
  TempFolder m_data;
  TempFolder m_backend;
  CloudFiles m_cloud = CloudFiles::Beside(m_backend.Path() / "cloud.sqlite");
  // The handler owns the server through its capture, so the server lives as long as the handler
  // does.
  LoopbackServer m_served{[server = std::make_shared<StandInServer>(Package::Folder(), m_cloud)](
                              const HttpRequest& request) { return server->Handle(request); }};
  CorruptingProxy m_proxy{CorruptingProxy::Forward(m_served.Url())};
  size_t m_seen = 0;
  drive::Run m_run{drive::Handover{.seed = 1, .utc_ticks = DateTime(2026, 1, 31, 9, 0, 0).Ticks()}};
};

TEST_F(UITeamDialogProxiedTest, AMembersAnswerOfAnotherTeamIsRefusedAndAskedForAgainLaterAndLater) {
  const Json mallory = ParseJson(R"({"_id":"m-1","teamId":"another","userId":"mallory","userName":"Mallory"})");
  // Here `teamId` is a number, so the record has the wrong type where a string is expected.
  const Json wrongKind = ParseJson(R"({"_id":"m-2","teamId":7,"userId":"mallory","userName":"Mallory"})");
  ASSERT_THAT(Names(), Contains("Alice"));
  const std::string teamId = std::string(Get("store TeamId").as_string());
  ASSERT_FALSE(teamId.empty());
  // Carries the player's real team id, so the fault is not the team but that one record comes
  // twice in an answer.
  Json twice = JsonObject{{"_id", "m-3"}, {"teamId", teamId}, {"userId", "mallory"}, {"userName", "Mallory"}};
  for (const JsonArray& results : {JsonArray{mallory}, JsonArray{wrongKind}, JsonArray{twice, twice}}) {
    SCOPED_TRACE(WriteJson(Json(results)));
    // The patch swaps the `results` of the members' query for the faulty ones. Other requests do
    // not match the method and path, so the rest of the dialog keeps working.
    m_proxy.Corrupt({.method = HttpMethod::Post,
                     .path = "/api/apps/*/buckets/TeamMemberTable/query",
                     .fault = CorruptingProxy::Fault::Patch,
                     .patch = {{"results", results}}});
    // The members are due again once their interval has passed.
    drive::Perform(m_run, "tap UITeamDialog/ButtonClose");
    drive::Perform(m_run, "run 1");
    drive::Perform(m_run, "clock 310");
    // Called for its side effect: it moves the mark past the earlier queries, so the limit of 5
    // below covers this opening alone.
    MemberQueries();
    drive::Perform(m_run, "tap HUD/ButtonTeam");
    drive::Perform(m_run, "await UITeamDialog");
    drive::Perform(m_run, "tap UITeamDialog/ButtonMembers");
    drive::Perform(m_run, "run 60");
    EXPECT_LE(MemberQueries(), 5) << "a back-off, not a query a frame";
    EXPECT_EQ(Get("shown UITeamDialog/CannotLoadView"), Json(true));
    EXPECT_EQ(Get("shown UITeamDialog/LoadingView"), Json(false));
    // None of the faulty answers lists Alice. Taken at face value they would mean that she has
    // left the team, so the stored team id must survive them.
    EXPECT_EQ(Get("store TeamId"), Json(teamId)) << "the player is still in the team";
    EXPECT_THAT(Names(), AllOf(Contains("Alice"), Not(Contains("Mallory")))) << "as held";

    m_proxy.Heal();
    // Nothing is tapped after the proxy is healed: the dialog has to ask again by itself and take
    // its notice away. This also gives the next case a working dialog to start from.
    drive::Perform(m_run, "run 300");
    EXPECT_EQ(Get("shown UITeamDialog/CannotLoadView"), Json(false));
    EXPECT_THAT(Names(), AllOf(Contains("Alice"), Not(Contains("Mallory"))));
  }
}

/// The chat's lines in view, from the top: each line's text and whether it is marked as not sent.
std::vector<std::pair<std::string, bool>> ChatLines() {
  std::vector<std::pair<std::string, bool>> lines;
  // `TextNotSent` is looked up in every bubble found, and whether it is active tells if the line
  // is marked.
  for (const Ref<Node>& bubble : drive::FindShown("UITeamDialog/MessageView/DialogListView/Content/Row/DialogView")) {
    lines.emplace_back(bubble->Find("TextContent")->Get<Text>()->GetText(), bubble->Find("TextNotSent")->IsActive());
  }
  return lines;
}

TEST_F(UITeamDialogProxiedTest, AChatLineTheBackendRefusesIsMarkedAsNotSentAndTheOthersAreNot) {
  // Goes through the message view and the input field as a player would. The last frames give the
  // save time to be answered, so a refusal is already on show when this returns.
  const auto chat = [&](std::string_view line) {
    drive::Perform(m_run, "tap UITeamDialog/ButtonMessage");
    drive::Perform(m_run, "run 3");
    drive::Perform(m_run, "tap UITeamDialog/MessageView/InputMessage");
    drive::Perform(m_run, "type " + std::string(line));
    drive::Perform(m_run, "key enter");
    drive::Perform(m_run, "run 3");
  };
  // Sent while the proxy still passes everything on; it is the line that must stay unmarked when
  // the later one is refused.
  chat("Welcome, both of you");
  // The backend's limit of lines a minute.
  m_proxy.Corrupt({.method = HttpMethod::Post,
                   .path = "/api/apps/*/buckets/TeamMessageTable/objects",
                   .fault = CorruptingProxy::Fault::Refused,
                   .status = 429});
  drive::Perform(m_run, "clock 10");
  chat("Anyone playing tonight?");
  // Both lines remain in the chat: the refused one is marked and kept, not removed.
  EXPECT_THAT(ChatLines(), AllOf(Contains(std::pair<std::string, bool>("Welcome, both of you", false)),
                                 Contains(std::pair<std::string, bool>("Anyone playing tonight?", true))));
  // A single entry proves that the mark is shown on one bubble alone, which the two `Contains`
  // above would not rule out.
  EXPECT_EQ(Get("texts UITeamDialog/MessageView/DialogListView/Content/Row/DialogView/TextNotSent"),
            Json(JsonArray{"Not sent"}));
  EXPECT_EQ(Get("text UITeamDialog/MessageView/InputMessage/Text"), Json("")) << "as after any line";
}

}  // namespace
}  // namespace lh
