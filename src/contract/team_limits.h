#pragma once

namespace lh {

/// How long the texts of teams may be, in UTF-16 units, and the steps of a team's entry level. The inputs of the team
/// windows stop at these lengths, every label is made to fit the longest allowed text, and the backend refuses a write
/// beyond them. They need nothing of the game: the game's teams and the backend both include them, so that
/// the backend reads the same numbers without including the game.
namespace team_limits {

inline constexpr int kTeamNameMin = 3;
inline constexpr int kTeamNameMax = 16;
inline constexpr int kDescriptionMax = 80;
inline constexpr int kChatMax = 100;
/// A search is for a whole team name, so it needs as many units as a name at least.
inline constexpr int kSearchMin = kTeamNameMin;
inline constexpr int kSearchMax = 16;
/// A player's name, as it reaches member records and messages.
inline constexpr int kPlayerNameMax = 20;

/// A team's entry level is a multiple of this.
inline constexpr int kRequiredLevelStep = 50;

/// A member's level, the player's next level, is at most this: beyond every level the game will have, and low
/// enough that a team's score, the sum of its members' levels, stays a 32-bit number.
inline constexpr int kHighestUserLevel = 100'000;

}  // namespace team_limits

}  // namespace lh
