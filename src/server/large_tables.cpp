/*
 * Fills a database with made-up teams, accounts and messages whose ids, levels and links follow
 * from running numbers, so that a row can name another without looking it up. `Fill` makes one
 * password hash and one time stamp, then adds the teams, the accounts with their memberships, and
 * the messages inside one transaction, committed last. A record that is there already throws
 * before that commit.
 */
#include "server/large_tables.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <stdexcept>

#include "contract/team_tables.h"
#include "platform/core/wall_clock.h"
#include "server/cloud_tables.h"

namespace lh {
namespace {

namespace keys = team_tables;

constexpr int kHighestLevelGiven = 100;

int64_t NowMilliseconds() {
  return (WallClock::UtcNow() - DateTime::UnixEpoch()).Ticks() / kTicksPerMillisecond;
}

std::string HashOfPassword() {
  // Gives 1 when the library was started before, so only a negative result is a failure.
  if (sodium_init() < 0) {
    throw std::runtime_error("the cryptography library cannot start");
  }
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  const std::string_view password = LargeTables::kPassword;
  if (crypto_pwhash_str(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("out of memory for a password hash");
  }
  // The library ends the text with a zero, so the string stops there and not at the end of the
  // buffer.
  return hash.data();
}

// Runs from 1 to 100 and starts over: account 99 gets 100, account 100 gets 1.
int LevelOf(int account) {
  return 1 + account % kHighestLevelGiven;
}

// The keys without braces, for a caller to put at the front of its own object. The values go in
// unescaped, so they must hold no quote or backslash.
std::string Stamps(const std::string& id, const std::string& owner, int64_t now) {
  return fmt::format(R"("_id":"{}","_owner":"{}","_created":{},"_modified":{},"_version":1)", id, owner, now, now);
}

void AddRecord(CloudTables& store, const char* table, const std::string& id, const std::string& owner,
               const std::string& json) {
  if (!store.AddRecord(table, {.id = id, .owner = owner, .json = json})) {
    throw std::runtime_error(fmt::format("the large tables' record {} of {} is there already", id, table));
  }
}

void AddTeam(CloudTables& store, int team, int64_t now) {
  // Summed from the same `LevelOf` that the memberships store, so that the two agree: team 0 has
  // levels 1 to 5 and scores 15, team 19 has 96 to 100 and scores 490.
  int score = 0;
  for (int k = 0; k < LargeTables::kMembersATeam; ++k) {
    score += LevelOf(team * LargeTables::kMembersATeam + k);
  }
  const std::string id = LargeTables::TeamId(team);
  const std::string leader = LargeTables::AccountId(team * LargeTables::kMembersATeam);
  AddRecord(store, keys::kTeams, id, leader,
            fmt::format(R"({{{},"teamLogo":"team_logo_1","teamName":"Team {}","description":"","teamType":true,)"
                        R"("requiredLevel":0,"language":10,"memberCount":{},"teamScore":{},"activity":1}})",
                        Stamps(id, leader, now), team, LargeTables::kMembersATeam, score));
}

void AddAccountAndMembership(CloudTables& store, int account, const std::string& hash, int64_t now) {
  const std::string id = LargeTables::AccountId(account);
  const std::string name = LargeTables::LoginName(account);
  if (!store.AddUser(id, name, hash, R"({"DisplayName":"Player"})")) {
    throw std::runtime_error(fmt::format("the large tables' account {} is there already", name));
  }
  const int type = account % LargeTables::kMembersATeam == 0 ? static_cast<int>(MemberType::Leader) : 0;
  const std::string membership = LargeTables::MembershipId(account);
  AddRecord(store, keys::kMembers, membership, id,
            fmt::format(R"({{{},"teamId":"{}","userId":"{}","memberType":{},"userName":"Player {}","userLevel":{},)"
                        R"("helpTimes":0,"hasTicket":false,"language":10,"userHead":""}})",
                        Stamps(membership, id, now), LargeTables::TeamId(account / LargeTables::kMembersATeam), name,
                        type, account, LevelOf(account)));
}

/// A life given to the addressee's request by a mate of another account.
void AddPersonalMessage(CloudTables& store, int message, const std::string& crowded, int64_t now) {
  // Taking the remainder over one account less and adding 1 leaves account 0 out of the second
  // half: message 25000 goes to account 25001, 49998 to 49999, and 49999 to 1.
  const int addressee =
      message < LargeTables::kToCrowded ? LargeTables::kCrowded : 1 + message % (LargeTables::kMembers - 1);
  // One to four accounts further on, wrapping at the end, so never the addressee: message 49998,
  // to account 49999, has remainder 2 and comes from account 2.
  const int sender = (addressee + 1 + message % (LargeTables::kMembersATeam - 1)) % LargeTables::kMembers;
  const std::string id = LargeTables::PersonalMessageId(message);
  const std::string owner = LargeTables::AccountId(sender);
  AddRecord(store, keys::kPersonalMessages, id, owner,
            fmt::format(R"({{{},"userId":"{}","userName":"Player {}","addressee":"{}","fromMessage":"request-{}",)"
                        R"("messageType":0,"content":""}})",
                        Stamps(id, owner, now), LargeTables::LoginName(sender), sender,
                        addressee == LargeTables::kCrowded ? crowded : LargeTables::LoginName(addressee), message));
}

}  // namespace

// A letter and 23 hex digits padded with zeros: account 255 ends in "0ff". Each kind of id has its
// own letter, so equal numbers still give different ids.
std::string LargeTables::AccountId(int account) {
  return fmt::format("a{:023x}", account);
}

std::string LargeTables::LoginName(int account) {
  return fmt::format("player-{}", account);
}

std::string LargeTables::TeamId(int team) {
  return fmt::format("t{:023x}", team);
}

std::string LargeTables::MembershipId(int account) {
  return fmt::format("m{:023x}", account);
}

std::string LargeTables::PersonalMessageId(int message) {
  return fmt::format("p{:023x}", message);
}

void LargeTables::Fill(const std::filesystem::path& database, const std::string& crowded) {
  // Hashed once for all the accounts, since the hash is slow by design.
  const std::string hash = HashOfPassword();
  const int64_t now = NowMilliseconds();
  CloudTables store(database);
  CloudTables::Transaction transaction(store);
  for (int team = 0; team < kTeams; ++team) {
    AddTeam(store, team, now);
  }
  for (int account = 0; account < kMembers; ++account) {
    AddAccountAndMembership(store, account, hash, now);
  }
  for (int message = 0; message < kPersonalMessages; ++message) {
    AddPersonalMessage(store, message, crowded, now);
  }
  transaction.Commit();
}

}  // namespace lh
