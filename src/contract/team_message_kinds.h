#pragma once

#include <algorithm>
#include <iterator>

#include "contract/team_tables.h"

namespace lh {

/// Every kind of team message, in one table that the backend's team rules, the team service's checks and the team
/// window's rows all read: who may post it, who may change it, which received ones a player's list keeps and what in
/// it waits for the player, and how its row draws. A new kind is a new row here. A stored type that has no row is of a
/// newer or a faulty client: nobody may post or change it, and no list keeps it. Like the tables it describes, it
/// needs nothing of the game.
namespace team_messages {

/// Who may post a message of the kind, as themselves.
LH_ENUM(Poster, Member = 0, Anyone = 1, Leaders = 2);
/// What a new message of the kind holds; none of them answers another message but the gift claim.
LH_ENUM(Content, Empty = 0, ChatText = 1, NewLivesRequest = 2, JoinRequest = 3, PlayerName = 4, GiftClaim = 5);
/// Who may change a stored message of the kind, and how.
LH_ENUM(Change, Nobody = 0, JoinAnswerByLeaders = 1, LifeGivenByMate = 2);
/// Which received messages of the kind a player's list keeps.
LH_ENUM(Listing, Always = 0, FromOthers = 1, OpenRequestOfMate = 2, WaitingForLeaders = 3, ClaimOfPlayersGift = 4);
/// What the player sends that answers a message of the kind.
LH_ENUM(Answer, None = 0, LifeGiven = 1, GiftClaimed = 2);
/// Where an unanswered message of the kind stands in the list: the higher, the later, next to the newest chat.
LH_ENUM(Group, Other = 0, GiftClaim = 1, LivesRequest = 2, JoinRequest = 3);
/// How its row draws.
LH_ENUM(Row, Bubble = 0, Lives = 1, JoinRequest = 2, Gift = 3, Notice = 4);

struct Kind {
  TeamMessageType type;
  Poster poster;
  Content content;
  Change change;
  Listing listing;
  /// Counted among what waits for the player while it is not answered.
  bool waits;
  Answer answer;
  Group group;
  Row row;
  /// The text of a notice row, with the sender's name as {0} and the content as {1}; empty for other rows.
  const char* notice;
};

inline constexpr Kind kKinds[] = {
    {TeamMessageType::Dialog, Poster::Member, Content::ChatText, Change::Nobody, Listing::Always, false, Answer::None,
     Group::Other, Row::Bubble, ""},
    {TeamMessageType::RequestLives, Poster::Member, Content::NewLivesRequest, Change::LifeGivenByMate,
     Listing::OpenRequestOfMate, true, Answer::LifeGiven, Group::LivesRequest, Row::Lives, ""},
    {TeamMessageType::RequestJoin, Poster::Anyone, Content::JoinRequest, Change::JoinAnswerByLeaders,
     Listing::WaitingForLeaders, true, Answer::None, Group::JoinRequest, Row::JoinRequest, ""},
    {TeamMessageType::JoinTip, Poster::Member, Content::Empty, Change::Nobody, Listing::FromOthers, false, Answer::None,
     Group::Other, Row::Notice, "Team_MemberJoinTip"},
    // Posted once the sender's membership is gone.
    {TeamMessageType::LeaveTip, Poster::Anyone, Content::Empty, Change::Nobody, Listing::FromOthers, false,
     Answer::None, Group::Other, Row::Notice, "Team_MemberLeaveTip"},
    {TeamMessageType::KickOutTip, Poster::Leaders, Content::PlayerName, Change::Nobody, Listing::Always, false,
     Answer::None, Group::Other, Row::Notice, "Team_KickOutTip"},
    {TeamMessageType::SendBattlePassGift, Poster::Member, Content::Empty, Change::Nobody, Listing::Always, true,
     Answer::GiftClaimed, Group::Other, Row::Gift, ""},
    {TeamMessageType::ClaimBattlePassGift, Poster::Member, Content::GiftClaim, Change::Nobody,
     Listing::ClaimOfPlayersGift, false, Answer::GiftClaimed, Group::GiftClaim, Row::Notice, "Team_GotGiftTip"},
};

/// The row of a stored type; null for a type that has none.
inline const Kind* KindOf(TeamMessageType type) {
  const auto found =
      std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& kind) { return kind.type == type; });
  return found == std::end(kKinds) ? nullptr : &*found;
}

}  // namespace team_messages

}  // namespace lh
