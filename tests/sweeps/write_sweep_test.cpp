/*
 * Feeds hand-written journal entries, a short tour script and small record sets to the sweep's
 * parsing and checking functions, with no driver, proxy or database started. The first two tests
 * follow a journal entry to its write kind and a script to its steps and parts. The `SweepRecords`
 * tests build a moment before and a moment after, alter one or both, and compare the whole list
 * that `RecordFaults` returns. The last test takes plain window lists.
 */
#include <gtest/gtest.h>

#include "sweeps/write_sweep.h"

namespace lh::sweep {
namespace {

// The app's name becomes a star by its place after "apps", an id by its look: at least 16
// characters, all hex digits or dashes. "TeamMessageTable" is exactly 16 long and stays as it is
// because of its other letters.
TEST(WriteSweep, AWriteIsKnownByItsRouteWithItsIdsAsStarsAndByTheMemberThatNamesItsKind) {
  struct Row {
    const char* entry;
    std::optional<std::string> name;
  };
  const Row rows[] = {
      {R"({"method": "POST", "path": "/api/apps/lumenhall/users/697dc4907fd79e51ed9147a8", "body": {"UserCoin": 5}})",
       "POST /api/apps/*/users/*"},
      {R"({"method": "POST", "path": "/api/apps/lumenhall/buckets/TeamMessageTable/objects",
           "body": {"teamId": "697dc4900000000000000054", "messageType": 7, "content": ""}})",
       R"(POST /api/apps/*/buckets/TeamMessageTable/objects "messageType":7)"},
      {R"({"method": "POST", "path": "/api/oauth2/token", "body": {"username": "***"}})", "POST /api/oauth2/token"},
      {R"({"method": "DELETE", "path": "/api/apps/lumenhall/buckets/B/objects/5a52473a-fa01-46b6-b02b-1d945ed466b3"})",
       "DELETE /api/apps/*/buckets/B/objects/*"},
      // Reads are no writes, whatever they carry.
      {R"({"method": "POST", "path": "/api/apps/lumenhall/buckets/TeamDataTable/query", "body": {"messageType": 1}})",
       std::nullopt},
      {R"({"method": "GET", "path": "/api/apps/lumenhall/users/697dc4907fd79e51ed9147a8"})", std::nullopt},
  };
  for (const Row& row : rows) {
    const std::optional<WriteKind> kind = KindOf(ParseJson(row.entry), "lumenhall");
    EXPECT_EQ(kind ? std::optional(kind->Name()) : std::nullopt, row.name) << row.entry;
  }
}

TEST(WriteSweep, TheListingKeepsEachKindAtItsFirstStepAndTheTourCutsItsRunsAndParts) {
  const Json first = ParseJson(R"([{"method": "POST", "path": "/api/oauth2/token"},
    {"method": "POST", "path": "/api/apps/a/users/697dc4907fd79e51ed9147a8"}])");
  // The second look repeats the users route under another id, which gives the same kind, and adds
  // a query, which is a read. Neither adds a sighting, so two remain and the users write keeps
  // step 3.
  const Json second = ParseJson(R"([{"method": "POST", "path": "/api/apps/a/users/697dc4907fd79e51ed9147a9"},
    {"method": "POST", "path": "/api/apps/a/buckets/TeamMessageTable/query"}])");
  std::vector<Sighting> seen;
  NoteWrites(first, 3, "a", seen);
  NoteWrites(second, 4, "a", seen);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].kind.path, "/api/apps/*/users/*");
  EXPECT_EQ(seen[1].step, 3u);

  // The run of 1.2 is cut in milliseconds: 1200 gives 500, 500 and 200. Lines after "# between"
  // and "# again" go to the part and not to the steps, until "# part: two" ends the aside and "tap
  // Y" is a step again.
  const Tour tour = ReadTour(
      "# environment: A=1\nserver start\n# part: one\nboot\nrun 1.2\n# between\ndevice B\n# again\ntap X\n"
      "# part: two\n# a comment\ntap Y\n");
  EXPECT_EQ(tour.environment, std::vector<std::string>{"A=1"});
  EXPECT_EQ(tour.steps, (std::vector<std::string>{"server start", "boot", "run 0.5", "run 0.5", "run 0.2", "tap Y"}));
  // An index into the steps: "server start" is step 0, so a spoil can begin at step 1.
  EXPECT_EQ(tour.spoil_from, 1u);
  // Part one starts at step 1 and part two at step 5, so step 4 is the last of part one. Step 0
  // lies before both, and `PartOf` would throw for it.
  EXPECT_EQ(tour.PartOf(4).name, "one");
  EXPECT_EQ(tour.PartOf(4).between, std::vector<std::string>{"device B"});
  EXPECT_EQ(tour.PartOf(4).again, std::vector<std::string>{"tap X"});
  EXPECT_EQ(tour.PartOf(5).name, "two");
}

/// A player in a team with a gift claimed and a life given, as the records hold them.
struct SweepRecords : ::testing::Test {
  static JsonObject Record(const char* json) { return ParseJson(json).as_object(); }

  // The request already counts 3 lives with no mark stored for them. That raises no fault, since
  // counts and marks are compared by how much they rise between the two moments.
  Moment Start() const {
    Moment moment{.device = "device", .coins = 1000, .gems = 0};
    moment.records.accounts = {{.id = "p", .login_name = "device"}};
    moment.records.buckets["TeamMemberTable"] = {Record(R"({"_id": "m", "_owner": "p", "helpTimes": 0})")};
    moment.records.buckets["TeamMessageTable"] = {
        Record(R"({"_id": "r", "_owner": "mate", "messageType": 1, "content": "5|3"})")};
    return moment;
  }

  /// The life given to "r" and the gift "g" claimed, each as the backend stores it.
  Moment Played() const {
    Moment moment = Start();
    moment.records.buckets["TeamMemberTable"][0]["helpTimes"] = 1;
    moment.records.buckets["TeamMessageTable"] = {
        Record(R"({"_id": "r", "_owner": "mate", "messageType": 1, "content": "5|4"})"),
        Record(R"({"_id": "c", "_owner": "p", "messageType": 7, "fromMessage": "g"})")};
    // The request stands before the slash and the giver after it, so this one mark answers for the
    // request's count, the player's help count and the coins.
    moment.records.lives_given = {"r/p"};
    // One life given earns 5 coins and one gift claimed 10 gems, so 1000 and 0 become 1005 and 10.
    moment.coins = 1005;
    moment.gems = 10;
    return moment;
  }
};

TEST_F(SweepRecords, EachRewardIsPaidAsTheRecordsEarnItAndEachCountRisesWithTheLivesMarked) {
  // The unaltered pair must be free of faults, or the rows below could not be put down to their
  // one change.
  EXPECT_EQ(RecordFaults(Start(), Played()), std::vector<std::string>{});

  Moment paid_twice = Played();
  paid_twice.gems = 20;
  Moment short_count = Played();
  short_count.records.buckets["TeamMessageTable"][0]["content"] = "5|3";
  Moment unpaid_life = Played();
  unpaid_life.coins = 1000;
  Moment claimed_twice = Played();
  claimed_twice.records.buckets["TeamMessageTable"].push_back(
      Record(R"({"_id": "d", "_owner": "p", "messageType": 7, "fromMessage": "g"})"));
  // Two claims earn 20 gems, so the balance agrees and the double claim is the sole fault.
  claimed_twice.gems = 20;
  Moment miscounted = Played();
  miscounted.records.buckets["TeamDataTable"] = {
      Record(R"({"_id": "t", "_owner": "p", "teamName": "T", "memberCount": 2})")};
  // The mate leads the team, so it has a leader and the player is charged no founding gems; what
  // remains is one stored member against a count of 2.
  miscounted.records.buckets["TeamMemberTable"].push_back(
      Record(R"({"_id": "n", "_owner": "mate", "teamId": "t", "memberType": 1})"));
  Moment founderless = Played();
  // With no member count, the team reads as 0 members and 0 are stored, so the missing leader is
  // reported alone.
  founderless.records.buckets["TeamDataTable"] = {Record(R"({"_id": "e", "_owner": "p", "teamName": "E"})")};
  // Each led by the mate who took it over, as after the founder left.
  Moment founded_twice = Played();
  founded_twice.records.buckets["TeamDataTable"] = {
      Record(R"({"_id": "t", "_owner": "p", "teamName": "T", "memberCount": 1})"),
      Record(R"({"_id": "u", "_owner": "p", "teamName": "T", "memberCount": 1})")};
  for (const char* team : {"t", "u"}) {
    JsonObject leader = Record(R"({"_owner": "mate", "memberType": 1})");
    leader["teamId"] = team;
    founded_twice.records.buckets["TeamMemberTable"].push_back(leader);
  }
  Moment founded_free = Played();
  // A leader's membership of the player's counts as a team founded: 10 gems for the claim less 50
  // makes -40, while the store rose by 10. It goes after the first membership, whose help count is
  // the one read.
  founded_free.records.buckets["TeamMemberTable"].push_back(Record(R"({"_id": "l", "_owner": "p", "memberType": 1})"));
  struct Row {
    const char* what;
    Moment after;
    const char* fault;
  };
  const Row rows[] = {
      {"gems paid twice for one claim", paid_twice,
       "gems 0 -> 20, where the records earn 10 (1 gifts claimed, 0 teams founded)"},
      {"a team founded for nothing", founded_free,
       "gems 0 -> 10, where the records earn -40 (1 gifts claimed, 1 teams founded)"},
      {"a life marked but not counted", short_count,
       "the request r reads 5|3 where 0 lives more were counted and 1 given"},
      {"a life given and not paid", unpaid_life,
       "coins 1000 -> 1000, where the records earn 5 (0 joined, 1 lives given)"},
      {"a gift claimed twice", claimed_twice, "the gift g claimed twice"},
      {"a team counting a member it lacks", miscounted, "the team T counts 2 members where 1 are stored"},
      {"a team stored without its founder", founderless, "the team E has no leader among its members"},
      {"a second team of one name", founded_twice, "the team T was founded twice"},
  };
  for (const Row& row : rows) {
    // Comparing the full list also fails a row whose change sets off a second fault.
    EXPECT_EQ(RecordFaults(Start(), row.after), std::vector<std::string>{row.fault}) << row.what;
  }
}

TEST_F(SweepRecords, TheRewardsAreThoseOfTheDeviceWhoseStoreWasRead) {
  Moment mates = Played();
  // The two moments now name different devices, so the reward check is skipped and the drop from
  // 1000 coins to 0 is no fault. The checks on claims and counts still run.
  mates.device = "mate";
  mates.coins = 0;
  EXPECT_EQ(RecordFaults(Start(), mates), std::vector<std::string>{});
}

TEST_F(SweepRecords, ADeletedAccountMayComeBackOnlyAsAFirstRun) {
  Moment anew = Start();
  anew.records.accounts = {{.id = "q", .login_name = "device", .keys = Record(R"({"AvailabeStage": 1})")}};
  // Copied from the first run, so that the level alone sets the two apart: 120 equals the deleted
  // account's level, 1 does not.
  Moment restored = anew;
  restored.records.accounts[0].keys = Record(R"({"AvailabeStage": 120})");
  Moment before = Start();
  before.records.accounts[0].keys = Record(R"({"AvailabeStage": 120})");
  EXPECT_EQ(RecordFaults(before, anew), std::vector<std::string>{});
  EXPECT_EQ(RecordFaults(before, restored),
            std::vector<std::string>{"the deleted account p came back as q with its level 120"});
}

TEST(WriteSweep, AGameIsLeftWaitingWhenNothingMovedWhileAnAnsweredOneHadClosedTheWindowOnTop) {
  const std::vector<std::string> deleting = {"UIMask", "UIDeleteAccount"};
  EXPECT_TRUE(IsLeftWaiting(deleting, deleting, {}));
  EXPECT_FALSE(IsLeftWaiting(deleting, {"UIMask", "UIDeleteAccount", "UIMessageBox"}, {}));
  // The dialog also stays open in the answered run, so its staying here is no sign of waiting.
  // Just the last window of the list is looked up there.
  EXPECT_FALSE(IsLeftWaiting({"UIMask", "UITeamDialog"}, {"UIMask", "UITeamDialog"}, {"UIMask", "UITeamDialog"}));
}

}  // namespace
}  // namespace lh::sweep
