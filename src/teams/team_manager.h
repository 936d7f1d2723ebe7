#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/callback.h"
#include "platform/core/date_time.h"
#include "platform/core/event.h"
#include "platform/core/ordered_set.h"
#include "platform/core/ref.h"
#include "teams/team_config.h"
#include "teams/team_data_state.h"
#include "teams/team_records.h"

namespace lh {

class CloudQuery;
namespace team_messages {
struct Kind;
}

/// The team service: the player's team, its members and messages in memory, polled from the four team tables on a
/// fixed rhythm; the checks that keep the shared records consistent among the clients of a team; and the operations
/// that the team windows call. Every operation reports a `TeamResult` to an optional completion. An answer of the
/// player's own (a chat line, a lives request, a life collected or a gift claimed) takes effect here and reports
/// `Success` before the call returns, before its write reaches the cloud; every other completion, a life given's too,
/// runs in a later frame.
///
/// The home states drive it: `DetectActive` on entry, `InitData` and `RequestData` when their data load, `Update`
/// every frame. Windows register their three listeners once; a listener is bound to its window and is dropped with it.
class TeamManager : public Tracked {
 public:
  using Completion = Callback<void(TeamResult)>;
  using MessageCompletion = Callback<void(std::shared_ptr<TeamMessage>, TeamResult)>;

  static inline Ref<TeamManager> Instance;

  // Local keys of the service.
  static constexpr const char* kHasResetHelpsKey = "HasResetHelps";
  static constexpr const char* kHasJoinRewardKey = "HasJoinReward";
  static constexpr const char* kReplyFailedKey = "TeamReplyFailedMessage";
  /// The team of a plain membership asked for whose answer never came: found later, it is welcomed then.
  static constexpr const char* kUnansweredJoinKey = "TeamJoinUnanswered";
  /// The founding sent and not settled, with its price: its team, found later, is finished and paid for then, and no
  /// second one is made.
  static constexpr const char* kUnpaidFoundingKey = "TeamFoundingUnpaid";
  /// The account that what the service keeps owed to the backend was kept for: the writes whose answers were lost, and
  /// the counts and claims not written, are that account's alone.
  static constexpr const char* kOwedAccountKey = "TeamOwedAccount";
  /// Read, not written: the player's portrait number.
  static constexpr const char* kUserPortraitKey = "UserPortrait";
  static constexpr int kDefaultUserPortrait = 3;
  /// Seconds between two chat lines.
  static constexpr int kDialogMessageSendInterval = 10;

  /// Throws when one exists already.
  TeamManager();

  // ---- Life cycle and polling

  bool IsActive() const { return m_isActive; }
  /// Open from `TeamConfig::teamOpenLevel` with the "Team" switch on; asked at every home entry, it never undoes
  /// `InitData`.
  void DetectActive();
  /// Once per run, when active: the pollers, this week's Sunday, the stored flags and the broadcasts listened to.
  void InitData();
  /// Starts the query of each data set that is due, once `InitData` has run, and tells the listeners where all stand.
  void RequestData();
  /// The frame step: the check of each data set whose answer waits, then a join that waits for its data.
  void Update();

  void AddOnDataRequesting(Action listener);
  void AddOnDataChecked(Action listener);
  void AddOnDataRequestFail(Action listener);
  /// A chat line of the player's, shown before its save, was refused by the backend.
  void AddOnDialogRefused(Action listener);

  /// Start one query at once, whatever the poller says.
  void RefreshTeam(const std::string& teamId, Completion onComplete = {});
  void RefreshMembers(const std::string& teamId, Completion onComplete = {});
  void RefreshReceiveTeamMessage(const std::string& teamId, Completion onComplete = {});
  void RefreshSendTeamMessage(Completion onComplete = {});
  void RefreshReceivePersonalMessage(Completion onComplete = {});
  void RefreshSendPersonalMessage(Completion onComplete = {});

  /// Every poller back to `None` at the earliest time, silently: the next `RequestData` fetches all that is wanted.
  void ResetRefreshTime();
  bool GetIgnoreRefreshInterval() const { return m_ignoreRefreshInterval; }
  void SetIgnoreRefreshInterval(bool ignore);
  bool GetJoinIgnoreLanguage() const { return m_joinIgnoreLanguage; }
  void SetJoinIgnoreLanguage(bool ignore);

  // ---- What the windows read: the lists themselves, shared with the rows.

  const TeamRecords<TeamInfo>& GetJoinTeams() const { return m_joinTeams; }
  const TeamRecords<TeamInfo>& GetSearchTeams() const { return m_searchTeams; }
  const TeamRecords<TeamMember>& GetTeamMembers() const { return m_teamMembers; }
  /// The team on screen: the player's own once loaded, or the one looked at or being joined. Null at start.
  const std::shared_ptr<TeamInfo>& GetCurrentTeam() const { return m_currentTeam; }
  /// The player's own membership, once a member check found it.
  const std::shared_ptr<TeamMember>& GetCurrentMember() const { return m_currentMember; }
  void SetCurrentTeam(std::shared_ptr<TeamInfo> team);
  const TeamRecords<TeamMessage>& SendTeamMessages() const { return m_sendTeamMessages; }
  const TeamRecords<TeamMessage>& ReceiveTeamMessage() const { return m_receiveTeamMessages; }
  const TeamRecords<PersonalMessage>& ReceiveLivesMessages() const { return m_receiveLivesMessages; }
  /// 00:00 of this week's Sunday by server time, fixed when the service starts.
  DateTime LastSunday() const { return m_lastSunday; }
  bool HasResetHelps() const { return m_hasResetHelps; }
  /// Also stores it.
  void SetHasResetHelps(bool reset);
  bool HasJoinReward() const { return m_hasJoinReward; }
  void SetHasJoinReward(bool granted);

  // ---- Status

  /// 0 without a team id or a loaded team.
  int GetPendingMessageCount() const;
  /// No network, or no cloud login.
  bool NoNetwork() const;
  /// Active, reachable, without a team, and every data set checked.
  bool NeedPopTeam() const;
  /// The lives team mates gave, not yet collected, as the hearts window counts them.
  int ReceivedLivesCount() const;
  /// The text of "Team_" and the result's name; three results fill in a number.
  std::string GetResultContent(TeamResult result) const;
  /// This device's team language code.
  static int32_t GetTeamLanguage();
  /// The next level minus the one last seen, which it then becomes.
  int GetChangeStage();
  /// The record is the player's: by "userId", or by its owner when a sign-in renamed the account.
  bool IsPlayersRecord(const CloudObject& record, const std::string& userId) const;
  /// A login name as a log line may show it: hashed.
  static std::string LoggedUserId(const std::string& userId);

  // ---- Writes: every change of the service reaches the cloud through these.

  /// `Success` when the backend took it; `NetworkError` otherwise. No retry.
  void SaveCloudObject(std::shared_ptr<CloudObject> record, Completion onComplete = {});
  void DeleteCloudObject(std::shared_ptr<CloudObject> record, Completion onComplete = {});
  /// A new message of the player's to that team, not yet saved.
  static std::shared_ptr<TeamMessage> NewTeamMessage(const std::string& teamId, TeamMessageType type,
                                                     const std::string& content, const std::string& fromMessage);
  /// To the current team; the completion runs at once with the new message, before it is saved. A chat line whose save
  /// fails is marked refused, and the listeners hear of it.
  void SendTeamMessage(TeamMessageType type, const std::string& content, const std::string& fromMessage,
                       MessageCompletion onComplete = {});
  /// The completion runs once the backend has answered: `Success` when it holds the message, `AlreadySendLives` for a
  /// life that the backend says the player gave to that request before.
  void SendPersonalMessage(PersonalMessageType type, const std::string& addressee, const std::string& fromMessage,
                           const std::string& content, Completion onComplete = {});
  /// A message answered here whose answer the cloud did not take: it counts as answered from now on.
  void AddReplyFailedMessage(const std::string& messageId);
  bool IsReplyFailed(const std::string& messageId) const { return m_replyFailedMessage.Contains(messageId); }
  void LoadReplyFailedMessage();
  /// Only when it changed; an empty set writes nothing.
  void SaveReplyFailedMessage();

  // ---- Membership

  void RefreshJoinTeams(Completion onComplete = {});
  void RefreshSearchTeams(const std::string& teamName, Completion onComplete = {});
  /// `form` holds the window's values; refused at once for its name, words or the player's gems.
  void CreateTeam(std::shared_ptr<TeamInfo> form, Completion onComplete = {});
  /// Makes the player's membership of `team`: the team the caller means, not whatever is current when it lands.
  void CreateMember(std::shared_ptr<TeamInfo> team, MemberType type, Completion onComplete = {});
  /// Joins the current team: at once when open, by a request when closed.
  void JoinTeam(Completion onComplete = {});
  void SendRequestJoinMessage(Completion onComplete = {});
  /// The follow-up of one of the player's join requests, run by the sent-message check.
  void CheckJoinMessageState(const std::shared_ptr<TeamMessage>& request);
  void AgreeJoinMessage(const std::shared_ptr<TeamMessage>& request, Completion onComplete = {});
  void DisagreeJoinMessage(const std::shared_ptr<TeamMessage>& request, Completion onComplete = {});
  void LeaveTeam(Completion onComplete = {});
  /// `edited` holds the edit window's values.
  void SaveTeamInfo(std::shared_ptr<TeamInfo> edited, Completion onComplete = {});
  void SetCoLeader(const std::shared_ptr<TeamMember>& member, Completion onComplete = {});
  void KickOutMember(const std::shared_ptr<TeamMember>& member, Completion onComplete = {});
  void SendBlacklistMessage(const std::shared_ptr<TeamMember>& member, Completion onComplete = {});
  /// Entry-level steps of 50 open to the player: next level / 50 + 1.
  int GetRequiredLevelCount() const;
  static int GetRequiredLevel(int index);
  static int GetRequiredLevelIndex(int level);
  /// The next level at which one more step opens.
  int GetNextRequiredLevel() const;

  // ---- Chat, lives and gifts

  void SendDialogMessage(const std::string& content, Completion onComplete = {});
  void SendRequestLivesMessage(Completion onComplete = {});
  /// Time left until the next lives request, "3h59m", "59m30s", "45s"; empty when one may go.
  std::string GetRequestTimeStr();
  bool HasSendLives(const TeamMessage& request) const;
  void SendGiveLivesMessage(const std::shared_ptr<TeamMessage>& request, Completion onComplete = {});
  /// Holds its own handle of the life, which it takes off the list that may have lent it.
  void AddTeamLives(std::shared_ptr<PersonalMessage> lives, Completion onComplete = {});
  /// On "ON_BUY_BATTLE_PASS".
  void SendBattlePassGift();
  bool HasClaimGift(const TeamMessage& gift) const;
  void SendClaimBattlePassGiftMessage(const std::shared_ptr<TeamMessage>& gift, Completion onComplete = {});
  void ResetMemberHelps();

  // ---- Check steps: each ends with its poller `Checked`.

  void CheckTeam();
  void CheckMembers();
  void CheckSendTeamMessage();
  void CheckReceivePersonalMessage();
  void CheckSendPersonalMessage();
  void CheckReceiveTeamMessage();
  void RefreshReplyFailedMessage();
  /// A join waiting for its three data sets, once they are checked.
  void ProcessJoinTeam();
  /// The player was pushed beyond the team's capacity: the seat is given up once the members ahead read as listed.
  void AutoLeaveTeam();

 private:
  /// The members ranked ahead of the player, each once and in the player's team, as many as the capacity; none
  /// when the list holds fewer such records ahead of the player.
  std::optional<TeamRecords<TeamMember>> DistinctMembersAhead(const TeamMember& player) const;
  void LeaveForTheCrowd(const std::shared_ptr<TeamMember>& member);
  /// Tests reach the state through it.
  friend struct TeamManagerProbe;

  /// What a fetched data set becomes: the result for the completion.
  using TakeAnswer = Callback<TeamResult(const CloudBucket::Objects&)>;

  void OnDataStateChange(TeamRequestState state);
  /// Puts the poller, when there is one, into `Requesting`, sends the query and, on its answer, moves the poller on,
  /// lets `take` store the records and calls the completion with what `take` gives, or `NetworkError`.
  void Fetch(TeamDataState* poller, const char* table, const CloudQuery& query, TakeAnswer take, Completion onComplete);
  void MakePollers();
  bool HasTeamId() const;
  /// The login name that the player's records carry as their sender.
  static std::string PlayerAccount();
  /// The user id of the player's account, which the records it makes carry as their owner.
  static std::string PlayerUserId();
  /// The check steps whose data sets wait, each in its turn.
  void RunDueChecks();
  /// A join waiting for its data: processed once they are checked, failed once one of them failed.
  void RunWaitingJoin();
  bool AllChecked();
  /// Once every answer is in and one failed: tells the listeners, and asks again for what is due after its wait.
  void RetryFailed();
  /// A query of a data set runs, or its answer waits for a check that can still run.
  bool AnyOnItsWay();
  /// An answer that waits for its check, which waits for a data set that failed.
  bool IsHeldByFailure(const TeamDataState& poller) const;
  /// A lives request the cloud did not take is forgotten, so that it blocks no later request.
  void DropUnsavedLivesRequest(const std::shared_ptr<TeamMessage>& request);
  void SyncMemberName();
  void OnStageChange();
  /// The seven pollers, in the order `RequestData` walks them.
  std::vector<TeamDataState*> Pollers();
  /// The cloud login has given the account that the player's own records are asked by.
  static bool IsLoggedIn();
  /// Once another account is logged in than the one that what is kept owed was kept for, without a deletion (a
  /// sign-in that switches the device to an account of its own, say), it is forgotten: written, it would be the other
  /// account's.
  void ForgetWhatAnotherAccountIsOwed();

  bool m_isActive = false;
  bool m_initData = false;
  /// A `RequestData` came before the login: it runs again once the login is done.
  bool m_requestAfterLogin = false;
  /// The player's memberships were asked for in this run.
  bool m_ownMembershipLooked = false;
  /// The lives given in an earlier run and not settled were looked for in this run.
  bool m_unansweredLivesLooked = false;
  /// The lives requests whose count is being written.
  OrderedSet<std::string> m_livesCountsWriting;
  std::shared_ptr<TeamInfo> m_currentTeam;
  std::optional<TeamDataState> m_teamState;
  TeamRecords<TeamMember> m_teamMembers;
  /// The team whose members `m_teamMembers` are: a late list of another team changes no totals.
  std::string m_teamMembersTeamId;
  /// The answer held more members than were taken: the totals counted from them would be wrong.
  bool m_teamMembersCut = false;
  std::shared_ptr<TeamMember> m_currentMember;
  std::optional<TeamDataState> m_memberState;
  TeamRecords<TeamMessage> m_receiveTeamMessages;
  std::optional<TeamDataState> m_receiveTeamMessageState;
  TeamRecords<TeamMessage> m_sendTeamMessages;
  std::optional<TeamDataState> m_sendTeamMessageState;
  TeamRecords<PersonalMessage> m_receiveLivesMessages;
  TeamRecords<PersonalMessage> m_receiveBlackListMessages;
  std::optional<TeamDataState> m_receivePersonalMessageState;
  TeamRecords<PersonalMessage> m_sendPersonalMessages;
  std::optional<TeamDataState> m_sendPersonalMessageState;
  TeamRecords<TeamInfo> m_joinTeams;
  std::optional<TeamDataState> m_joinTeamsState;
  TeamRecords<TeamInfo> m_searchTeams;
  Event<> m_onDataRequesting;
  Event<> m_onDataChecked;
  Event<> m_onDataRequestFail;
  Event<> m_onDialogRefused;
  bool m_allDataChecked = false;
  /// The listeners heard that the data sets ended with a failure, and no request has started since.
  bool m_failureReported = false;
  bool m_hasJoinRequest = false;
  Completion m_onJoinTeam;
  /// An agreed join request is being turned into a membership: one at a time.
  bool m_joiningByRequest = false;
  std::shared_ptr<TeamMessage> m_lastLiveMessage;
  TimeSpan m_tempTimeSpan;
  bool m_hasResetHelps = false;
  bool m_hasJoinReward = false;
  DateTime m_lastSunday;
  DateTime m_dialogMessageSendTime;
  int m_pendingMessageCount = 0;
  TeamRecords<TeamMessage> m_sendingTeamMessage;
  TeamRecords<PersonalMessage> m_sendingPersonalMessage;
  OrderedSet<std::string> m_replyFailedMessage;
  bool m_replyFailedMessageRefreshed = false;
  bool m_replyFailedMessageChanged = false;
  bool m_ignoreRefreshInterval = false;
  bool m_joinIgnoreLanguage = false;
  bool m_needLeaveTeam = false;
  int m_changedStage = 0;

  // ---- Membership, chat, lives, gifts and checks

  /// What one pass over the members found.
  struct MemberTotals {
    int32_t score = 0;
    int32_t helps = 0;
    bool activeThisWeek = false;
    std::shared_ptr<TeamMember> player;
    bool hasLeader = false;
    std::shared_ptr<TeamMember> coLeader;
  };
  /// The membership that the player's memberships lead to: none, or a record and its team as read (null when the
  /// record is in the team preferred, which was not read again).
  struct OwnMembership {
    std::shared_ptr<TeamMember> member;
    std::shared_ptr<TeamInfo> team;
  };
  using OwnMembershipCallback = Callback<void(std::optional<OwnMembership>)>;
  /// What becomes of one received team message in its check.
  struct MessageVerdict {
    bool keep = true;
    bool waiting = false;
    bool latestRequest = false;
  };

  static bool QuerySucceeded(const std::shared_ptr<CloudBucket::Objects>& found, const CloudRequestState& state);
  static bool HasBattlePassTicket();
  /// Local "UserPortrait" as a member record holds it.
  static std::string PortraitText();
  /// Highest "userLevel" first; equal levels keep their order.
  void SortMembersByLevel();
  /// No forbidden word in it.
  static bool IsCleanText(const std::string& text);
  bool IsPlayer(const CloudObject& record) const;
  bool IsPlayersTeam(const std::shared_ptr<TeamInfo>& team) const;
  void LowerPendingMessageCount();

  void CountJoinTeams(int32_t matching, Completion onComplete);
  void FailJoinTeams(const Completion& onComplete);
  void TakeMembership(const std::shared_ptr<TeamInfo>& team, std::shared_ptr<TeamMember> member);
  void WelcomeMember(const std::shared_ptr<TeamInfo>& team, MemberType type);
  void GrantJoinReward();
  /// Takes the price of that team's founding from the player's gems, once, when it is not paid yet.
  static void PayUnpaidFounding(const std::string& teamId);
  /// The team of the founding kept from an earlier try, as the backend holds it: null when none is kept or the
  /// backend holds none, nothing when the answers cannot tell.
  using FoundFounding = Callback<void(std::optional<std::shared_ptr<TeamInfo>>)>;
  void FindKeptFounding(FoundFounding onFound);
  /// Sends the new team's save, the founding kept from this frame until it is settled.
  void FoundTeam(const std::shared_ptr<TeamInfo>& form, int32_t price, Completion onComplete);
  /// A team's save that failed may be stored all the same: it is finished once found.
  void FindLostFounding(Completion onComplete);
  /// Makes the founder's membership of a team the backend holds, and takes the price once it is made.
  void FinishFounding(const std::shared_ptr<TeamInfo>& team, Completion onComplete);
  /// Once the player's memberships were looked for in a run: a founding kept from an earlier run is finished, or
  /// forgotten once the backend holds no such team, or, when the player belongs to another team, its team let go.
  void SettleKeptFounding(const std::shared_ptr<TeamMember>& membership);
  /// A founding's team left behind by a player who joined another team: deleted while nobody is in it.
  void LetGoOfFounding(const std::shared_ptr<TeamInfo>& team);
  void FindOwnMembership(std::shared_ptr<TeamInfo> team, Completion onComplete);
  void JoinWithoutMembership(const std::shared_ptr<TeamInfo>& team, Completion onComplete);
  /// The player's memberships as the backend lists them, in any team, each once; none after a failure or an answer
  /// that lists what was not asked.
  void QueryOwnMemberships(Callback<void(std::optional<TeamRecords<TeamMember>>)> onFound);
  /// Looks for the player's memberships and keeps one, the preferred team's when there is one, else the oldest, and
  /// deletes one other; none when the answers cannot tell.
  void SettleOwnMemberships(const std::string& preferredTeamId, OwnMembershipCallback onSettled);
  /// The teams that the memberships name, as the backend holds them.
  void ReadTeamsOf(const TeamRecords<TeamMember>& mine, const std::string& preferredTeamId,
                   OwnMembershipCallback onSettled);
  /// Only records in the teams read count. Those acted on, the one kept elsewhere than the preferred team and the one
  /// deleted with the one it gives way to, are read again first.
  void KeepOneMembership(const TeamRecords<TeamMember>& mine, const TeamRecords<TeamInfo>& teams,
                         const std::string& preferredTeamId, OwnMembershipCallback onSettled);
  /// True when each record reads by its own address as it was listed: the player's, in the same team.
  void ConfirmMemberships(const TeamRecords<TeamMember>& listed, Callback<void(bool)> onConfirmed);
  /// The player belongs to the membership's team from now on, and fetches it; the completion gets `Success`.
  void AdoptMembership(const std::shared_ptr<TeamInfo>& team, const std::shared_ptr<TeamMember>& member,
                       Completion onComplete);
  /// What the team and the analytics hear of a membership made: a plain member's tip and first-join reward.
  void AnnounceJoin(MemberType type);
  /// Once a run, after the login: a membership made by an answer that never came is the player's.
  void LookForOwnMembership();
  /// A membership whose save went unanswered may be stored all the same.
  void FindCreatedMember(const std::shared_ptr<TeamInfo>& team, MemberType type, Completion onComplete);
  void AnswerJoinMessage(const std::shared_ptr<TeamMessage>& request, JoinMessageState answer, Completion onComplete);
  void JoinAgreedTeam(const std::string& teamId);
  void JoinAgreedTeamWithRoom(std::shared_ptr<TeamInfo> team);
  void EndAgreedJoin() { m_joiningByRequest = false; }
  void AfterLeaving(std::shared_ptr<TeamInfo> team, std::shared_ptr<TeamMember> member, Completion onComplete);
  void HandOverTeam(std::shared_ptr<TeamInfo> team, const std::string& leftId, bool wasLeader, Completion onComplete);

  /// The player's life for a request as the backend lists it: null when it holds none, nothing when it cannot tell.
  using FoundLife = Callback<void(std::optional<std::shared_ptr<PersonalMessage>>)>;

  void ForgetLivesRequest(const std::shared_ptr<TeamMessage>& request);
  /// A life whose save went unanswered may be stored all the same: it counts once the backend is seen to hold it.
  void ReadBackGivenLife(const std::shared_ptr<TeamMessage>& request, Completion onComplete);
  /// The player's own life for that request, to its sender, among the records that the player's account owns.
  void FindGivenLife(const std::string& requestId, const std::string& addressee, FoundLife onFound);
  /// Pays for a life the backend holds, once: true for the call that settles it. `request`, when listed, is counted
  /// one life more, and its count written unless `countWritten`; `counted`: it was counted as waiting for the player.
  bool PayGivenLife(const std::string& requestId, const std::shared_ptr<TeamMessage>& request, bool counted,
                    bool countWritten = false);
  /// Once a run, when every data set is checked: the lives given before whose answers never came.
  void SettleUnansweredLives();
  void SettleUnansweredLife(const std::string& requestId, const std::shared_ptr<PersonalMessage>& life);
  /// A kept life that the read-back did not find, which its addressee may have collected: the request's count, which
  /// only its givers may write, tells whether it was stored.
  void AskWhetherGiven(const std::string& requestId, const std::shared_ptr<TeamMessage>& request);
  /// Pays for a kept life found stored, and shows the reward.
  void PaySettledLife(const std::string& requestId, const std::shared_ptr<TeamMessage>& request, bool countWritten);

  /// How a write of a lives request's count ended: it holds, it is refused for good (the request gone or full, or
  /// the player gave it nothing), or it may be tried again.
  enum class CountWritten { Held, Refused, Failed };
  static CountWritten CountWrittenOf(const std::shared_ptr<CloudObject>& saved, const CloudRequestState& state);
  /// Saves the request as it reads, one life more than the backend held. One write at a time for a request: while one
  /// is under way, another is left to it, and its completion never runs.
  void WriteLivesCount(const std::shared_ptr<TeamMessage>& request, Callback<void(CountWritten)> onWritten);
  /// The count no longer owed once it holds or cannot.
  static void SettleLivesCount(const std::string& requestId, CountWritten written);
  /// When every data set is checked: the counts of lives paid for whose writes did not hold, while their requests read
  /// open. The backend counts the player's life in a request once, however often it is written.
  void WriteUncountedLives();
  /// When every data set is checked: the claims of gifts paid for whose writes did not hold, each posted again unless
  /// a write of it is under way. The backend refuses a second claim of a gift, which settles it as a write that holds.
  void WriteUnwrittenClaims();
  bool IsClaimWriting(const std::string& giftId) const;
  /// The listed request takes the count that a write of it left, and leaves the list once it is full.
  void ShowLivesCount(const std::string& requestId, const TeamMessage& written);
  /// The player's help count one more, owed until the membership reads it.
  void CountHelp();

  MemberTotals SumMembers();
  void UpdateTeamTotals(const MemberTotals& totals);
  void CompletePlayersRecord(TeamMember& player);
  void RepairLeadership(const MemberTotals& totals);
  void CheckCapacity(const MemberTotals& totals);
  MessageVerdict JudgeReceivedMessage(const TeamMessage& message) const;
  /// Whether the player's list keeps a received message of that kind.
  bool IsListed(const team_messages::Kind& kind, const TeamMessage& message) const;
  /// Whether the player has sent what answers it.
  bool IsAnswered(const team_messages::Kind& kind, const TeamMessage& message) const;
  bool LeadsOrCoLeads() const;
  bool IsTeamMember(const std::string& userId) const;
  void AddBackSendingMessages();
  int DisplayGroup(const TeamMessage& message) const;
  void SortReceivedMessages();

  /// The team a join attempt is for: the one current when it started, whatever the windows show meanwhile.
  std::shared_ptr<TeamInfo> m_joiningTeam;
  /// A join attempt has not told its result yet: one at a time.
  bool m_joinRunning = false;
  /// A founding, or the look for one kept from an earlier try, has not ended yet: one at a time.
  bool m_foundingRunning = false;
};

}  // namespace lh
