#include "sweeps/write_sweep.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "contract/team_tables.h"
#include "platform/core/text.h"
#include "server/cloud_routes.h"
#include "server/sql_database.h"

namespace lh::sweep {

namespace {

// What the team pays and costs, as the tour's game is set up: the defaults of its team settings.
constexpr int64_t kJoinCoins = 50;
constexpr int64_t kLifeGivenCoins = 5;
constexpr int64_t kGiftGems = 10;
constexpr int64_t kFoundingGems = 50;
/// An id drawn by the backend or the device: hex digits, and dashes in a device's.
constexpr size_t kShortestId = 16;
constexpr std::string_view kLivesGivenMark = "team_rules/lives_given/";

/// The method of that name in the journal, such as "POST"; none for another.
std::optional<HttpMethod> MethodNamed(std::string_view name) {
  for (const HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete}) {
    if (HttpMethodName(method) == name) {
      return method;
    }
  }
  return std::nullopt;
}

/// Whether a segment of a path is an id rather than a name of the route.
bool IsId(std::string_view segment) {
  const auto is_id_letter = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == '-'; };
  return segment.size() >= kShortestId && std::ranges::all_of(segment, is_id_letter);
}

/// The path as the proxy matches it: the app's name and the ids as "*".
std::string PathPattern(const std::vector<std::string>& segments) {
  std::string pattern;
  for (size_t i = 0; i < segments.size(); ++i) {
    const bool is_app = i > 0 && segments[i - 1] == "apps";
    pattern += "/";
    pattern += is_app || IsId(segments[i]) ? "*" : segments[i];
  }
  return pattern;
}

/// A member whose name ends in "Type" names the kind of record that a route carries.
std::string KindMember(const Json& body) {
  if (!body.is_object()) {
    return {};
  }
  for (const auto& member : body.as_object()) {
    const std::string_view name = member.key();
    if (name.ends_with("Type") && member.value().is_int64()) {
      return fmt::format(R"("{}":{})", name, member.value().as_int64());
    }
  }
  return {};
}

/// A text member; empty when it is missing or of another type.
std::string TextOf(const JsonObject& record, std::string_view key) {
  const Json* value = record.if_contains(key);
  return value && value->is_string() ? std::string(value->as_string()) : std::string();
}

/// A whole-number member; 0 when it is missing or of another type.
int64_t NumberOf(const JsonObject& record, std::string_view key) {
  const Json* value = record.if_contains(key);
  return value && value->is_int64() ? value->as_int64() : 0;
}

/// The bucket's records; none for a bucket that holds none.
const std::vector<JsonObject>& Bucket(const Records& records, const std::string& name) {
  static const std::vector<JsonObject> none;
  const auto found = records.buckets.find(name);
  return found == records.buckets.end() ? none : found->second;
}

/// The records of a bucket that an account made.
std::vector<JsonObject> OwnedBy(const Records& records, const std::string& bucket, const std::string& owner) {
  std::vector<JsonObject> owned;
  std::ranges::copy_if(Bucket(records, bucket), std::back_inserter(owned),
                       [&](const JsonObject& record) { return TextOf(record, "_owner") == owner; });
  return owned;
}

/// The team messages of one kind.
std::vector<JsonObject> TeamMessagesOf(const std::vector<JsonObject>& messages, TeamMessageType type) {
  std::vector<JsonObject> found;
  std::ranges::copy_if(messages, std::back_inserter(found), [&](const JsonObject& message) {
    return NumberOf(message, "messageType") == static_cast<int64_t>(type);
  });
  return found;
}

/// The marks of lives given, by the request or by the giver.
int64_t LivesMarked(const Records& records, std::string_view request, std::string_view giver) {
  return std::ranges::count_if(records.lives_given, [&](const std::string& mark) {
    const size_t slash = mark.find('/');
    return (request.empty() || mark.substr(0, slash) == request) && (giver.empty() || mark.substr(slash + 1) == giver);
  });
}

/// The account of that id; null once it is gone.
const Records::Account* AccountOf(const Records& records, const std::string& id) {
  const auto found = std::ranges::find(records.accounts, id, &Records::Account::id);
  return found == records.accounts.end() ? nullptr : &*found;
}

/// An account deleted may come back under its login name only as a first run, never with the player's level.
void CheckDeletions(const Moment& before, const Moment& after, std::vector<std::string>& faults) {
  for (const Records::Account& gone : before.records.accounts) {
    if (AccountOf(after.records, gone.id)) {
      continue;
    }
    const int64_t level = NumberOf(gone.keys, "AvailabeStage");
    for (const Records::Account& now : after.records.accounts) {
      if (!AccountOf(before.records, now.id) && now.login_name == gone.login_name &&
          NumberOf(now.keys, "AvailabeStage") == level && level > 1) {
        std::string fault =
            fmt::format("the deleted account {} came back as {} with its level {}", gone.id, now.id, level);
        if (std::ranges::find(faults, fault) == faults.end()) {
          faults.push_back(std::move(fault));
        }
      }
    }
  }
}

/// Each reward the records earn is paid once, and each price taken once: the coins of a first membership as a member
/// (the tour joins once; a founder's membership earns none) and of each life marked given, the gems of each gift
/// claimed, less those of each team founded.
void CheckRewards(const Moment& before, const Moment& after, const std::string& player,
                  std::vector<std::string>& faults) {
  if (!before.coins || !after.coins || !before.gems || !after.gems) {
    return;
  }
  const auto memberships = [&](const Moment& moment) {
    const std::vector<JsonObject> owned = OwnedBy(moment.records, "TeamMemberTable", player);
    return std::ranges::count_if(owned, [](const JsonObject& membership) {
      return NumberOf(membership, "memberType") == static_cast<int64_t>(MemberType::Member);
    });
  };
  // A team the player leads; one stored without its leader is none the player founded.
  const auto teams = [&](const Moment& moment) {
    const std::vector<JsonObject> owned = OwnedBy(moment.records, "TeamMemberTable", player);
    return std::ranges::count_if(owned, [](const JsonObject& membership) {
      return NumberOf(membership, "memberType") == static_cast<int64_t>(MemberType::Leader);
    });
  };
  const auto claims = [&](const Moment& moment) {
    const std::vector<JsonObject> messages = OwnedBy(moment.records, "TeamMessageTable", player);
    return static_cast<int64_t>(TeamMessagesOf(messages, TeamMessageType::ClaimBattlePassGift).size());
  };
  const int64_t joined = memberships(before) == 0 && memberships(after) > 0 ? 1 : 0;
  const int64_t lives = LivesMarked(after.records, "", player) - LivesMarked(before.records, "", player);
  const int64_t coins = joined * kJoinCoins + lives * kLifeGivenCoins;
  if (*after.coins - *before.coins != coins) {
    faults.push_back(fmt::format("coins {} -> {}, where the records earn {} ({} joined, {} lives given)", *before.coins,
                                 *after.coins, coins, joined, lives));
  }
  const int64_t claimed = claims(after) - claims(before);
  const int64_t founded = teams(after) - teams(before);
  const int64_t gems = claimed * kGiftGems - founded * kFoundingGems;
  if (*after.gems - *before.gems != gems) {
    faults.push_back(fmt::format("gems {} -> {}, where the records earn {} ({} gifts claimed, {} teams founded)",
                                 *before.gems, *after.gems, gems, claimed, founded));
  }
}

/// A player claims each gift once.
void CheckClaims(const Moment& after, const std::string& player, std::vector<std::string>& faults) {
  std::map<std::string, int> claims_of_gift;
  const std::vector<JsonObject> messages = OwnedBy(after.records, "TeamMessageTable", player);
  for (const JsonObject& claim : TeamMessagesOf(messages, TeamMessageType::ClaimBattlePassGift)) {
    if (++claims_of_gift[TextOf(claim, "fromMessage")] == 2) {
      faults.push_back(fmt::format("the gift {} claimed twice", TextOf(claim, "fromMessage")));
    }
  }
}

/// Whether the bucket holds a record of that id.
bool HasRecord(const Records& records, const std::string& bucket, const std::string& id) {
  return std::ranges::any_of(Bucket(records, bucket),
                             [&](const JsonObject& record) { return TextOf(record, "_id") == id; });
}

/// The lives that a request's content counts as given; 0 for a request not there.
int32_t GivenOf(const Records& records, const std::string& request) {
  for (const JsonObject& message : Bucket(records, "TeamMessageTable")) {
    if (TextOf(message, "_id") == request) {
      return LivesRequestText::Read(TextOf(message, "content")).given;
    }
  }
  return 0;
}

/// A request's count rises with the lives that the backend marks given to it.
void CheckRequestCounts(const Moment& before, const Moment& after, std::vector<std::string>& faults) {
  const std::vector<JsonObject>& messages = Bucket(after.records, "TeamMessageTable");
  std::vector<std::string> checked;
  for (const JsonObject& request : TeamMessagesOf(messages, TeamMessageType::RequestLives)) {
    const std::string id = TextOf(request, "_id");
    if (std::ranges::find(checked, id) != checked.end()) {
      continue;
    }
    checked.push_back(id);
    // The team world seeds its requests with counts of their own; the players' start from nothing.
    if (!HasRecord(before.records, "TeamMessageTable", id) && !AccountOf(after.records, TextOf(request, "_owner"))) {
      continue;
    }
    const int64_t counted = GivenOf(after.records, id) - GivenOf(before.records, id);
    const int64_t marked = LivesMarked(after.records, id, "") - LivesMarked(before.records, id, "");
    if (counted != marked) {
      faults.push_back(fmt::format("the request {} reads {} where {} lives more were counted and {} given", id,
                                   TextOf(request, "content"), counted, marked));
    }
  }
}

/// A team that an account of the run is in, or founded, counts the member records that name it.
void CheckMemberCounts(const Moment& after, std::vector<std::string>& faults) {
  const std::vector<JsonObject>& members = Bucket(after.records, "TeamMemberTable");
  const auto members_of = [&](const std::string& team) {
    return std::ranges::count_if(members, [&](const JsonObject& member) { return TextOf(member, "teamId") == team; });
  };
  const auto concerns_the_run = [&](const JsonObject& team) {
    const std::string id = TextOf(team, "_id");
    return AccountOf(after.records, TextOf(team, "_owner")) ||
           std::ranges::any_of(members, [&](const JsonObject& member) {
             return TextOf(member, "teamId") == id && AccountOf(after.records, TextOf(member, "_owner"));
           });
  };
  for (const JsonObject& team : Bucket(after.records, "TeamDataTable")) {
    const int64_t counted = NumberOf(team, "memberCount");
    const int64_t listed = members_of(TextOf(team, "_id"));
    if (concerns_the_run(team) && counted != listed) {
      faults.push_back(
          fmt::format("the team {} counts {} members where {} are stored", TextOf(team, "teamName"), counted, listed));
    }
  }
}

/// A team that an account of the run founded is the one team of its name that the account made, and its leader is
/// among its members: a founding whose answer was lost leaves neither a team without its founder nor a second one.
void CheckFoundings(const Moment& after, std::vector<std::string>& faults) {
  const std::vector<JsonObject>& members = Bucket(after.records, "TeamMemberTable");
  const auto is_led = [&](const std::string& team) {
    return std::ranges::any_of(members, [&](const JsonObject& member) {
      return TextOf(member, "teamId") == team &&
             NumberOf(member, "memberType") == static_cast<int64_t>(MemberType::Leader);
    });
  };
  std::map<std::pair<std::string, std::string>, int> founded;
  for (const JsonObject& team : Bucket(after.records, "TeamDataTable")) {
    const std::string owner = TextOf(team, "_owner");
    if (!AccountOf(after.records, owner)) {
      continue;
    }
    const std::string name = TextOf(team, "teamName");
    if (++founded[{owner, name}] == 2) {
      faults.push_back(fmt::format("the team {} was founded twice", name));
    }
    if (!is_led(TextOf(team, "_id"))) {
      faults.push_back(fmt::format("the team {} has no leader among its members", name));
    }
  }
}

/// A giver's help count rises with the lives that the backend marks given by it.
void CheckHelpCount(const Moment& before, const Moment& after, const std::string& player,
                    std::vector<std::string>& faults) {
  const auto help_times = [&](const Moment& moment) {
    const std::vector<JsonObject> memberships = OwnedBy(moment.records, "TeamMemberTable", player);
    return memberships.empty() ? 0 : NumberOf(memberships.front(), "helpTimes");
  };
  const int64_t helped = help_times(after) - help_times(before);
  const int64_t given = LivesMarked(after.records, "", player) - LivesMarked(before.records, "", player);
  if (!OwnedBy(after.records, "TeamMemberTable", player).empty() && helped != given) {
    faults.push_back(fmt::format("the player's help count rose by {} for {} lives given", helped, given));
  }
}

}  // namespace

std::string WriteKind::Name() const {
  return asking.empty() ? fmt::format("{} {}", method, path) : fmt::format("{} {} {}", method, path, asking);
}

std::optional<WriteKind> KindOf(const Json& entry, std::string_view app_id) {
  const std::string method = MemberOr<std::string>(entry, "method");
  const std::string path = MemberOr<std::string>(entry, "path");
  const std::optional<HttpMethod> known = MethodNamed(method);
  const std::vector<std::string> segments = Split(path, '/', EmptyPieces::Drop);
  if (known && IsReadRoute(*known, segments, app_id)) {
    return std::nullopt;
  }
  const Json* body = FindMember(entry, "body");
  return WriteKind{.method = method, .path = PathPattern(segments), .asking = body ? KindMember(*body) : ""};
}

void NoteWrites(const Json& journal, size_t step, std::string_view app_id, std::vector<Sighting>& seen) {
  if (!journal.is_array()) {
    return;
  }
  for (const Json& entry : journal.as_array()) {
    std::optional<WriteKind> kind = KindOf(entry, app_id);
    if (kind && std::ranges::find(seen, *kind, &Sighting::kind) == seen.end()) {
      seen.push_back({.kind = std::move(*kind), .step = step});
    }
  }
}

const Tour::Part& Tour::PartOf(size_t step) const {
  const auto after = std::ranges::upper_bound(parts, step, {}, &Part::first_step);
  if (after == parts.begin()) {
    throw std::runtime_error(fmt::format("the step {} comes before the tour's first part", step));
  }
  return *std::prev(after);
}

Tour ReadTour(std::string_view script) {
  Tour tour;
  std::vector<std::string>* aside = nullptr;
  for (const std::string& raw : Split(script, '\n')) {
    const std::string line(Trim(raw));
    if (line.starts_with("# environment: ")) {
      tour.environment = Split(line.substr(15), ' ', EmptyPieces::Drop);
    } else if (line.starts_with("# part: ")) {
      tour.parts.push_back({.name = line.substr(8), .first_step = tour.steps.size()});
      aside = nullptr;
    } else if ((line == "# again" || line == "# between") && !tour.parts.empty()) {
      aside = line == "# again" ? &tour.parts.back().again : &tour.parts.back().between;
    } else if (line.empty() || line.starts_with('#')) {
      continue;
    } else if (aside) {
      aside->push_back(line);
    } else if (line.starts_with("run ")) {
      // In whole milliseconds, so that no piece is a remainder's rounding.
      const auto piece = static_cast<int64_t>(std::lround(Tour::kRunPiece * 1000));
      for (int64_t left = std::llround(std::stod(line.substr(4)) * 1000); left > 0; left -= piece) {
        tour.steps.push_back(fmt::format("run {:g}", static_cast<double>(std::min(left, piece)) / 1000));
      }
    } else {
      tour.steps.push_back(line);
      if (line == "server start") {
        tour.spoil_from = tour.steps.size();
      }
    }
  }
  return tour;
}

Records ReadRecords(const std::filesystem::path& database) {
  Records records;
  const SqlDatabase file(database);
  SqlStatement accounts(file, "SELECT id, login_name, keys FROM users ORDER BY number");
  while (accounts.Step()) {
    const Json keys = ParseJson(accounts.Text(2));
    records.accounts.push_back({.id = accounts.Text(0),
                                .login_name = accounts.Text(1),
                                .keys = keys.is_object() ? keys.as_object() : JsonObject()});
  }
  SqlStatement rows(file, "SELECT bucket, json FROM records ORDER BY position");
  while (rows.Step()) {
    const Json record = ParseJson(rows.Text(1));
    if (record.is_object()) {
      records.buckets[rows.Text(0)].push_back(record.as_object());
    }
  }
  SqlStatement marks(file, "SELECT name FROM kept_values WHERE name LIKE 'team_rules/lives_given/%'");
  while (marks.Step()) {
    records.lives_given.push_back(marks.Text(0).substr(kLivesGivenMark.size()));
  }
  return records;
}

std::vector<std::string> RecordFaults(const Moment& before, const Moment& after) {
  std::vector<std::string> faults;
  CheckDeletions(before, after, faults);
  for (const Records::Account& account : after.records.accounts) {
    // A device that registers anew after a deletion starts again from nothing: its store is a first run's.
    const bool is_devices = account.login_name == after.device && before.device == after.device;
    if (is_devices && (before.records.accounts.empty() || AccountOf(before.records, account.id))) {
      CheckRewards(before, after, account.id, faults);
    }
    CheckClaims(after, account.id, faults);
    CheckHelpCount(before, after, account.id, faults);
  }
  CheckRequestCounts(before, after, faults);
  CheckMemberCounts(after, faults);
  CheckFoundings(after, faults);
  return faults;
}

bool IsLeftWaiting(const std::vector<std::string>& at_write, const std::vector<std::string>& at_close,
                   const std::vector<std::string>& answered_at_close) {
  return !at_write.empty() && at_close == at_write &&
         std::ranges::find(answered_at_close, at_write.back()) == answered_at_close.end();
}

}  // namespace lh::sweep
