#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/json_fwd.h"
#include "platform/net/http_message.h"
#include "server/sql_database.h"

namespace lh {

/// An account as stored: its custom keys apart from the backend's own.
struct StoredUser {
  std::string id;
  int64_t number = 0;
  std::string login_name;
  std::string password_hash;
  std::string keys_json;
};

/// A record as stored; its JSON holds the backend's keys ("_id", "_owner", ...) too.
struct StoredRecord {
  std::string id;
  std::string owner;
  std::string json;
};

struct StoredBody {
  std::string content_type;
  std::string bytes;
};

/// A record's body, published under an address whose key only its hash is kept of.
struct StoredPublication {
  std::string bucket;
  std::string id;
  int64_t expires_ms = 0;
};

/// The cloud backend's tables. Every statement is fixed; names and values from clients are bound parameters only. Calls
/// may come from several threads at once, and each statement stands alone unless a transaction holds it: a caller that
/// writes what it read keeps other such writers out itself.
class CloudTables {
 public:
  explicit CloudTables(const std::filesystem::path& file);

  /// What its thread writes through the tables while it lives is one write: kept whole once it commits, and not at all
  /// when it ends first or the process is killed. One begun inside another is part of it.
  class Transaction {
   public:
    explicit Transaction(CloudTables& tables) : m_transaction(tables.m_connections) {}
    void Commit() { m_transaction.Commit(); }

   private:
    SqlConnections::Transaction m_transaction;
  };

  /// None when the login name is held by another account.
  std::optional<StoredUser> AddUser(const std::string& id, const std::string& login_name,
                                    const std::string& password_hash, const std::string& keys_json);
  std::optional<StoredUser> UserById(const std::string& id);
  std::optional<StoredUser> UserByNumber(int64_t number);
  std::optional<StoredUser> UserByLoginName(const std::string& login_name);
  /// False when the login name is held by another account.
  bool UpdateUser(const StoredUser& user);
  /// The account, its tokens, and the records it owns (with their publications) in those buckets and in every
  /// bucket whose name starts with `bucket_prefix`.
  void DeleteUser(const std::string& id, const std::vector<std::string>& buckets, const std::string& bucket_prefix);

  /// False when the account is gone: no token is kept for an account that a deletion took, whenever it ran.
  bool AddToken(const std::string& token_hash, const std::string& user_id);
  /// None for a token whose account is gone.
  std::optional<std::string> UserOfToken(const std::string& token_hash);

  /// In the order they were created.
  std::vector<StoredRecord> Records(const std::string& bucket);
  /// A count of the writes to the bucket's records, by any connection to the file: what was read of a bucket is
  /// still what it holds while this stays the same.
  int64_t Changes(const std::string& bucket);
  /// Those of one owner, in the order they were created, found by the owner's index: the others are never read.
  std::vector<StoredRecord> RecordsOf(const std::string& bucket, const std::string& owner);
  /// The team tables' indexes: a team's members and its messages by the team's id ("teamId"), the members and the team
  /// messages by the login name that they are signed with ("userId"), and the personal messages by the message that
  /// they answer ("fromMessage"), such as the lives given to a request, and by the login name that they are addressed
  /// to ("addressee").
  enum class TeamIndex {
    MembersByTeam,
    TeamMessagesByTeam,
    PersonalMessagesByAnswered,
    PersonalMessagesByAddressee,
    MembersByUser,
    TeamMessagesByUser
  };
  /// The records of the index's table whose key holds that text, in the order they were made, found by the index: the
  /// others are never read.
  std::vector<StoredRecord> TeamRecords(TeamIndex index, const std::string& key);
  /// Of those, the ones that `owner` made, by the names stored: asked of the member and team message tables.
  std::vector<StoredRecord> TeamRecordsOf(TeamIndex index, const std::string& key, const std::string& owner);
  /// The bucket's records of those ids, in the order they were made, each found by its id.
  std::vector<StoredRecord> RecordsWithIds(const std::string& bucket, const std::vector<std::string>& ids);
  /// The personal messages that the account sent or that are addressed to its login name, in the order they were
  /// made, found by their indexes: all that it may read of them.
  std::vector<StoredRecord> PersonalMessagesOf(const std::string& account, const std::string& login_name);
  /// A login name that an account leaves takes its personal messages with it: those addressed to it so far are
  /// addressed to the new name, or deleted with the account. The work grows with the messages, so it is carried out
  /// a few messages at a time by `MoveSomeMessages`, each in a write of its own, while every read meanwhile finds the
  /// messages as they will be once it is done: under the new name and not the old, or not at all. Moves of the same
  /// names are carried out in the order they began.
  /// The personal messages addressed to `old_name` are moved to `new_name`, and those that the account signed with it
  /// are signed with the new one at once, found by the owner's index.
  void RenameInPersonalMessages(const std::string& account, const std::string& old_name, const std::string& new_name);
  /// The personal messages addressed to the name go: with the deletion of the account that held it.
  void RemovePersonalMessagesTo(const std::string& login_name);
  /// The number of the latest move begun; 0 before the first.
  int64_t LastNameMove();
  /// Whether that move is still being carried out.
  bool IsNameMovePending(int64_t move);
  /// Up to `count` messages of a move still pending moved or deleted, in one transaction: of the move `preferred`
  /// when no earlier one of its names is pending, else of the earliest. A move ends once none of its messages is
  /// left. False when none was pending. Not inside a transaction: a power cut may undo it, and it is done again.
  bool MoveSomeMessages(int count, int64_t preferred = 0);
  /// Copies what the write-ahead log holds into the file as far as no reader still needs it, beside any writer rather
  /// than in its turn: a long run of writes calls it now and then, so that the log's copying, which every write
  /// otherwise does once the log is long, never falls in another's turn.
  void CopyTheLogBack();
  /// The team messages of either type, in the order they were made, found by their index.
  std::vector<StoredRecord> TeamMessagesOfTypes(int64_t type, int64_t other_type);
  /// A record with its place in the order that records are made, which no change moves.
  struct PlacedRecord {
    int64_t position = 0;
    StoredRecord record;
  };
  /// The team table's records in the order they were made.
  std::vector<PlacedRecord> PlacedRecords(const std::string& table);
  /// The table's record at that place; none when it is gone.
  std::optional<StoredRecord> RecordAt(const std::string& table, int64_t position);

  /// Each write of a record of a team table, by any connection to the file, is numbered in a log of the latest
  /// hundred thousand or so: what was read of a team table after change `n` is brought up to date by reading again
  /// the records that changed since, alone.
  /// The number of the latest change of any team table; 0 before the first.
  int64_t LastTeamChange();
  struct TeamChanges {
    /// The latest change counted in.
    int64_t last = 0;
    /// The places of the table's records that were made, changed or deleted since, in order.
    std::vector<int64_t> positions;
    /// False when the log no longer holds every change since: the table must be read whole.
    bool reaches_back = true;
  };
  TeamChanges TeamChangesAfter(const std::string& table, int64_t after);

  /// What an account holds in the buckets that count against its quota.
  struct Holdings {
    int64_t records = 0;
    /// The records' JSON text and their bodies.
    int64_t bytes = 0;
  };
  /// In those buckets, and in every bucket whose name starts with `bucket_prefix`.
  Holdings HoldingsOf(const std::string& owner, const std::vector<std::string>& buckets,
                      const std::string& bucket_prefix);
  std::optional<StoredRecord> Record(const std::string& bucket, const std::string& id);
  /// False when the id is taken.
  bool AddRecord(const std::string& bucket, const StoredRecord& record);
  void ChangeRecord(const std::string& bucket, const std::string& id, const std::string& json);
  /// With the addresses its body was published under.
  void DeleteRecord(const std::string& bucket, const std::string& id);

  void SetBody(const std::string& bucket, const std::string& id, const StoredBody& body);
  std::optional<StoredBody> Body(const std::string& bucket, const std::string& id);
  /// The same body, to be read a piece at a time as it is sent; none when there is none. Its content type is in
  /// `content_type`.
  std::shared_ptr<const HttpBodyPieces> BodyInPieces(const std::string& bucket, const std::string& id,
                                                     std::string& content_type);

  /// The value kept under the name; `made_now` is kept and answered when there is none yet. Its values outlast a
  /// restart of the backend, so that what the backend handed out before still works after it.
  std::string KeptValue(const std::string& name, const std::string& made_now);
  /// True for the first claim of the name only, across restarts of the backend: a mark of something done once.
  bool ClaimOnce(const std::string& name);
  /// The names claimed or kept that start with `prefix`.
  std::vector<std::string> KeptNames(const std::string& prefix);
  /// Whether the name was claimed or kept, found by the name alone.
  bool IsKept(const std::string& name);
  /// How many names claimed or kept start with `prefix`, found by the names' order rather than a walk of them all.
  int64_t CountKept(const std::string& prefix);

  /// A team's ban of an account, kept apart from the message that tells the account of it, by team and account: one
  /// for each, found by its key alone.
  /// The record of the ban's message; none when the account is not banned from the team.
  std::optional<std::string> BanRecord(const std::string& team_id, const std::string& account_id);
  /// In place of the ban's earlier record, when it has one.
  void SetBan(const std::string& team_id, const std::string& account_id, const std::string& record_id);
  void DeleteBansOf(const std::string& account_id);

  /// In place of any address the record's body was published under before.
  void AddPublication(const std::string& key_hash, const StoredPublication& publication);
  std::optional<StoredPublication> Publication(const std::string& key_hash);
  bool IsPublished(const std::string& bucket, const std::string& id);

 private:
  SqlConnections m_connections;
};

}  // namespace lh
