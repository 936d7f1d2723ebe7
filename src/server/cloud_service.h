#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/cloud_limits.h"
#include "server/cloud_tables.h"
#include "server/login_limiter.h"
#include "server/rate_limiter.h"
#include "server/service.h"
#include "server/team_world.h"
#include "server/writers_turns.h"

namespace lh {

class JournalWriter;
class PasswordChecks;
class TeamRules;
class TeamSnapshots;

/// Where the cloud backend keeps what it knows.
struct CloudFiles {
  /// The accounts, tokens and records (SQLite).
  std::filesystem::path database;
  /// The operator's records: {"BUCKET": [RECORD, ...]}, where a record's "_body" text becomes its body. Empty: the
  /// game's own.
  std::filesystem::path records;
  /// One JSON line a request, with secrets masked; when full it becomes the same name with ".older", so that two are
  /// kept at most.
  std::filesystem::path journal;

  /// In the data folder.
  static CloudFiles InDataFolder();
  /// Under the database's usual name in that folder.
  static CloudFiles InFolder(const std::filesystem::path& folder);
  /// The journal beside the database.
  static CloudFiles Beside(const std::filesystem::path& database, const std::filesystem::path& records = {});
};

/// The cloud backend: accounts, tokens, buckets of records and their bodies, and a little server code, spoken as
/// docs/cloud.md says in either header scheme. Every write is checked against the caller's account. Requests may come
/// on several threads at once: reads never wait on a write, and no request waits on another's password check.
class CloudService final : public Service {
 public:
  /// The team tables' texts must pass the word list of `teams`, and its world fills them once.
  explicit CloudService(const CloudFiles& files, TeamContent teams = {});
  ~CloudService() override;

  /// Registrations that one address may make at once, and how soon each comes back: a school's or a carrier's
  /// address is shared by many players, but a player registers once for a device.
  static constexpr TryBook::Allowance kRegistrationsPerAddress{.tries = 20, .per_try = std::chrono::seconds(6)};
  /// Teams that one account may make at once, and how soon each comes back: a player founds a team now and then, and
  /// belongs to one at a time.
  static constexpr TryBook::Allowance kTeamsPerAccount{.tries = 10, .per_try = std::chrono::minutes(10)};
  /// The personal messages that a rename or a deletion moves in one writers' turn: a few tenths of a millisecond's
  /// work, which is what another address's write may wait for. A turn costs about half of that whatever it moves, so
  /// fewer would take longer in all.
  static constexpr int kMessagesMovedATurn = 16;
  /// So many turns of moved messages write a few hundred pages to the write-ahead log, well short of the length at
  /// which a write copies it back in its own turn.
  static constexpr int kTurnsBetweenCopies = 8;

  /// Whether a request is the backend's: its path starts with "api".
  static bool IsFor(const ServiceRequest& request);
  std::optional<HttpResponse> Answer(const ServiceRequest& request) override;
  /// Answers one of the backend's requests through `reply`, perhaps from another thread after it returns: a request
  /// that waits for a password check holds no thread of the caller's meanwhile.
  void AnswerLater(const std::shared_ptr<const ServiceRequest>& request, const HttpReply& reply);

  /// The journal's file.
  const std::filesystem::path& JournalPath() const { return m_journal_path; }
  /// One line for the request, whatever its answer; returns once it is written.
  void Journal(const ServiceRequest& request, int status) const;
  /// A line for an answer given before any service saw the request, such as a refusal of its size: no body, and of the
  /// request's head and path only what is known. It is written soon after: such an answer stores nothing.
  void JournalRefusal(const HttpRequest* head, const std::vector<std::string>* path, int status) const;
  /// A line for a request that its client hung up on before it was whole, in its head or in its body.
  void JournalHangUp(const HttpRequest* head, const std::vector<std::string>* path, bool was_in_body) const;

 private:
  class Call;

  static std::string JournalLine(const ServiceRequest& request, int status);

  /// Each password check holds 64 MiB for about a tenth of a second; so many at once leave the memory and the other
  /// requests their share when a flood of logins comes.
  static constexpr int kPasswordChecksAtOnce = 2;

  /// With a salt of its own.
  std::string PasswordHash(const std::string& password);
  bool IsPassword(const StoredUser& user, const std::string& password);

  std::unique_ptr<CloudTables> m_store;
  std::filesystem::path m_journal_path;
  /// Before the checks, so that it outlives the work that they run.
  std::unique_ptr<JournalWriter> m_journal;
  CloudLimits m_limits;
  /// The operator's buckets, by name, which nobody may change.
  std::map<std::string, std::vector<StoredRecord>, std::less<>> m_operator_records;
  /// By record id.
  std::map<std::string, StoredBody, std::less<>> m_operator_bodies;
  /// The key of the accounts' file tokens, which open "HeadBucket" alone; made once for the database, so that games
  /// keep their tokens across restarts.
  std::string m_file_token_key;
  /// The Kii scheme's app key: the setting's, or one made once for the database when it is unset.
  std::string m_app_key;
  LoginLimiter m_logins;
  RateLimiter m_registrations{kRegistrationsPerAddress};
  RateLimiter m_team_creations{kTeamsPerAccount};
  std::unique_ptr<TeamRules> m_team_rules;
  std::unique_ptr<TeamSnapshots> m_team_snapshots;
  std::unique_ptr<TeamWorld> m_team_world;
  /// Team and personal messages together, per account, from the setting `cloud.team_messages_per_minute`.
  std::unique_ptr<RateLimiter> m_team_messages;
  WritersTurns m_writing;
  /// Held by whoever runs the stand-ins' round, which takes the writers' turn for each action alone.
  std::mutex m_world_round;
  /// The rounds of the backend served over HTTP, which no request waits for.
  std::unique_ptr<TeamWorld::Rounds> m_team_rounds;
  /// Last, so that it stops first: its queued work refers to all the rest.
  std::unique_ptr<PasswordChecks> m_password_checks;
};

}  // namespace lh
