/*
 * Plays team chat, requests for lives, given lives and battle pass gifts between the player and
 * the team's leader, who stands for another client. Records of the leader are seeded in the store,
 * and a refresh with Pump brings them into the player's lists. A test then calls an operation of
 * the team service, checks its result and the local lists, and after Settle compares what was
 * stored. Intervals are tested by moving the clock, never by waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/data/heart_manager.h"
#include "teams/team_member_fixture.h"

namespace lh {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class TeamChatLives : public TeamMemberFixture {
 protected:
  TeamChatLives() { m_teamId = JoinLeadersTeam(); }

  // Returns what the operation answered before it returned. An empty optional means no answer yet,
  // so comparing it with a result also checks that the answer came at once.
  std::optional<TeamResult> Chat(const std::string& text) {
    std::optional<TeamResult> result;
    m_teams.SendDialogMessage(text, Into(result));
    return result;
  }

  std::optional<TeamResult> AskForLives() {
    std::optional<TeamResult> result;
    m_teams.SendRequestLivesMessage(Into(result));
    return result;
  }

  /// The leader's lives request, as the player's list holds it.
  std::shared_ptr<TeamMessage> LeadersRequest(const std::string& content) {
    Seed(m_leader, team_tables::kTeamMessages,
         R"({"teamId":")" + m_teamId + R"(","userId":"bo-device","messageType":1,"content":")" + content + R"("})");
    m_teams.RefreshReceiveTeamMessage(m_teamId);
    Pump();
    for (const std::shared_ptr<TeamMessage>& message : m_teams.ReceiveTeamMessage()) {
      if (message->messageType() == TeamMessageType::RequestLives) {
        return message;
      }
    }
    return nullptr;
  }

  // Puts gifts straight into the player's list, with distinct ids and without storing them, to
  // reach the limit on waiting lives.
  void AddGivenLives(int count) {
    for (int i = 0; i < count; ++i) {
      Probe::ReceivedLives(m_teams).push_back(
          Local<PersonalMessage>(R"({"_id":"g)" + std::to_string(i) + R"(","addressee":"ana-device","messageType":0})",
                                 team_tables::kPersonalMessages));
    }
  }

  std::string m_teamId;
};

TEST_F(TeamChatLives, ChatIsRefusedWhenBlankOrWithinTenSecondsAndShowsAtOnce) {
  EXPECT_EQ(Chat("  "), TeamResult::EmptyContent);
  EXPECT_EQ(Chat("hello"), TeamResult::Success);
  EXPECT_EQ(m_teams.ReceiveTeamMessage().back()->content(), "hello");
  // 9.9 seconds after the first line is too early; the further 0.1 makes exactly ten, which is
  // enough.
  WallClock::Set(WallClock::UtcNow().AddSeconds(9.9));
  EXPECT_EQ(Chat("again"), TeamResult::WaitDialogInterval);
  WallClock::Set(WallClock::UtcNow().AddSeconds(0.1));
  EXPECT_EQ(Chat("again"), TeamResult::Success);
  Settle();
  // Two stored lines: the blank one and the early one left nothing behind.
  EXPECT_THAT(Find(team_tables::kTeamMessages, team_tables::kUserId, m_player.name), SizeIs(2));
}

TEST_F(TeamChatLives, ChatWithoutATeamLoadedPostsNothing) {
  Probe::CurrentTeam(m_teams) = nullptr;
  const size_t shown = m_teams.ReceiveTeamMessage().size();
  // Drops the requests made while joining, so the check below sees only what the chat line caused.
  TakeRequests();
  EXPECT_EQ(Chat("hello"), TeamResult::NetworkError);
  Settle();
  EXPECT_THAT(TakeRequests(), IsEmpty());
  EXPECT_EQ(m_teams.ReceiveTeamMessage().size(), shown);
  // The refused line starts no interval.
  Probe::CurrentTeam(m_teams) = LoadTeam(m_teamId);
  EXPECT_EQ(Chat("hello"), TeamResult::Success);
}

TEST_F(TeamChatLives, LivesRequestsWaitForTheIntervalAndReplaceThePreviousOne) {
  // Eleven waiting gifts block a request, ten do not.
  AddGivenLives(11);
  EXPECT_EQ(AskForLives(), TeamResult::LivesLimit);
  Probe::ReceivedLives(m_teams).pop_back();
  EXPECT_EQ(AskForLives(), TeamResult::Success);
  const std::shared_ptr<TeamMessage> first = Probe::LastLiveMessage(m_teams);
  // A new request wants a full set of hearts and starts with none given.
  EXPECT_EQ(first->content(), std::to_string(HeartManager::MaxHeartCount) + "|0");
  // Not yet saved: no time to count from.
  EXPECT_EQ(AskForLives(), TeamResult::LivesInterval);
  // The save gives the request its id, which the check of its deletion below needs.
  Settle();
  ASSERT_FALSE(first->Id().empty());

  // 239 minutes are refused and 240 accepted. The new request then replaces the old one in both
  // local lists and in the store.
  WallClock::Set(WallClock::UtcNow().AddMinutes(239));
  EXPECT_EQ(AskForLives(), TeamResult::LivesInterval);
  WallClock::Set(WallClock::UtcNow().AddMinutes(1));
  EXPECT_EQ(AskForLives(), TeamResult::Success);
  Settle();
  EXPECT_THAT(m_teams.ReceiveTeamMessage(), Not(Contains(first)));
  EXPECT_THAT(m_teams.SendTeamMessages(), Not(Contains(first)));
  EXPECT_TRUE(Stored(m_player, team_tables::kTeamMessages, first->Id()).is_null());
}

TEST_F(TeamChatLives, TheWaitBeforeTheNextRequestReadsInHoursMinutesOrSeconds) {
  ASSERT_EQ(AskForLives(), TeamResult::Success);
  Settle();
  // The wait is counted from the creation time of the saved request, hence the Settle before it.
  const DateTime allowed = Probe::LastLiveMessage(m_teams)->CreateTime().AddMinutes(240);
  struct Case {
    double secondsLeft;
    const char* text;
  };
  // Only the two largest units are shown: 3 h 59 min 10 s loses its seconds, 3570 s reads 59m30s.
  // The last case lies one second past the end of the wait and gives an empty text.
  for (const Case& each :
       {Case{3 * 3600 + 59 * 60 + 10, "3h59m"}, Case{59 * 60 + 30, "59m30s"}, Case{45, "45s"}, Case{-1, ""}}) {
    WallClock::Set(allowed.AddSeconds(-each.secondsLeft));
    EXPECT_EQ(m_teams.GetRequestTimeStr(), each.text) << each.secondsLeft;
  }
}

TEST_F(TeamChatLives, GivingALifeRewardsOnceAndTheLastMissingLifeClosesTheRequest) {
  // One life is missing, so a single gift completes the request and takes it out of the list and
  // the pending count.
  const std::shared_ptr<TeamMessage> request = LeadersRequest("5|4");
  ASSERT_TRUE(request);
  EXPECT_EQ(m_teams.GetPendingMessageCount(), 1);
  SetBalances(0, 0);
  std::optional<TeamResult> result;
  m_teams.SendGiveLivesMessage(request, Into(result));
  // The reward waits for the store's answer; paying here would also reward a life that was never
  // saved.
  EXPECT_EQ(LocalUser::Current().Coins, 0) << "paid once the life is stored";
  Settle();
  EXPECT_EQ(result, TeamResult::Success);
  EXPECT_EQ(LocalUser::Current().Coins, 5);
  EXPECT_EQ(m_teams.GetPendingMessageCount(), 0);
  EXPECT_THAT(m_teams.ReceiveTeamMessage(), Not(Contains(request)));
  // The second try is refused without a reward. The store confirms it: the content reads "5|5",
  // the helper has one help, and the leader has one gift that names the request.
  m_teams.SendGiveLivesMessage(request, Into(result));
  EXPECT_EQ(result, TeamResult::AlreadySendLives);
  EXPECT_EQ(LocalUser::Current().Coins, 5);
  Settle();
  EXPECT_EQ(MemberOr<std::string>(Stored(m_leader, team_tables::kTeamMessages, request->Id()), "content"), "5|5");
  EXPECT_EQ(MemberOr<int64_t>(Stored(m_player, team_tables::kMembers, m_teams.GetCurrentMember()->Id()), "helpTimes"),
            1);
  const CloudBucket::Objects given = Find(team_tables::kPersonalMessages, team_tables::kAddressee, m_leader.name);
  ASSERT_THAT(given, SizeIs(1));
  EXPECT_EQ(given[0]->Get<std::string>(team_tables::kFromMessage), request->Id());
}

TEST_F(TeamChatLives, ALifeGivenStaysGivenAfterItsAddresseeCollectedItAndTheGameStartedAgain) {
  // Four lives are still missing after the gift, so the later refusal cannot come from a completed
  // request.
  const std::shared_ptr<TeamMessage> request = LeadersRequest("5|0");
  ASSERT_TRUE(request);
  SetBalances(0, 0);
  std::optional<TeamResult> result;
  m_teams.SendGiveLivesMessage(request, Into(result));
  Settle();
  const CloudBucket::Objects given = Find(team_tables::kPersonalMessages, team_tables::kAddressee, m_leader.name);
  ASSERT_THAT(given, SizeIs(1));
  // Stands for the leader collecting the life, which deletes its record.
  m_store->DeleteRecord(team_tables::kPersonalMessages, given[0]->Id());
  // A new process: the stored answers and the player's sent lives, fetched anew.
  m_teams.LoadReplyFailedMessage();
  m_teams.RefreshSendPersonalMessage();
  Pump();
  // The list of sent lives is now empty, so only the stored answers loaded above can tell that the
  // player already gave one.
  ASSERT_THAT(Probe::SentPersonal(m_teams), IsEmpty());
  m_teams.SendGiveLivesMessage(request, Into(result));
  EXPECT_EQ(result, TeamResult::AlreadySendLives);
  EXPECT_EQ(LocalUser::Current().Coins, 5);
  EXPECT_TRUE(Find(team_tables::kPersonalMessages, team_tables::kAddressee, m_leader.name).empty());
}

TEST_F(TeamChatLives, GivingWithoutTheMembershipFoundChangesNothing) {
  const std::shared_ptr<TeamMessage> request = LeadersRequest("5|0");
  ASSERT_TRUE(request);
  Probe::CurrentMember(m_teams) = nullptr;
  SetBalances(0, 0);
  TakeRequests();
  std::optional<TeamResult> result;
  m_teams.SendGiveLivesMessage(request, Into(result));
  // The refusal comes before anything is touched: no request, no change to the content, no coins.
  EXPECT_EQ(result, TeamResult::NetworkError);
  Settle();
  EXPECT_THAT(TakeRequests(), IsEmpty());
  EXPECT_EQ(request->content(), "5|0");
  EXPECT_EQ(LocalUser::Current().Coins, 0);
}

TEST_F(TeamChatLives, CollectingALifeNeedsRoomAndDeletesTheGift) {
  const std::string id = Seed(m_leader, team_tables::kPersonalMessages,
                              R"({"userId":"bo-device","addressee":"ana-device","messageType":0,"fromMessage":"r"})");
  m_teams.RefreshReceivePersonalMessage();
  Pump();
  ASSERT_THAT(m_teams.ReceiveLivesMessages(), SizeIs(1));
  const std::shared_ptr<PersonalMessage> lives = m_teams.ReceiveLivesMessages()[0];
  // Fills the hearts. A life that finds no room is refused and must stay in the list for later.
  HeartManager::AddHeart(HeartManager::MaxHeartCount, "Test");
  std::optional<TeamResult> result;
  m_teams.AddTeamLives(lives, Into(result));
  EXPECT_EQ(result, TeamResult::LivesFull);
  EXPECT_THAT(m_teams.ReceiveLivesMessages(), SizeIs(1));

  // Makes room for exactly one life, so collecting it fills the hearts again. The gift leaves the
  // list at once and the store after Settle.
  HeartManager::AddHeart(-1, "Test");
  m_teams.AddTeamLives(lives, Into(result));
  EXPECT_EQ(result, TeamResult::Success);
  EXPECT_TRUE(HeartManager::IsFullHeart());
  EXPECT_THAT(m_teams.ReceiveLivesMessages(), IsEmpty());
  Settle();
  EXPECT_TRUE(Stored(m_player, team_tables::kPersonalMessages, id).is_null());
}

TEST_F(TeamChatLives, AGiftIsClaimedOnceEvenWhenTheClaimIsNotSaved) {
  const std::string giftId = Seed(m_leader, team_tables::kTeamMessages,
                                  R"({"teamId":")" + m_teamId + R"(","userId":"bo-device","messageType":6})");
  m_teams.RefreshReceiveTeamMessage(m_teamId);
  Pump();
  std::shared_ptr<TeamMessage> gift;
  for (const std::shared_ptr<TeamMessage>& message : m_teams.ReceiveTeamMessage()) {
    // Keeps the message whose id matches and otherwise what was found before, so `gift` stays null
    // if the message did not arrive.
    gift = message->Id() == giftId ? message : gift;
  }
  ASSERT_TRUE(gift);
  EXPECT_EQ(m_teams.GetPendingMessageCount(), 1);
  SetBalances(0, 0);
  // From here the claim cannot be saved to this table, yet the claim succeeds and pays 10 at once.
  m_refused = team_tables::kTeamMessages;
  std::optional<TeamResult> result;
  m_teams.SendClaimBattlePassGiftMessage(gift, Into(result));
  EXPECT_EQ(result, TeamResult::Success);
  EXPECT_EQ(LocalUser::Current().Money, 10);
  Settle();
  m_refused.clear();
  // The refreshed list of sent messages comes from the store, which lacks the claim. The gift must
  // still count as claimed, or the player could be paid twice.
  m_teams.RefreshSendTeamMessage();
  Pump();
  EXPECT_TRUE(m_teams.HasClaimGift(*gift));
  m_teams.SendClaimBattlePassGiftMessage(gift, Into(result));
  EXPECT_EQ(result, TeamResult::AlreadyClaim);
  EXPECT_EQ(LocalUser::Current().Money, 10);
}

TEST_F(TeamChatLives, TheBattlePassGiftGoesOnlyFromALoadedMembership) {
  // Without a member record the call shows no message. Once the members are refreshed, the same
  // call adds the gift to the end of the list and marks the member as having a ticket.
  Probe::CurrentMember(m_teams) = nullptr;
  const size_t shown = m_teams.ReceiveTeamMessage().size();
  m_teams.SendBattlePassGift();
  EXPECT_EQ(m_teams.ReceiveTeamMessage().size(), shown);

  m_teams.RefreshMembers(m_teamId);
  Pump();
  ASSERT_TRUE(m_teams.GetCurrentMember());
  m_teams.SendBattlePassGift();
  ASSERT_EQ(m_teams.ReceiveTeamMessage().size(), shown + 1);
  EXPECT_EQ(m_teams.ReceiveTeamMessage().back()->messageType(), TeamMessageType::SendBattlePassGift);
  EXPECT_TRUE(m_teams.GetCurrentMember()->hasTicket());
}

TEST_F(TeamChatLives, HelpsResetOnceOnSundayAndTheMarkClearsOnMonday) {
  const std::shared_ptr<TeamMember> player = m_teams.GetCurrentMember();
  ASSERT_TRUE(player);
  player->SetHelpTimes(4);
  WallClock::Set(DateTime(2026, 2, 1, 9, 0, 0).AsUtc());  // a Sunday
  m_teams.ResetMemberHelps();
  Settle();
  EXPECT_TRUE(m_teams.HasResetHelps());
  EXPECT_EQ(MemberOr<int64_t>(Stored(m_player, team_tables::kMembers, player->Id()), "helpTimes"), 0);
  // Helps earned later on the same Sunday must survive a second call, because the mark says that
  // the reset is done.
  player->SetHelpTimes(2);
  m_teams.ResetMemberHelps();
  EXPECT_EQ(player->helpTimes(), 2);
  // On Monday the call only clears the mark, which makes the reset possible again on the next
  // Sunday.
  WallClock::Set(DateTime(2026, 2, 2, 9, 0, 0).AsUtc());
  m_teams.ResetMemberHelps();
  EXPECT_FALSE(m_teams.HasResetHelps());
}

}  // namespace
}  // namespace lh
