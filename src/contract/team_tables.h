#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/enum_names.h"

namespace lh {

/// What the four team tables hold, as every client and the backend read it: the table names, each record's keys, the
/// values stored in them and the small text of a lives request. This is a wire format: other clients read and write
/// the same records, so nothing here may change. It needs nothing of the game: the game's teams and the backend both
/// include it, so that the backend checks team writes against the same names without including the game.
namespace team_tables {

inline constexpr const char* kTeams = "TeamDataTable";
inline constexpr const char* kMembers = "TeamMemberTable";
inline constexpr const char* kTeamMessages = "TeamMessageTable";
inline constexpr const char* kPersonalMessages = "PersonalMessageTable";

/// The backend's own keys that teams rely on: identity, and creation and change times in milliseconds since 1970.
inline constexpr const char* kId = "_id";
/// The id of the account that made the record.
inline constexpr const char* kOwner = "_owner";
inline constexpr const char* kCreated = "_created";
inline constexpr const char* kModified = "_modified";

// "TeamDataTable"
inline constexpr const char* kTeamLogo = "teamLogo";
inline constexpr const char* kTeamName = "teamName";
inline constexpr const char* kDescription = "description";
inline constexpr const char* kTeamType = "teamType";
inline constexpr const char* kRequiredLevel = "requiredLevel";
inline constexpr const char* kTeamScore = "teamScore";
inline constexpr const char* kActivity = "activity";
inline constexpr const char* kMemberCount = "memberCount";
/// Of teams and members.
inline constexpr const char* kLanguage = "language";

// "TeamMemberTable"; "teamId" and "userId" also of messages
inline constexpr const char* kTeamId = "teamId";
inline constexpr const char* kUserId = "userId";
inline constexpr const char* kMemberType = "memberType";
inline constexpr const char* kUserName = "userName";
inline constexpr const char* kUserLevel = "userLevel";
inline constexpr const char* kHelpTimes = "helpTimes";
inline constexpr const char* kHasTicket = "hasTicket";
inline constexpr const char* kUserHead = "userHead";

// "TeamMessageTable" and "PersonalMessageTable"
inline constexpr const char* kMessageType = "messageType";
inline constexpr const char* kFromMessage = "fromMessage";
inline constexpr const char* kContent = "content";
inline constexpr const char* kAddressee = "addressee";

}  // namespace team_tables

LH_ENUM(MemberType, Member = 0, Leader = 1, CoLeader = 2);
LH_ENUM(TeamActivity, Low = 0, Medium = 1, High = 2);
LH_ENUM(TeamMessageType, Dialog = 0, RequestLives = 1, RequestJoin = 2, JoinTip = 3, LeaveTip = 4, KickOutTip = 5,
        SendBattlePassGift = 6, ClaimBattlePassGift = 7);
/// The content of a join request, stored as the member's name.
LH_ENUM(JoinMessageState, Request = 0, Agree = 1, Disagree = 2);
LH_ENUM(PersonalMessageType, GiveLives = 0, Blacklist = 1);

/// The language of a team and of its members: the device's language as the platform numbers it, for the languages the
/// game can show, and `Other` for every other one.
LH_ENUM(TeamLanguage, English = 10, French = 14, German = 15, Japanese = 22, Korean = 23, Portuguese = 28, Russian = 30,
        Spanish = 34, ChineseSimplified = 40, ChineseTraditional = 41, Other = 42);

/// The content of a lives request, "LIMIT|GIVEN": the most lives its sender can hold, and how many team mates have
/// given so far. Empty pieces are skipped; a piece that is missing or no whole number reads 0. It is open while
/// given < limit.
struct LivesRequestText {
  int32_t limit = 0;
  int32_t given = 0;

  static LivesRequestText Read(std::string_view content) {
    LivesRequestText text;
    int32_t* pieces[] = {&text.limit, &text.given};
    size_t next = 0;
    while (!content.empty() && next < std::size(pieces)) {
      const size_t bar = content.find('|');
      const std::string_view piece = content.substr(0, bar);
      content = bar == std::string_view::npos ? std::string_view() : content.substr(bar + 1);
      if (!piece.empty()) {
        *pieces[next++] = ReadPiece(piece);
      }
    }
    return text;
  }

  std::string Write() const { return std::to_string(limit) + "|" + std::to_string(given); }
  bool IsOpen() const { return given < limit; }

 private:
  static int32_t ReadPiece(std::string_view piece) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    return error == std::errc() && end == piece.data() + piece.size() ? value : 0;
  }
};

}  // namespace lh
