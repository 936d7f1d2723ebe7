#include "teams/team_pictures.h"

#include <set>

#include "cloud/portarit_manager.h"
#include "framework/game_debug.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "teams/team_config.h"
#include "teams/team_records.h"

namespace lh::team_pictures {
namespace {

constexpr std::string_view kTag = "TeamPictures";
constexpr int kDefaultLogo = 0;
/// A portrait that a record names reads as one of these; one drawn for a record comes from the first nine.
constexpr int kFirstPortrait = 1;
constexpr int kLastNamedPortrait = 10;
constexpr int kLastDrawnPortrait = 9;

/// The logo's number when `logo` is the head and a plain decimal number below the count, with no sign or leading zero.
std::optional<int> LogoNumber(const std::string& logo, const TeamConfig& config) {
  if (!logo.starts_with(config.logoHead)) {
    return std::nullopt;
  }
  const std::string number = logo.substr(config.logoHead.size());
  const std::optional<int> parsed = TryParse<int>(number);
  if (!parsed || *parsed < 0 || *parsed >= config.logoCount || std::to_string(*parsed) != number) {
    return std::nullopt;
  }
  return parsed;
}

/// Once for each record, so that a list that is filled again does not repeat it. The name itself stays out of the
/// log: it is another player's text.
void LogOnce(std::string_view what, const std::string& recordId) {
  static std::set<std::string> logged;
  if (logged.insert(std::string(what) + recordId).second) {
    GameDebug::LogError(kTag, std::string(what) + " of record '" + recordId + "' is unknown; a default is shown");
  }
}

/// The number that "userHead" holds, as text or as a number.
std::optional<int> NamedPortrait(const TeamMember& member) {
  const int number = TryParse<int>(member.userHead()).value_or(member.Get<int32_t>(team_tables::kUserHead));
  if (number < kFirstPortrait || number > kLastNamedPortrait) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

std::string LogoSprite(const TeamInfo& team) {
  const TeamConfig& config = TeamConfig::Instance();
  const std::optional<int> number = LogoNumber(team.teamLogo(), config);
  if (!number && team.Has(team_tables::kTeamLogo)) {
    LogOnce("the logo", team.Id());
  }
  return config.logoHead + std::to_string(number.value_or(kDefaultLogo));
}

std::string PortraitSprite(TeamMember& member) {
  std::optional<int> number = NamedPortrait(member);
  if (!number) {
    if (member.Has(team_tables::kUserHead)) {
      LogOnce("the portrait", member.Id());
    }
    number = Random::Range(kFirstPortrait, kLastDrawnPortrait + 1);
    member.SetUserHead(std::to_string(*number));
  }
  return PortaritManager::GetPortraitString(PortaritManager::EPortaritType::Normal, *number);
}

}  // namespace lh::team_pictures
