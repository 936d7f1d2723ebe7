/*
 * Checks how team records are read from JSON, written back as client data and copied, with no
 * backend involved. Record fills a typed record from JSON text, and the tests read it through its
 * getters; the write test goes the other way, from setters to the exact JSON. Two small formats
 * kept inside a message's content, the lives counter and the join state, are tried with good and
 * malformed text. No test shares a record with another.
 */
#include <gtest/gtest.h>

#include "platform/core/json.h"
#include "teams/team_records.h"

namespace lh {
namespace {

template <class T>
std::shared_ptr<T> Record(std::string_view json) {
  auto record = std::make_shared<T>();
  // LoadFromJObject takes the keys alone; the typed copy test uses LoadFromJson, which also takes
  // the bucket.
  record->LoadFromJObject(ParseJson(json).as_object());
  return record;
}

// Other clients wrote these; every key, type and value binds.
TEST(TeamRecords, ReadWhatAnotherClientWrote) {
  const auto team = Record<TeamInfo>(R"({"_id":"t1","teamLogo":"team_logo_4","teamName":"Owls","description":"Hoot",
    "teamType":true,"requiredLevel":50,"teamScore":812,"activity":2,"memberCount":7,"language":14})");
  EXPECT_EQ(team->Id(), "t1");
  EXPECT_EQ(team->teamLogo(), "team_logo_4");
  EXPECT_EQ(team->teamName(), "Owls");
  EXPECT_EQ(team->description(), "Hoot");
  EXPECT_TRUE(team->teamType());
  EXPECT_EQ(team->requiredLevel(), 50);
  EXPECT_EQ(team->teamScore(), 812);
  // Enums travel as plain numbers: 2 is High here, 1 is Medium in the write test and an absent key
  // reads as Low. Renumbering the enum would change what stored teams mean.
  EXPECT_EQ(team->activity(), TeamActivity::High);
  EXPECT_EQ(team->memberCount(), 7);
  EXPECT_EQ(team->language(), static_cast<int32_t>(TeamLanguage::French));

  const auto member = Record<TeamMember>(R"({"teamId":"t1","userId":"acc","memberType":2,"userName":"Ann",
    "userLevel":120,"helpTimes":9,"hasTicket":true,"language":10,"userHead":"7"})");
  EXPECT_EQ(member->teamId(), "t1");
  EXPECT_EQ(member->userId(), "acc");
  // The numbers are no ranking: CoLeader is 2, while Leader is written as 1 below.
  EXPECT_EQ(member->memberType(), MemberType::CoLeader);
  EXPECT_EQ(member->userName(), "Ann");
  EXPECT_EQ(member->userLevel(), 120);
  EXPECT_EQ(member->helpTimes(), 9);
  EXPECT_TRUE(member->hasTicket());
  EXPECT_EQ(member->language(), 10);
  EXPECT_EQ(member->userHead(), "7");

  const auto claim = Record<TeamMessage>(R"({"teamId":"t1","userId":"bob","userName":"Bob","messageType":7,
    "fromMessage":"g1","content":"acc"})");
  EXPECT_EQ(claim->messageType(), TeamMessageType::ClaimBattlePassGift);
  EXPECT_EQ(claim->fromMessage(), "g1");
  EXPECT_EQ(claim->content(), "acc");

  const auto ban = Record<PersonalMessage>(R"({"userId":"acc","userName":"Ann","addressee":"bob","fromMessage":"",
    "messageType":1,"content":"t1"})");
  EXPECT_EQ(ban->messageType(), PersonalMessageType::Blacklist);
  EXPECT_EQ(ban->addressee(), "bob");
  EXPECT_EQ(ban->content(), "t1");
}

TEST(TeamRecords, WriteTheTypesThatOtherClientsRead) {
  TeamInfo team;
  team.SetTeamType(false);
  team.SetRequiredLevel(0);
  team.SetActivity(TeamActivity::Medium);
  team.SetTeamName("Owls");
  TeamMember member;
  member.SetMemberType(MemberType::Leader);
  member.SetUserHead("3");
  member.SetHasTicket(true);
  TeamMessage request;
  request.SetMessageType(TeamMessageType::RequestJoin);
  request.SetJoinState(JoinMessageState::Disagree);

  // The whole text is compared, so the keys come out in the order the setters ran and keys never
  // set are absent. False and 0 are still written, not dropped as defaults.
  EXPECT_EQ(WriteJson(team.ClientData()), R"({"teamType":false,"requiredLevel":0,"activity":1,"teamName":"Owls"})");
  EXPECT_EQ(WriteJson(member.ClientData()), R"({"memberType":1,"userHead":"3","hasTicket":true})");
  // SetJoinState has no key of its own: it puts the state's name into content, where JoinState
  // looks for it.
  EXPECT_EQ(WriteJson(request.ClientData()), R"({"messageType":2,"content":"Disagree"})");
}

// Absent, null and hostile values read as nothing, and only `Has` tells an absent key from a 0 or "".
TEST(TeamRecords, AbsentNullAndWrongTypesReadAsNothingButStayTellable) {
  const auto team = Record<TeamInfo>(R"({"teamName":null,"memberCount":"many","teamScore":[1],"teamType":"yes",
    "requiredLevel":0})");
  EXPECT_EQ(team->teamName(), "");
  EXPECT_EQ(team->memberCount(), 0);
  EXPECT_EQ(team->teamScore(), 0);
  EXPECT_FALSE(team->teamType());
  EXPECT_EQ(team->activity(), TeamActivity::Low);
  EXPECT_FALSE(team->Has(team_tables::kLanguage));
  // requiredLevel was sent as 0 and language not at all; both would read as 0, so only Has
  // separates them.
  EXPECT_TRUE(team->Has(team_tables::kRequiredLevel));

  const auto member = Record<TeamMember>(R"({"userId":"acc"})");
  EXPECT_FALSE(member->Has(team_tables::kUserHead));
  EXPECT_FALSE(member->Has(team_tables::kLanguage));
  // Setting 0 must still add the key.
  member->SetLanguage(0);
  EXPECT_TRUE(member->Has(team_tables::kLanguage));
}

TEST(TeamRecords, ReadAndRaiseTheLivesRequestText) {
  const struct {
    const char* content;
    int32_t limit;
    int32_t given;
    const char* afterOneMore;
  } cases[] = {
      {"5|0", 5, 0, "5|1"},  {"5|4", 5, 4, "5|5"},    {"", 0, 0, "0|1"},
      {"5", 5, 0, "5|1"},    {"|5||2", 5, 2, "5|3"},  {"x|y", 0, 0, "0|1"},
      {"5|2x", 5, 0, "5|1"}, {"-1|3", -1, 3, "-1|4"}, {"99999999999|1", 0, 1, "0|2"},
  };
  for (const auto& each : cases) {
    TeamMessage request;
    request.SetContent(each.content);
    EXPECT_EQ(request.GetLivesLimit(), each.limit) << each.content;
    EXPECT_EQ(request.GetLives(), each.given) << each.content;
    // AddLives rewrites the text in its plain form, so "x|y" becomes "0|1". It does not stop at
    // the limit: "99999999999|1" has limit 0 and still goes to "0|2".
    request.AddLives();
    EXPECT_EQ(request.content(), each.afterOneMore) << each.content;
  }
  // A request closes as soon as given equals the limit: 4 of 5 is open, 5 of 5 is not.
  EXPECT_TRUE(LivesRequestText::Read("5|4").IsOpen());
  EXPECT_FALSE(LivesRequestText::Read("5|5").IsOpen());
}

TEST(TeamRecords, AJoinRequestsStateIsItsExactText) {
  const std::pair<const char*, std::optional<JoinMessageState>> cases[] = {{"Request", JoinMessageState::Request},
                                                                           {"Agree", JoinMessageState::Agree},
                                                                           {"Disagree", JoinMessageState::Disagree},
                                                                           {"agree", std::nullopt},
                                                                           {"Agree ", std::nullopt},
                                                                           {"1", std::nullopt},
                                                                           {"", std::nullopt}};
  for (const auto& [content, state] : cases) {
    TeamMessage request;
    // Set as raw text, because SetJoinState could not produce the malformed cases. Case, a
    // trailing space or the enum's number in place of its name all give no state.
    request.SetContent(content);
    EXPECT_EQ(request.JoinState(), state) << content;
  }
}

TEST(TeamRecords, ATypedCopyIsANewRecordOfTheSameKeysAndBucket) {
  const std::shared_ptr<CloudBucket> bucket = TeamBucket(team_tables::kTeams);
  auto found = std::make_shared<CloudObject>();
  found->LoadFromJson(ParseJson(R"({"_id":"t1","teamName":"Owls","_created":1000})").as_object(), bucket);
  // The null entry must be skipped, which is why two entries give one team.
  const CloudBucket::Objects answer = {found, nullptr};

  const TeamRecords<TeamInfo> teams = TypedCopies<TeamInfo>(answer);
  ASSERT_EQ(teams.size(), 1);
  EXPECT_EQ(teams[0]->Id(), "t1");
  EXPECT_EQ(teams[0]->teamName(), "Owls");
  EXPECT_EQ(teams[0]->BelongBucket, bucket);
  EXPECT_TRUE(teams[0]->Has(team_tables::kCreated));
  // The copy has its own values: renaming it must leave the found object at "Owls".
  teams[0]->SetTeamName("Larks");
  EXPECT_EQ(found->Get<std::string>(team_tables::kTeamName), "Owls");
  EXPECT_EQ(bucket->Name, "TeamDataTable");
  EXPECT_EQ(bucket->Scope, BucketScope::Application);
}

}  // namespace
}  // namespace lh
