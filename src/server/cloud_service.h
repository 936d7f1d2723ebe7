#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

#include "server/cloud_limits.h"
#include "server/cloud_tables.h"
#include "server/login_limiter.h"
#include "server/service.h"
#include "server/team_world.h"

namespace lh {

class TeamRules;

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

  std::optional<HttpResponse> Answer(const ServiceRequest& request) override;

  /// The journal's file.
  const std::filesystem::path& JournalPath() const { return m_journal; }
  /// One line for the request, whatever its answer.
  void Journal(const ServiceRequest& request, int status) const;
  /// A line for an answer given before any service saw the request, such as a refusal of its size: no body, and of the
  /// request's head and path only what is known.
  void JournalRefusal(const HttpRequest* head, const std::vector<std::string>* path, int status) const;
  /// A line for a request that its client hung up on before it was whole, in its head or in its body.
  void JournalHangUp(const HttpRequest* head, const std::vector<std::string>* path, bool was_in_body) const;

 private:
  class Call;

  void AppendToJournal(const JsonObject& line) const;

  /// Each password check holds 64 MiB for about a tenth of a second; so many at once leave the memory and the other
  /// requests their share when a flood of logins comes.
  static constexpr std::ptrdiff_t kPasswordChecksAtOnce = 2;

  /// With a salt of its own.
  std::string PasswordHash(const std::string& password);
  bool IsPassword(const StoredUser& user, const std::string& password);

  std::unique_ptr<CloudTables> m_store;
  std::filesystem::path m_journal;
  CloudLimits m_limits;
  /// The operator's buckets, by name, which nobody may change.
  std::map<std::string, std::vector<StoredRecord>, std::less<>> m_operator_records;
  /// By record id.
  std::map<std::string, StoredBody, std::less<>> m_operator_bodies;
  /// The token that opens "HeadBucket" alone; made once for the database, so that games keep it across restarts.
  std::string m_file_token;
  std::counting_semaphore<> m_password_checks{kPasswordChecksAtOnce};
  LoginLimiter m_logins;
  std::unique_ptr<TeamRules> m_team_rules;
  std::unique_ptr<TeamWorld> m_team_world;
  std::mutex m_writing;
  mutable std::mutex m_journal_turn;
};

}  // namespace lh
