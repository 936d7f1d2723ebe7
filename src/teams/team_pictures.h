#pragma once

#include <string>

namespace lh {

class TeamInfo;
class TeamMember;

/// The pictures that team records name. Their names come from other players, so they become sprite names only after a
/// check: a record that names anything else is shown with a default picture, and logged once.
namespace team_pictures {

/// `TeamConfig::logoHead` and a whole number from 0 to `logoCount` - 1; any other "teamLogo", or none, is logo 0.
std::string LogoSprite(const TeamInfo& team);
/// The portrait that "userHead" names when it reads as 1 to 10; otherwise one drawn from 1 to 9 and kept in the record,
/// in memory only, so that its row keeps it.
std::string PortraitSprite(TeamMember& member);

}  // namespace team_pictures

}  // namespace lh
