#include "server/team_world.h"

#include <fmt/format.h>

#include <chrono>
#include <random>
#include <stdexcept>

#include "contract/team_tables.h"
#include "platform/assets/asset.h"
#include "platform/assets/built_in.h"
#include "platform/assets/bundle.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/device/settings.h"
#include "server/cloud_tables.h"
#include "server/team_fields.h"
#include "server/team_rules.h"

namespace lh {
namespace {

namespace keys = team_tables;
using namespace team_fields;

constexpr std::string_view kWordListResource = "Config/BadWords";
constexpr std::string_view kWorldBundle = "server/team_world";
constexpr std::string_view kWorldResource = "team_world";
// Stores that already hold a world are known by this name alone: changing it would make them load
// the world a second time, under new ids.
constexpr const char* kLoadedMark = "team_world/loaded";
constexpr int64_t kDefaultCapacity = 20;

constexpr int64_t kMinute = 60 * 1000;
constexpr int64_t kDay = 24 * 60 * kMinute;
/// How long before the load the world's teams and members were made.
constexpr int64_t kWorldAge = 30 * kDay;

/// The keys of the world file that are ours and never stored.
constexpr const char* kIdleDays = "idleDays";
constexpr const char* kMinutesAgo = "minutesAgo";

std::optional<std::string> PackagedText(const std::filesystem::path& folder, std::string_view bundle,
                                        std::string_view resource) {
  const std::optional<std::string> bytes = ReadFile(folder / bundle);
  const std::shared_ptr<Bundle> opened = bytes ? Bundle::FromBytes(*bytes) : nullptr;
  const std::shared_ptr<TextAsset> text = opened ? opened->Load<TextAsset>(resource) : nullptr;
  return text ? std::optional(text->Text()) : std::nullopt;
}

const JsonArray& ArrayOf(const JsonObject& object, std::string_view key) {
  static const JsonArray kNone;
  const Json* value = object.if_contains(key);
  return value && value->is_array() ? value->get_array() : kNone;
}

// Hands back a reference, so the fallback is a static empty object and even a temporary non-object
// may be passed. An object is returned in place and must outlive the use.
const JsonObject& ObjectOf(const Json& value) {
  static const JsonObject kNone;
  return value.is_object() ? value.get_object() : kNone;
}

/// Fills the store with the world's records, as the operator: its own ids, owners and times.
class WorldWriter {
 public:
  WorldWriter(CloudTables& store, int64_t now) : m_store(store), m_now(now) {}

  // The order matters: the team's id comes first because its members carry it, and the members are
  // built before the team is stored because its totals and owner come from them.
  void AddTeam(const JsonObject& entry) {
    const JsonArray& members = ArrayOf(entry, "members");
    JsonObject team = ObjectOf(entry.contains("team") ? entry.at("team") : Json());
    const std::string teamId = NewId();
    std::vector<JsonObject> stored_members;
    for (const Json& member : members) {
      stored_members.push_back(MemberRecord(ObjectOf(member), team, teamId));
    }
    // Totals only fill gaps: a value that the world file gives for the team wins over the computed
    // one.
    for (const auto& [key, value] : TeamRules::TotalsOf(stored_members, m_now)) {
      if (!team.contains(key)) {
        team[key] = value;
      }
    }
    Add(keys::kTeams, std::move(team), teamId, LeaderOf(stored_members), m_now - kWorldAge);
    // The messages below still read the members' names.
    for (const JsonObject& member : stored_members) {
      Add(keys::kMembers, member, Text(member, keys::kId), Owner(member), Whole(member, keys::kCreated));
    }
    AddMessages(ArrayOf(entry, "messages"), stored_members, teamId);
  }

 private:
  // Eight hex digits of the load's time in seconds, then sixteen of a counter. One writer serves
  // the whole load and the counter is never reset, so teams, members and messages cannot share an
  // id: the first ends in 1, the next in 2.
  std::string NewId() { return fmt::format("{:08x}{:016x}", m_now / 1000, ++m_count); }

  JsonObject MemberRecord(JsonObject member, const JsonObject& team, const std::string& teamId) {
    const std::string userId = TeamWorld::StandInName(Text(member, keys::kUserId));
    member[keys::kUserId] = userId;
    // Idle days set only the time of the last change. With idleDays 3 the member is created 30
    // days before the load and modified 3 days before it.
    const int64_t idle = Whole(member, kIdleDays) * kDay;
    member.erase(kIdleDays);
    member[keys::kTeamId] = teamId;
    if (!member.contains(keys::kLanguage) && team.contains(keys::kLanguage)) {
      member[keys::kLanguage] = team.at(keys::kLanguage);
    }
    Stamp(member, NewId(), userId, m_now - kWorldAge, m_now - idle);
    return member;
  }

  void AddMessages(const JsonArray& messages, const std::vector<JsonObject>& members, const std::string& teamId) {
    std::vector<std::string> ids;
    for (const Json& entry : messages) {
      JsonObject message = ObjectOf(entry);
      const int64_t at = m_now - Whole(message, kMinutesAgo) * kMinute;
      message.erase(kMinutesAgo);
      message[keys::kTeamId] = teamId;
      // A whole number here is a position in this team's message list, counted from 0, and is
      // replaced by that message's new id: 1 means the second message. Only messages already
      // written have ids, so a position at or after the current one finds none, nor does a
      // negative one, which turns into a huge index.
      if (const Json* from = message.if_contains(keys::kFromMessage); from && from->is_int64()) {
        const size_t index = static_cast<size_t>(from->get_int64());
        message[keys::kFromMessage] = index < ids.size() ? ids[index] : "";
      }
      const std::string sender = TeamWorld::StandInName(Text(message, keys::kUserId));
      message[keys::kUserId] = sender;
      FillSenderName(message, members);
      ids.push_back(NewId());
      Add(keys::kTeamMessages, std::move(message), ids.back(), sender, at);
    }
  }

  // A name given in the file stays. Otherwise the member with the same user id supplies it, which
  // works because both ids went through StandInName.
  static void FillSenderName(JsonObject& message, const std::vector<JsonObject>& members) {
    for (const JsonObject& member : members) {
      if (!message.contains(keys::kUserName) && Text(member, keys::kUserId) == Text(message, keys::kUserId)) {
        message[keys::kUserName] = member.at(keys::kUserName);
      }
    }
  }

  static std::string LeaderOf(const std::vector<JsonObject>& members) {
    for (const JsonObject& member : members) {
      if (EnumOf<MemberType>(member, keys::kMemberType) == MemberType::Leader) {
        return Owner(member);
      }
    }
    return members.empty() ? std::string() : Owner(members.front());
  }

  static void Stamp(JsonObject& record, const std::string& id, const std::string& owner, int64_t created,
                    int64_t modified) {
    record[keys::kId] = id;
    record["_owner"] = owner;
    record[keys::kCreated] = created;
    record[keys::kModified] = modified;
    record["_version"] = 1;
  }

  void Add(const char* table, JsonObject record, const std::string& id, const std::string& owner, int64_t created) {
    // Members arrive already stamped by MemberRecord. Stamping them again would set their modified
    // time to the created one and lose the idle days.
    if (!record.contains(keys::kId)) {
      Stamp(record, id, owner, created, created);
    }
    m_store.AddRecord(table, {.id = id, .owner = owner, .json = WriteJson(record)});
  }

  CloudTables& m_store;
  int64_t m_now;
  int64_t m_count = 0;
};

}  // namespace

std::string TeamWorld::StandInName(std::string_view userId) {
  return IsStandIn(userId) ? std::string(userId) : std::string(kStandInMark) + std::string(userId);
}

// Missing packaged texts are tolerated and a seed that does not parse becomes 0, but a world file
// named in the settings must be readable, or this throws.
TeamContent TeamContent::FromPackage(const std::filesystem::path& contentFolder) {
  TeamContent content;
  const std::optional<std::string> words = PackagedText(contentFolder, BuiltIn::kBundleName, kWordListResource);
  content.words = WordList::FromText(words.value_or(""));
  content.seed = TryParse<uint64_t>(Settings::Get(kSeedSetting)).value_or(0);
  const std::string named = Settings::Get(kWorldSetting);
  if (named.empty()) {
    content.world = PackagedText(contentFolder, kWorldBundle, kWorldResource).value_or("");
    return content;
  }
  const std::optional<std::string> world = ReadFile(named);
  if (!world) {
    throw std::runtime_error("the world file that \"" + std::string(kWorldSetting) + "\" names cannot be read");
  }
  content.world = *world;
  return content;
}

void TeamWorld::Load(CloudTables& store, std::string_view world, int64_t nowMilliseconds) {
  // Leaves before the mark is touched, so a store run without a world can still be given one
  // later.
  if (world.empty()) {
    return;
  }
  const std::optional<Json> json = TryParseJson(world);
  if (!json || !json->is_object()) {
    throw std::runtime_error("the world of teams is no JSON object");
  }
  const std::string token = fmt::format("{:016x}", std::random_device()());
  // The mark with the whole world, so that a kill while it is written leaves it to be written again.
  CloudTables::Transaction transaction(store);
  // The token is drawn anew for each call, so getting it back means that no earlier load left its
  // mark. Otherwise the world is already there and nothing is written.
  if (store.KeptValue(kLoadedMark, token) != token) {
    return;
  }
  WorldWriter writer(store, nowMilliseconds);
  const JsonObject& file = json->get_object();
  for (const Json& team : ArrayOf(file, "teams")) {
    writer.AddTeam(ObjectOf(team));
  }
  transaction.Commit();
}

TeamWorld::TeamWorld(CloudTables& store, const TeamRules& rules, TeamSnapshots& snapshots, std::string world,
                     uint64_t seed)
    : m_store(store), m_rules(rules), m_snapshots(snapshots), m_world(std::move(world)), m_seed(seed) {
  const std::optional<Json> json = m_world.empty() ? std::nullopt : TryParseJson(m_world);
  if (!m_world.empty() && (!json || !json->is_object())) {
    throw std::runtime_error("the world of teams is no JSON object");
  }
  const JsonObject& file = json ? ObjectOf(*json) : ObjectOf(Json());
  // Drifters are not stored as members until they join a team. Their order counts, since
  // DrifterFor picks by position: reordering them changes who joins for the same seed.
  for (const Json& entry : ArrayOf(file, "drifters")) {
    JsonObject drifter = ObjectOf(entry);
    drifter[keys::kUserId] = StandInName(Text(drifter, keys::kUserId));
    m_drifters.push_back(std::move(drifter));
  }
  for (const Json& entry : ArrayOf(file, "teams")) {
    const JsonObject& team = ObjectOf(entry);
    const std::string name = team.contains("team") ? Text(ObjectOf(team.at("team")), keys::kTeamName) : "";
    if (!Text(team, "role").empty()) {
      // Roles are found by team name, so of two teams with the same name the later role replaces
      // the earlier.
      m_roles[name] = Text(team, "role");
    }
  }
  m_capacity = CapacityOf(m_world);
}

// Never throws for a bad value: text that does not parse, or a capacity that is absent or no
// integer, gives 20. So 25 is taken as it is, while "25" in quotes falls back.
int64_t TeamWorld::CapacityOf(std::string_view world) {
  const std::optional<Json> json = world.empty() ? std::nullopt : TryParseJson(world);
  const Json* capacity = json && json->is_object() ? json->get_object().if_contains("capacity") : nullptr;
  return capacity && capacity->is_int64() ? capacity->get_int64() : kDefaultCapacity;
}

}  // namespace lh
