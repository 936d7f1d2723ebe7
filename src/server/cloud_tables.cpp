/*
 * Keeps accounts, tokens, records with their bodies, bans and publications in one SQLite file, and
 * turns each call into fixed SQL on a connection borrowed for that call. Records of all buckets
 * share one table, whose triggers count and log the changes, so that the methods that write need
 * not. When a login name changes or goes, the personal messages addressed to it are not rewritten
 * at once: a row in name_moves says what is to become of them, MoveSomeMessages carries it out in
 * batches, and reads such as Records and PersonalMessagesOf apply the pending rows to what they
 * find. Some methods call others while they hold a connection, so one thread may hold two at a
 * time.
 */
#include "server/cloud_tables.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "platform/core/json.h"

namespace lh {
namespace {

// AUTOINCREMENT keeps a position or number from being given twice, even after its row is deleted;
// the moves compare positions and rely on it. The update triggers name no column, so a new body
// counts as a change just as new JSON does. The log of team changes is trimmed at each 1000th
// number: at 101000 the rows up to 1000 go, which leaves 1001 to 101000. The indexes into the JSON
// take only rows where it is valid, so a record with other text can be stored but is not found
// through them.
constexpr const char* kSchema = R"(
PRAGMA journal_mode = WAL;
CREATE TABLE IF NOT EXISTS users (
  number INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  login_name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  keys TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, user_id TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_by_user ON tokens (user_id);
CREATE TABLE IF NOT EXISTS records (
  position INTEGER PRIMARY KEY AUTOINCREMENT,
  bucket TEXT NOT NULL,
  id TEXT NOT NULL,
  owner TEXT NOT NULL,
  json TEXT NOT NULL,
  body_type TEXT,
  body BLOB,
  UNIQUE (bucket, id));
CREATE INDEX IF NOT EXISTS records_by_owner ON records (owner, bucket);
CREATE TABLE IF NOT EXISTS bucket_changes (bucket TEXT PRIMARY KEY, count INTEGER NOT NULL);
CREATE TRIGGER IF NOT EXISTS record_added AFTER INSERT ON records BEGIN
  INSERT INTO bucket_changes (bucket, count) VALUES (NEW.bucket, 1)
    ON CONFLICT (bucket) DO UPDATE SET count = count + 1;
END;
CREATE TRIGGER IF NOT EXISTS record_changed AFTER UPDATE ON records BEGIN
  INSERT INTO bucket_changes (bucket, count) VALUES (NEW.bucket, 1)
    ON CONFLICT (bucket) DO UPDATE SET count = count + 1;
END;
CREATE TRIGGER IF NOT EXISTS record_deleted AFTER DELETE ON records BEGIN
  INSERT INTO bucket_changes (bucket, count) VALUES (OLD.bucket, 1)
    ON CONFLICT (bucket) DO UPDATE SET count = count + 1;
END;
CREATE TABLE IF NOT EXISTS team_changes (
  number INTEGER PRIMARY KEY,
  bucket TEXT NOT NULL,
  position INTEGER NOT NULL);
CREATE TRIGGER IF NOT EXISTS team_record_added AFTER INSERT ON records
  WHEN NEW.bucket IN ('TeamDataTable', 'TeamMemberTable', 'TeamMessageTable', 'PersonalMessageTable') BEGIN
  INSERT INTO team_changes (bucket, position) VALUES (NEW.bucket, NEW.position);
END;
CREATE TRIGGER IF NOT EXISTS team_record_changed AFTER UPDATE ON records
  WHEN NEW.bucket IN ('TeamDataTable', 'TeamMemberTable', 'TeamMessageTable', 'PersonalMessageTable') BEGIN
  INSERT INTO team_changes (bucket, position) VALUES (NEW.bucket, NEW.position);
END;
CREATE TRIGGER IF NOT EXISTS team_record_deleted AFTER DELETE ON records
  WHEN OLD.bucket IN ('TeamDataTable', 'TeamMemberTable', 'TeamMessageTable', 'PersonalMessageTable') BEGIN
  INSERT INTO team_changes (bucket, position) VALUES (OLD.bucket, OLD.position);
END;
CREATE TRIGGER IF NOT EXISTS team_changes_kept AFTER INSERT ON team_changes WHEN NEW.number % 1000 = 0 BEGIN
  DELETE FROM team_changes WHERE number <= NEW.number - 100000;
END;
CREATE TABLE IF NOT EXISTS kept_values (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS publications (
  key_hash TEXT PRIMARY KEY,
  bucket TEXT NOT NULL,
  id TEXT NOT NULL,
  expires_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS publications_by_record ON publications (bucket, id);
CREATE TABLE IF NOT EXISTS bans (
  team_id TEXT NOT NULL,
  account_id TEXT NOT NULL,
  record_id TEXT NOT NULL,
  PRIMARY KEY (team_id, account_id));
CREATE INDEX IF NOT EXISTS bans_by_account ON bans (account_id);
CREATE INDEX IF NOT EXISTS members_by_team ON records (json ->> '$.teamId', owner)
  WHERE bucket = 'TeamMemberTable' AND json_valid(json);
CREATE INDEX IF NOT EXISTS team_messages_by_team ON records (json ->> '$.teamId', owner)
  WHERE bucket = 'TeamMessageTable' AND json_valid(json);
CREATE INDEX IF NOT EXISTS team_messages_by_type ON records (json ->> '$.messageType')
  WHERE bucket = 'TeamMessageTable' AND json_valid(json);
CREATE INDEX IF NOT EXISTS personal_messages_by_answered ON records (json ->> '$.fromMessage')
  WHERE bucket = 'PersonalMessageTable' AND json_valid(json);
CREATE INDEX IF NOT EXISTS personal_messages_by_addressee ON records (json ->> '$.addressee')
  WHERE bucket = 'PersonalMessageTable' AND json_valid(json);
CREATE INDEX IF NOT EXISTS members_by_user ON records (json ->> '$.userId')
  WHERE bucket = 'TeamMemberTable' AND json_valid(json);
CREATE INDEX IF NOT EXISTS team_messages_by_user ON records (json ->> '$.userId')
  WHERE bucket = 'TeamMessageTable' AND json_valid(json);
CREATE TABLE IF NOT EXISTS name_moves (
  number INTEGER PRIMARY KEY AUTOINCREMENT,
  old_name TEXT NOT NULL,
  new_name TEXT NOT NULL,
  up_to INTEGER NOT NULL);
)";

// The one bucket whose records name moves apply to. The statements spell it out instead of binding
// it, because SQLite uses an index with a condition only where it can tell from the statement
// itself that the condition holds.
constexpr const char* kPersonalMessages = "PersonalMessageTable";
// The same field that the statements reach as '$.addressee'; the two must stay alike, or messages
// would be found by one name and shown with another.
constexpr const char* kAddressee = "addressee";

/// A login name left by a rename or a deletion whose personal messages are still addressed to it: those made up to
/// `up_to` are the new name's, or gone with the account when it has none.
struct NameMove {
  // Tells moves apart and gives their order. A later move has a higher number, and no number comes
  // back once its row is deleted.
  int64_t number = 0;
  // The name that messages not yet carried over still have in their stored JSON.
  std::string old_name;
  // None for a deletion, which the table holds as an empty string because its column may not be
  // null.
  std::optional<std::string> new_name;
  // The highest position in the records table when the move began. A message at a later position
  // was written afterwards, perhaps to someone who has since taken the old name, and must stay as
  // it is.
  int64_t up_to = 0;
};

/// In the order they began, which is the order that a reader takes them in: moves of the same names are carried out
/// in it.
std::vector<NameMove> PendingNameMoves(const SqlDatabase& database) {
  // Ordering by number matters beyond display: AddresseeAfter applies the moves in sequence,
  // IsApart stops at the first that is not earlier, and NextNameMove takes the front as the
  // earliest.
  SqlStatement all(database, "SELECT number, old_name, new_name, up_to FROM name_moves ORDER BY number");
  std::vector<NameMove> moves;
  while (all.Step()) {
    std::string new_name = all.Text(2);
    moves.push_back({.number = all.Integer(0),
                     .old_name = all.Text(1),
                     .new_name = new_name.empty() ? std::nullopt : std::optional(std::move(new_name)),
                     .up_to = all.Integer(3)});
  }
  return moves;
}

/// The name that a message stored as addressed to `addressee` at `position` is addressed to once the moves are done;
/// none for one that goes with its account.
std::optional<std::string> AddresseeAfter(const std::vector<NameMove>& moves, const std::string& addressee,
                                          int64_t position) {
  std::optional<std::string> name = addressee;
  for (const NameMove& move : moves) {
    // Each move works on the outcome of those before it. With a to b up to 10 and then b to c up
    // to 20, a message to a at position 5 becomes b and then c, while one at position 15 stays
    // with a, as the first move does not reach it. Once a move has left no name, the later ones
    // are passed over.
    if (name && *name == move.old_name && position <= move.up_to) {
      name = move.new_name;
    }
  }
  return name;
}

/// Whether the move shares no name with one begun before it: then it changes none of the messages that those change,
/// and may be carried out before them.
bool IsApart(const std::vector<NameMove>& moves, const NameMove& move) {
  // A deletion has one name only, so it is listed twice to give both kinds of move an array of the
  // same size.
  const auto names = [](const NameMove& of) { return std::array{of.old_name, of.new_name.value_or(of.old_name)}; };
  const std::array own = names(move);
  for (const NameMove& earlier : moves) {
    // The list is in order of number, so from here on there are only the move itself and later
    // ones, and those do not hold it back.
    if (earlier.number >= move.number) {
      break;
    }
    for (const std::string& name : names(earlier)) {
      // With 1: a to b, 2: c to d and 3: b to e, the second may go first, but the third may not:
      // the first still brings messages to b, and if the third were finished before that, they
      // would be left there.
      if (std::ranges::find(own, name) != own.end()) {
        return false;
      }
    }
  }
  return true;
}

/// The one to carry out next: `preferred` when nothing that began before it stands in its way, else the earliest.
const NameMove& NextNameMove(const std::vector<NameMove>& moves, int64_t preferred) {
  // A number that is no longer pending, or never was, is simply not found, and the earliest move
  // is taken.
  const auto found = std::ranges::find(moves, preferred, &NameMove::number);
  // The list must not be empty, as front() is then undefined. The result refers into the list,
  // which has to outlive it.
  return found != moves.end() && IsApart(moves, *found) ? *found : moves.front();
}

/// Every stored name that the moves may take to `name`, itself first.
std::vector<std::string> NamesMovedTo(const std::vector<NameMove>& moves, const std::string& name) {
  std::vector<std::string> names = {name};
  // Walked from the last move to the first, because a name counts only once the name it leads to
  // is known. For c, with a to b and then b to c, this finds b and then a; walked forwards it
  // would miss a. Positions are not looked at, so the list may hold names too many, and the
  // callers sort the messages out with AsMoved.
  for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
    if (move->new_name && std::ranges::find(names, *move->new_name) != names.end() &&
        std::ranges::find(names, move->old_name) == names.end()) {
      names.push_back(move->old_name);
    }
  }
  return names;
}

// Takes the columns by their place: id, number, login_name, password_hash, keys. Each statement
// passed here must select them in that order. One step is enough, since each looks for a value
// that is unique among users.
std::optional<StoredUser> ReadUser(SqlStatement& statement) {
  if (!statement.Step()) {
    return std::nullopt;
  }
  return StoredUser{.id = statement.Text(0),
                    .number = statement.Integer(1),
                    .login_name = statement.Text(2),
                    .password_hash = statement.Text(3),
                    .keys_json = statement.Text(4)};
}

// Expects id, owner and json in that order, and keeps the rows in the order that the statement
// gives them.
std::vector<StoredRecord> ReadRecords(SqlStatement& statement) {
  std::vector<StoredRecord> records;
  while (statement.Step()) {
    records.push_back({.id = statement.Text(0), .owner = statement.Text(1), .json = statement.Text(2)});
  }
  return records;
}

/// The one row of a statement that selects id, owner and json; none when none came.
std::optional<StoredRecord> ReadRecord(SqlStatement& statement) {
  if (!statement.Step()) {
    return std::nullopt;
  }
  return StoredRecord{.id = statement.Text(0), .owner = statement.Text(1), .json = statement.Text(2)};
}

/// The rows of a statement that selects id, owner and json, with `keys` bound in order.
template <size_t N, class... Keys>
std::vector<StoredRecord> FindRecords(const SqlDatabase& database, const char (&fixed_sql)[N], const Keys&... keys) {
  // The SQL comes as a character array, so a string put together at run time does not fit the
  // parameter; what varies goes in as bound keys. The fold binds from left to right, so the first
  // key fills the first question mark.
  SqlStatement find(database, fixed_sql);
  (find.Bind(keys), ...);
  return ReadRecords(find);
}

/// A write on one connection that is not synced to the disk as it commits: a kill undoes nothing of it once
/// committed, and a power cut may undo it whole, with whatever committed after it, but never in part. For work that is
/// carried on from wherever it stood. Not inside a transaction.
class UnsyncedWrite {
 public:
  explicit UnsyncedWrite(const SqlDatabase& database) : m_database(database) {
    // Read before it is changed, so that RestoreSync can put back what this connection had,
    // whatever that was.
    SqlStatement synced(database, "PRAGMA synchronous");
    synced.Step();
    m_synced = synced.Integer(0);
    // Has to come before the transaction begins, as SQLite does not change this setting inside
    // one. With the write-ahead log, NORMAL leaves out the sync at each commit.
    SqlStatement(database, "PRAGMA synchronous = NORMAL").Step();
    // IMMEDIATE takes the write lock now and not at the first change, so that what is read inside
    // the transaction cannot be altered by another writer before it is acted on.
    SqlStatement(database, "BEGIN IMMEDIATE").Step();
  }
  ~UnsyncedWrite() {
    try {
      // Reached without a commit after an early return or an exception. The rollback must come
      // before the setting is restored, which needs the transaction to be over.
      if (!m_is_committed) {
        SqlStatement(m_database, "ROLLBACK").Step();
      }
      RestoreSync();
    } catch (const std::runtime_error&) {
      // Ended anyway when the connection closes.
    }
  }
  UnsyncedWrite(const UnsyncedWrite&) = delete;
  UnsyncedWrite& operator=(const UnsyncedWrite&) = delete;

  void Commit() {
    SqlStatement(m_database, "COMMIT").Step();
    // Set only after COMMIT has run, so that one that throws still leads to the rollback in the
    // destructor.
    m_is_committed = true;
  }

 private:
  /// As the connection's other writes expect it; a pragma takes no parameter.
  void RestoreSync() {
    switch (m_synced) {
      case 0:
        SqlStatement(m_database, "PRAGMA synchronous = OFF").Step();
        return;
      // 1 is NORMAL, which the constructor has already set, so there is nothing to put back.
      case 1:
        return;
      case 3:
        SqlStatement(m_database, "PRAGMA synchronous = EXTRA").Step();
        return;
      default:
        SqlStatement(m_database, "PRAGMA synchronous = FULL").Step();
    }
  }

  // Only referred to, so the connection must be held for longer than this object. MoveSomeMessages
  // borrows it first, and it is therefore given back last.
  const SqlDatabase& m_database;
  // The setting found by the constructor, as the number SQLite reports it by; 2 stands for FULL,
  // which the default case restores.
  int64_t m_synced = 2;
  bool m_is_committed = false;
};

/// The personal messages made so far that are addressed to `old_name` are then addressed to `new_name`, or go when it
/// is empty, a few at a time.
void StartNameMove(const SqlDatabase& database, const std::string& old_name, const std::string& new_name) {
  // The highest position is read by the same statement that adds the move, so no record can come
  // in between the two. If it is 40, messages up to 40 belong to the move and one added at 41 does
  // not; with no records at all it is 0 and the move reaches nothing. The messages themselves are
  // not touched here.
  SqlStatement(database,
               "INSERT INTO name_moves (old_name, new_name, up_to) "
               "SELECT ?, ?, IFNULL(MAX(position), 0) FROM records")
      .Bind(old_name)
      .Bind(new_name)
      .Step();
}

/// Up to `count` of the move's messages addressed to its new name; how many were.
int ReaddressSome(const SqlDatabase& database, const NameMove& move, int count) {
  // For moves with a new name only, as it is dereferenced unchecked. No mark of progress is
  // needed: a message given another name no longer matches the old one, so the next call finds the
  // ones after it. The limit sits in the inner SELECT because a plain SQLite build takes none on
  // an UPDATE.
  SqlStatement readdress(database,
                         "UPDATE records SET json = json_set(json, '$.addressee', ?) WHERE position IN ("
                         "SELECT position FROM records INDEXED BY personal_messages_by_addressee WHERE bucket = "
                         "'PersonalMessageTable' AND json_valid(json) AND json ->> '$.addressee' = ? "
                         "AND position <= ? LIMIT ?)");
  readdress.Bind(*move.new_name).Bind(move.old_name).Bind(move.up_to).Bind(count).Step();
  return readdress.Changes();
}

/// Up to `count` of the move's messages deleted, with the addresses their bodies were published under; how many were.
int RemoveSome(const SqlDatabase& database, const NameMove& move, int count) {
  SqlStatement find(database,
                    "SELECT id FROM records INDEXED BY personal_messages_by_addressee WHERE bucket = "
                    "'PersonalMessageTable' AND json_valid(json) AND json ->> '$.addressee' = ? "
                    "AND position <= ? LIMIT ?");
  find.Bind(move.old_name).Bind(move.up_to).Bind(count);
  // Gathered before anything is deleted, because the publications are found by these ids too, and
  // the records could no longer supply them after the first DELETE.
  JsonArray ids;
  while (find.Step()) {
    ids.emplace_back(find.Text(0));
  }
  // As one list, read as rows, so that each statement runs once for all of them.
  const std::string listed = WriteJson(Json(ids));
  SqlStatement(database,
               "DELETE FROM records WHERE bucket = 'PersonalMessageTable' AND id IN (SELECT value FROM json_each(?))")
      .Bind(listed)
      .Step();
  SqlStatement(database,
               "DELETE FROM publications WHERE bucket = 'PersonalMessageTable' "
               "AND id IN (SELECT value FROM json_each(?))")
      .Bind(listed)
      .Step();
  // Counts the messages found, not the publications removed with them. Fewer than `count` tells
  // MoveSomeMessages that none are left.
  return static_cast<int>(ids.size());
}

/// The moves pending as a statement that reads records finds them, in one column of each row: the statement reads the
/// file as it stood at one moment, so that what it reads of the messages and of their moves go together.
#define LH_PENDING_NAME_MOVES "(SELECT json_group_array(json_array(number, old_name, new_name, up_to)) FROM name_moves)"

/// Records with their places, and the moves that were pending as they were read.
struct PlacedMessages {
  // In the order of the statement that read them, each with the position that a move's `up_to` is
  // compared to.
  std::vector<CloudTables::PlacedRecord> records;
  // Comes in a column of the rows, so it is empty when no row was found, whatever is pending then.
  std::vector<NameMove> moves;
};

/// The moves of that column, in the order they began.
std::vector<NameMove> ParsedNameMoves(const std::string& column) {
  std::vector<NameMove> moves;
  const std::optional<Json> json = TryParseJson(column);
  // With nothing pending the column is an empty list, which is an array too and gives no moves.
  if (!json || !json->is_array()) {
    return moves;
  }
  for (const Json& move : json->get_array()) {
    // In the order that the macro lists them: number, old_name, new_name, up_to. An empty new name
    // means a deletion here as well, just as in PendingNameMoves.
    const JsonArray& fields = move.as_array();
    const std::string new_name(fields.at(2).as_string());
    moves.push_back({.number = fields.at(0).to_number<int64_t>(),
                     .old_name = std::string(fields.at(1).as_string()),
                     .new_name = new_name.empty() ? std::nullopt : std::optional(new_name),
                     .up_to = fields.at(3).to_number<int64_t>()});
  }
  // The column is gathered without an ORDER BY, so the order that AddresseeAfter and NamesMovedTo
  // need is made here.
  std::ranges::sort(moves, {}, &NameMove::number);
  return moves;
}

/// The rows of a statement that selects position, id, owner and json, and the pending moves last, with `keys` bound
/// in order.
template <size_t N, class... Keys>
PlacedMessages FindPlaced(const SqlDatabase& database, const char (&fixed_sql)[N], const Keys&... keys) {
  SqlStatement find(database, fixed_sql);
  (find.Bind(keys), ...);
  PlacedMessages found;
  while (find.Step()) {
    // The column does not depend on the row, so it is the same in all of them and is parsed once,
    // from the first.
    if (found.records.empty()) {
      found.moves = ParsedNameMoves(find.Text(4));
    }
    found.records.push_back(
        {.position = find.Integer(0), .record = {.id = find.Text(1), .owner = find.Text(2), .json = find.Text(3)}});
  }
  return found;
}

/// Whether a personal message is read, by the name that it is addressed to once the moves are done.
using MovedMessageKept = std::function<bool(const StoredRecord& message, const std::string& addressee)>;

/// Personal messages as they read while name moves are pending: each addressed to the name that its move takes it to,
/// and those that go with their account left out, as they will be once the moves are done.
std::vector<StoredRecord> AsMoved(const std::vector<NameMove>& moves, std::vector<CloudTables::PlacedRecord> placed,
                                  const MovedMessageKept& kept = {}) {
  std::vector<StoredRecord> records;
  for (CloudTables::PlacedRecord& message : placed) {
    // The usual case: nothing is parsed and the JSON stays as stored. `kept` is not asked either,
    // so the caller's statement has to have chosen the right messages by itself when no move is
    // pending.
    if (moves.empty()) {
      records.push_back(std::move(message.record));
      continue;
    }
    std::optional<Json> json = TryParseJson(message.record.json);
    // Points into `json`, so that setting the addressee below changes the document that is then
    // written out.
    JsonObject* object = json && json->is_object() ? &json->get_object() : nullptr;
    const Json* stored = object ? object->if_contains(kAddressee) : nullptr;
    // JSON that is no object, or has no text as addressee, is treated as addressed to an empty
    // name instead of being dropped.
    const std::string addressee = stored && stored->is_string() ? std::string(stored->get_string()) : "";
    const std::optional<std::string> moved = AddresseeAfter(moves, addressee, message.position);
    // Without a name the message goes with its account and is left out before `kept` is asked.
    // `kept` sees the JSON as stored, and so is given the name after the moves separately.
    if (!moved || (kept && !kept(message.record, *moved))) {
      continue;
    }
    // Only a message whose name really changes is written anew; the others keep their stored text
    // to the byte.
    if (object && *moved != addressee) {
      (*object)[kAddressee] = *moved;
      message.record.json = WriteJson(*json);
    }
    records.push_back(std::move(message.record));
  }
  return records;
}

/// The records as read; a personal message as `AsMoved` reads it.
std::vector<StoredRecord> AsSeen(const std::string& bucket, PlacedMessages found) {
  // Only this bucket is subject to moves. For the others the moves were read along with the rows
  // but are not used.
  if (bucket == kPersonalMessages) {
    return AsMoved(found.moves, std::move(found.records));
  }
  std::vector<StoredRecord> records;
  for (CloudTables::PlacedRecord& record : found.records) {
    records.push_back(std::move(record.record));
  }
  return records;
}

bool AreSameMoves(const std::vector<NameMove>& some, const std::vector<NameMove>& others) {
  // The number is enough: the rows of the table are added and deleted but not altered, and no
  // number is given again. Lists of different lengths are not equal either.
  return std::ranges::equal(some, others, {}, &NameMove::number, &NameMove::number);
}

/// The messages that `find` reads by the names that the moves may take to `name`, with the moves read beside them:
/// read again while moves began or ended after the names were chosen, so that none of a move begun meanwhile is
/// missed. A few tries at most; the messages always go with the moves read beside them.
PlacedMessages FoundByNamesMovedTo(const SqlDatabase& database, const std::string& name,
                                   const std::function<PlacedMessages(const std::string& names)>& find) {
  constexpr int kTries = 4;
  // Read in a statement of its own, ahead of the messages, so a move may begin or end between the
  // two; the loop below compares them for that reason.
  std::vector<NameMove> moves = PendingNameMoves(database);
  PlacedMessages found;
  for (int tries = 0; tries < kTries; ++tries) {
    const std::vector<std::string> names = NamesMovedTo(moves, name);
    // Passed as one JSON list, so that the statement has the same text for one name or ten.
    found = find(WriteJson(Json(JsonArray(names.begin(), names.end()))));
    if (found.records.empty() || AreSameMoves(found.moves, moves)) {
      break;
    }
    // The next names come from the moves that the messages were read with. Say none were pending
    // and b was asked for alone, but the rows came with a move of a to b: the second try asks for
    // b and a.
    moves = found.moves;
  }
  return found;
}

/// The personal messages addressed to the name once the moves are done.
std::vector<StoredRecord> PersonalMessagesTo(const SqlDatabase& database, const std::string& name) {
  // The statement picks by stored name and may bring too many: with a move of a to b up to 10, a
  // search for b also reads a message to a at position 15. That one is still a's after the moves,
  // so the filter below leaves it out.
  PlacedMessages found = FoundByNamesMovedTo(database, name, [&](const std::string& names) {
    return FindPlaced(database,
                      "SELECT position, id, owner, json, " LH_PENDING_NAME_MOVES
                      " FROM records INDEXED BY personal_messages_by_addressee WHERE "
                      "bucket = 'PersonalMessageTable' AND json_valid(json) "
                      "AND json ->> '$.addressee' IN (SELECT value FROM json_each(?)) ORDER BY position",
                      names);
  });
  return AsMoved(found.moves, std::move(found.records),
                 [&](const StoredRecord&, const std::string& addressee) { return addressee == name; });
}

// Leaves out the user `except_id`, so that an account saved with its name unchanged does not stand
// in its own way.
bool IsLoginNameHeld(const SqlDatabase& database, const std::string& login_name, const std::string& except_id) {
  SqlStatement held(database, "SELECT 1 FROM users WHERE login_name = ? AND id != ?");
  held.Bind(login_name).Bind(except_id);
  return held.Step();
}

}  // namespace

// The schema is handed over with the file and creates only what does not exist yet, so a file
// already in use keeps its rows.
CloudTables::CloudTables(const std::filesystem::path& file) : m_connections(file, kSchema) {}

// None when another account holds the login name. The id has to be new as well: its column is
// unique, and the check of the name does not cover it.
std::optional<StoredUser> CloudTables::AddUser(const std::string& id, const std::string& login_name,
                                               const std::string& password_hash, const std::string& keys_json) {
  const SqlConnections::Lease database = m_connections.Borrow();
  if (IsLoginNameHeld(*database, login_name, id)) {
    return std::nullopt;
  }
  SqlStatement add(*database, "INSERT INTO users (id, login_name, password_hash, keys) VALUES (?, ?, ?, ?)");
  add.Bind(id).Bind(login_name).Bind(password_hash).Bind(keys_json).Step();
  // Read back to get the number that SQLite assigned. This borrows a second connection while the
  // first is held; the new row is visible to it because no transaction is open around the insert.
  return UserById(id);
}

std::optional<StoredUser> CloudTables::UserById(const std::string& id) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database, "SELECT id, number, login_name, password_hash, keys FROM users WHERE id = ?");
  find.Bind(id);
  return ReadUser(find);
}

std::optional<StoredUser> CloudTables::UserByNumber(int64_t number) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database, "SELECT id, number, login_name, password_hash, keys FROM users WHERE number = ?");
  find.Bind(number);
  return ReadUser(find);
}

std::optional<StoredUser> CloudTables::UserByLoginName(const std::string& login_name) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database, "SELECT id, number, login_name, password_hash, keys FROM users WHERE login_name = ?");
  find.Bind(login_name);
  return ReadUser(find);
}

// Saves the login name and the keys only; a different password hash or number in `user` is not
// stored. False means that the name belongs to another account, while true does not say that an
// account with this id exists. Messages addressed to the old name are left to
// RenameInPersonalMessages.
bool CloudTables::UpdateUser(const StoredUser& user) {
  const SqlConnections::Lease database = m_connections.Borrow();
  if (IsLoginNameHeld(*database, user.login_name, user.id)) {
    return false;
  }
  SqlStatement change(*database, "UPDATE users SET login_name = ?, keys = ? WHERE id = ?");
  change.Bind(user.login_name).Bind(user.keys_json).Bind(user.id).Step();
  return true;
}

// Removes the account's tokens and those of its records that lie in the named buckets or in ones
// starting with the prefix. Bans and the messages addressed to the account are not touched:
// DeleteBansOf and RemovePersonalMessagesTo see to them.
void CloudTables::DeleteUser(const std::string& id, const std::vector<std::string>& buckets,
                             const std::string& bucket_prefix) {
  const SqlConnections::Lease database = m_connections.Borrow();
  // The account first: a token or record added meanwhile finds no account, and is then refused or taken below.
  SqlStatement(*database, "DELETE FROM users WHERE id = ?").Bind(id).Step();
  SqlStatement(*database, "DELETE FROM tokens WHERE user_id = ?").Bind(id).Step();
  // Listed in full before the first deletion. A bucket that is named and also starts with the
  // prefix puts its records here twice, which does no harm, as deleting a record again finds
  // nothing.
  std::vector<std::pair<std::string, std::string>> owned;
  SqlStatement find(*database, "SELECT bucket, id FROM records WHERE owner = ? AND substr(bucket, 1, length(?)) = ?");
  find.Bind(id).Bind(bucket_prefix).Bind(bucket_prefix);
  while (find.Step()) {
    owned.emplace_back(find.Text(0), find.Text(1));
  }
  for (const std::string& bucket : buckets) {
    for (const StoredRecord& record : RecordsOf(bucket, id)) {
      owned.emplace_back(bucket, record.id);
    }
  }
  for (const auto& [bucket, record_id] : owned) {
    // Goes through DeleteRecord and not one large DELETE, so that the publications of each record
    // go with it.
    DeleteRecord(bucket, record_id);
  }
}

bool CloudTables::AddToken(const std::string& token_hash, const std::string& user_id) {
  const SqlConnections::Lease database = m_connections.Borrow();
  // One statement: the account is there as the token is kept, or the token is not kept.
  SqlStatement add(*database, "INSERT INTO tokens (hash, user_id) SELECT ?, id FROM users WHERE id = ?");
  add.Bind(token_hash).Bind(user_id).Step();
  // The SELECT yields no row for an unknown account, so nothing is inserted and the answer is
  // false.
  return add.Changes() == 1;
}

// The join makes a token count only while its account exists, so one that outlived the account,
// having been added while DeleteUser ran, leads to nobody.
std::optional<std::string> CloudTables::UserOfToken(const std::string& token_hash) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database,
                    "SELECT tokens.user_id FROM tokens JOIN users ON users.id = tokens.user_id WHERE tokens.hash = ?");
  find.Bind(token_hash);
  return find.Step() ? std::optional(find.Text(0)) : std::nullopt;
}

// In the order the records were added, which is that of their positions; changing a record does
// not move it.
std::vector<StoredRecord> CloudTables::Records(const std::string& bucket) {
  const SqlConnections::Lease database = m_connections.Borrow();
  return AsSeen(bucket, FindPlaced(*database,
                                   "SELECT position, id, owner, json, " LH_PENDING_NAME_MOVES
                                   " FROM records WHERE bucket = ? ORDER BY position",
                                   bucket));
}

// Gives the JSON as stored, without applying pending moves. DeleteUser needs only the ids from it.
std::vector<StoredRecord> CloudTables::RecordsOf(const std::string& bucket, const std::string& owner) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement own(*database, "SELECT id, owner, json FROM records WHERE owner = ? AND bucket = ? ORDER BY position");
  own.Bind(owner).Bind(bucket);
  return ReadRecords(own);
}

// Each statement names its table and repeats its index's condition, so that the index may serve it (an index that
// holds only some rows serves only a statement that asks for no others), and names the index, so that it does.
std::vector<StoredRecord> CloudTables::TeamRecords(TeamIndex index, const std::string& key) {
  const SqlConnections::Lease database = m_connections.Borrow();
  switch (index) {
    case TeamIndex::MembersByTeam:
      return FindRecords(*database,
                         "SELECT id, owner, json FROM records INDEXED BY members_by_team WHERE bucket = "
                         "'TeamMemberTable' AND json_valid(json) "
                         "AND json ->> '$.teamId' = ? ORDER BY position",
                         key);
    case TeamIndex::TeamMessagesByTeam:
      return FindRecords(*database,
                         "SELECT id, owner, json FROM records INDEXED BY team_messages_by_team WHERE bucket = "
                         "'TeamMessageTable' AND json_valid(json) "
                         "AND json ->> '$.teamId' = ? ORDER BY position",
                         key);
    // Not chosen by addressee, so one read is enough: the moves only decide which name each
    // message shows and whether it is still there.
    case TeamIndex::PersonalMessagesByAnswered:
      return AsSeen(kPersonalMessages, FindPlaced(*database,
                                                  "SELECT position, id, owner, json, " LH_PENDING_NAME_MOVES
                                                  " FROM records INDEXED BY personal_messages_by_answered "
                                                  "WHERE bucket = 'PersonalMessageTable' AND json_valid(json) "
                                                  "AND json ->> '$.fromMessage' = ? ORDER BY position",
                                                  key));
    // The stored addressee may lag behind while a move is pending, so one lookup by this key could
    // miss messages; the names that lead to it are searched too.
    case TeamIndex::PersonalMessagesByAddressee:
      return PersonalMessagesTo(*database, key);
    case TeamIndex::MembersByUser:
      return FindRecords(*database,
                         "SELECT id, owner, json FROM records INDEXED BY members_by_user WHERE bucket = "
                         "'TeamMemberTable' AND json_valid(json) "
                         "AND json ->> '$.userId' = ? ORDER BY position",
                         key);
    case TeamIndex::TeamMessagesByUser:
      return FindRecords(*database,
                         "SELECT id, owner, json FROM records INDEXED BY team_messages_by_user WHERE bucket = "
                         "'TeamMessageTable' AND json_valid(json) "
                         "AND json ->> '$.userId' = ? ORDER BY position",
                         key);
  }
  // For a value outside the listed cases only, since each of them returns.
  return {};
}

// Narrows the same lookups to one owner. Personal messages are matched and returned by what is
// stored, without the pending moves that TeamRecords applies to them.
std::vector<StoredRecord> CloudTables::TeamRecordsOf(TeamIndex index, const std::string& key,
                                                     const std::string& owner) {
  const SqlConnections::Lease database = m_connections.Borrow();
  switch (index) {
    case TeamIndex::MembersByTeam:
      return FindRecords(*database,
                         "SELECT id, owner, json FROM records INDEXED BY members_by_team WHERE bucket = "
                         "'TeamMemberTable' AND json_valid(json) "
                         "AND json ->> '$.teamId' = ? AND owner = ? ORDER BY position",
                         key, owner);
    case TeamIndex::TeamMessagesByTeam:
      return FindRecords(*database,
                         "SELECT id, owner, json FROM records INDEXED BY team_messages_by_team WHERE bucket = "
                         "'TeamMessageTable' AND json_valid(json) "
                         "AND json ->> '$.teamId' = ? AND owner = ? ORDER BY position",
                         key, owner);
    case TeamIndex::PersonalMessagesByAnswered:
      return FindRecords(*database,
                         "SELECT id, owner, json FROM records INDEXED BY personal_messages_by_answered WHERE bucket = "
                         "'PersonalMessageTable' AND json_valid(json) "
                         "AND json ->> '$.fromMessage' = ? AND owner = ? ORDER BY position",
                         key, owner);
    case TeamIndex::PersonalMessagesByAddressee:
      return FindRecords(*database,
                         "SELECT id, owner, json FROM records INDEXED BY personal_messages_by_addressee WHERE bucket = "
                         "'PersonalMessageTable' AND json_valid(json) "
                         "AND json ->> '$.addressee' = ? AND owner = ? ORDER BY position",
                         key, owner);
    case TeamIndex::MembersByUser:
      return FindRecords(*database,
                         "SELECT id, owner, json FROM records INDEXED BY members_by_user WHERE bucket = "
                         "'TeamMemberTable' AND json_valid(json) "
                         "AND json ->> '$.userId' = ? AND owner = ? ORDER BY position",
                         key, owner);
    case TeamIndex::TeamMessagesByUser:
      return FindRecords(*database,
                         "SELECT id, owner, json FROM records INDEXED BY team_messages_by_user WHERE bucket = "
                         "'TeamMessageTable' AND json_valid(json) "
                         "AND json ->> '$.userId' = ? AND owner = ? ORDER BY position",
                         key, owner);
  }
  return {};
}

// The result is in order of position, not of `ids`. An unknown id is left out, and one given twice
// yields its record once.
std::vector<StoredRecord> CloudTables::RecordsWithIds(const std::string& bucket, const std::vector<std::string>& ids) {
  const SqlConnections::Lease database = m_connections.Borrow();
  // The ids go as one JSON list, which the statement reads as rows: a statement of their number would not be fixed.
  return AsSeen(bucket,
                FindPlaced(*database,
                           "SELECT position, id, owner, json, " LH_PENDING_NAME_MOVES " FROM records WHERE bucket = ? "
                           "AND id IN (SELECT value FROM json_each(?)) ORDER BY position",
                           bucket, WriteJson(Json(JsonArray(ids.begin(), ids.end())))));
}

// Finds the messages that the account wrote and those addressed to its login name. The UNION gives
// each position once, so a message that the account sent to itself is not doubled.
std::vector<StoredRecord> CloudTables::PersonalMessagesOf(const std::string& account, const std::string& login_name) {
  const SqlConnections::Lease database = m_connections.Borrow();
  PlacedMessages found = FoundByNamesMovedTo(*database, login_name, [&](const std::string& names) {
    return FindPlaced(*database,
                      "SELECT position, id, owner, json, " LH_PENDING_NAME_MOVES
                      " FROM records WHERE position IN ("
                      "SELECT position FROM records WHERE owner = ? AND bucket = 'PersonalMessageTable' UNION "
                      "SELECT position FROM records INDEXED BY personal_messages_by_addressee WHERE bucket = "
                      "'PersonalMessageTable' AND json_valid(json) "
                      "AND json ->> '$.addressee' IN (SELECT value FROM json_each(?))) ORDER BY position",
                      account, names);
  });
  return AsMoved(found.moves, std::move(found.records), [&](const StoredRecord& message, const std::string& addressee) {
    // What the account wrote stays, whoever it goes to. The check of the name is for the other
    // messages, which may have been read under an earlier name that the moves do not bring here. A
    // message that goes with its addressee has been left out by then, even for its writer.
    return message.owner == account || addressee == login_name;
  });
}

void CloudTables::RenameInPersonalMessages(const std::string& account, const std::string& old_name,
                                           const std::string& new_name) {
  const SqlConnections::Lease database = m_connections.Borrow();
  // The addressee is handled by a move because those messages may be many and belong to many
  // owners. The account's own name inside the messages it wrote is changed by the statement below,
  // before this method returns.
  StartNameMove(*database, old_name, new_name);
  SqlStatement(*database,
               "UPDATE records SET json = json_set(json, '$.userId', ?) WHERE owner = ? AND bucket = "
               "'PersonalMessageTable' AND json_valid(json) AND json ->> '$.userId' = ?")
      .Bind(new_name)
      .Bind(account)
      .Bind(old_name)
      .Step();
}

// The empty name makes the move a deletion. Reads that apply the moves stop showing these messages
// from now on, while MoveSomeMessages deletes the rows later.
void CloudTables::RemovePersonalMessagesTo(const std::string& login_name) {
  const SqlConnections::Lease database = m_connections.Borrow();
  StartNameMove(*database, login_name, "");
}

// The number of the latest move still pending, or 0 when there is none, as numbers start at 1. It
// can be kept and given to IsNameMovePending to learn when that move is done.
int64_t CloudTables::LastNameMove() {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement last(*database, "SELECT IFNULL(MAX(number), 0) FROM name_moves");
  last.Step();
  return last.Integer(0);
}

// False for a move that is finished and also for a number that was never given.
bool CloudTables::IsNameMovePending(int64_t move) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement pending(*database, "SELECT 1 FROM name_moves WHERE number = ?");
  pending.Bind(move);
  return pending.Step();
}

// Does one batch of one move and returns true, also when that batch was its last; false comes only
// when nothing was pending at the start. `count` must be above zero, for with 0 no message is
// moved and the move is never found to be finished.
bool CloudTables::MoveSomeMessages(int count, int64_t preferred) {
  const SqlConnections::Lease database = m_connections.Borrow();
  // Each of so many writes synced would cost more than its work; one that a power cut undoes is done again.
  UnsyncedWrite write(*database);
  // Read inside the transaction, so that no other connection can begin or finish a move between
  // the choice and the work.
  const std::vector<NameMove> moves = PendingNameMoves(*database);
  if (moves.empty()) {
    // Nothing was written, so the transaction is left uncommitted and the destructor of `write`
    // rolls it back.
    return false;
  }
  const NameMove& move = NextNameMove(moves, preferred);
  const int moved = move.new_name ? ReaddressSome(*database, move, count) : RemoveSome(*database, move, count);
  // A batch that is not full means that nothing of the move is left. With 120 messages and a count
  // of 50, the calls handle 50, 50 and 20, and the third deletes the move. With 100 it takes a
  // third call that finds none. The deletion commits together with the batch, so a move does not
  // vanish with its work undone.
  if (moved < count) {
    SqlStatement(*database, "DELETE FROM name_moves WHERE number = ?").Bind(move.number).Step();
  }
  write.Commit();
  return true;
}

// PASSIVE copies as much of the write-ahead log into the database as it can without waiting for
// readers or writers, so part of it may remain for a later call.
void CloudTables::CopyTheLogBack() {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement(*database, "PRAGMA wal_checkpoint(PASSIVE)").Step();
}

// The types are bound as numbers, and `->>` gives a JSON number as a number, so a message that
// holds its type as text is not found.
std::vector<StoredRecord> CloudTables::TeamMessagesOfTypes(int64_t type, int64_t other_type) {
  const SqlConnections::Lease database = m_connections.Borrow();
  return FindRecords(*database,
                     "SELECT id, owner, json FROM records INDEXED BY team_messages_by_type WHERE bucket = "
                     "'TeamMessageTable' AND json_valid(json) "
                     "AND json ->> '$.messageType' IN (?, ?) ORDER BY position",
                     type, other_type);
}

// Gives the positions along with the records, as stored, so that a copy held elsewhere can be
// matched with what TeamChangesAfter lists.
std::vector<CloudTables::PlacedRecord> CloudTables::PlacedRecords(const std::string& table) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement all(*database, "SELECT position, id, owner, json FROM records WHERE bucket = ? ORDER BY position");
  all.Bind(table);
  std::vector<PlacedRecord> records;
  while (all.Step()) {
    records.push_back(
        {.position = all.Integer(0), .record = {.id = all.Text(1), .owner = all.Text(2), .json = all.Text(3)}});
  }
  return records;
}

// None when the record at that position has been deleted, which is how a position from
// TeamChangesAfter shows a deletion. As positions are not reused, no other record can turn up
// there. The table is checked too, since all buckets share one run of positions.
std::optional<StoredRecord> CloudTables::RecordAt(const std::string& table, int64_t position) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database, "SELECT id, owner, json FROM records WHERE position = ? AND bucket = ?");
  find.Bind(position).Bind(table);
  return ReadRecord(find);
}

// Each of the first and the last alone, and bare, so that it is read at the end of the log: asked together, or inside
// another function, they walk all of it.
int64_t CloudTables::LastTeamChange() {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement last(*database, "SELECT MAX(number) FROM team_changes");
  last.Step();
  return last.Integer(0);
}

CloudTables::TeamChanges CloudTables::TeamChangesAfter(const std::string& table, int64_t after) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement kept(*database, "SELECT MIN(number) FROM team_changes");
  kept.Step();
  const int64_t first = kept.Integer(0);
  // Taken before the positions are read, and their upper bound. A change logged in between has a
  // higher number and is left for the next call, which can start from `last` without missing or
  // repeating any.
  TeamChanges changes{.last = LastTeamChange()};
  // The changes that were let go of, to keep the log short, lie before the first one kept.
  changes.reaches_back = first > 0 ? after >= first - 1 : after == 0;
  // DISTINCT, because a record changed five times needs to be read again only once. Deleted
  // records are listed as well.
  SqlStatement find(*database,
                    "SELECT DISTINCT position FROM team_changes WHERE number > ? AND number <= ? AND bucket = ? "
                    "ORDER BY position");
  find.Bind(after).Bind(changes.last).Bind(table);
  // When the log no longer reaches back far enough, the list is left empty, and it then says
  // nothing about what changed.
  while (changes.reaches_back && find.Step()) {
    changes.positions.push_back(find.Integer(0));
  }
  return changes;
}

// Counts an owner's records and the bytes of their JSON and bodies. The named buckets must not
// start with the prefix, as such records would be counted in both parts.
CloudTables::Holdings CloudTables::HoldingsOf(const std::string& owner, const std::vector<std::string>& buckets,
                                              const std::string& bucket_prefix) {
  const SqlConnections::Lease database = m_connections.Borrow();
  const auto add = [&](SqlStatement& sum, Holdings& held) {
    // A sum without GROUP BY gives exactly one row, even over no records, so the step needs no
    // check.
    sum.Step();
    held.records += sum.Integer(0);
    held.bytes += sum.Integer(1);
  };
  Holdings held;
  // A prefix compared by its bytes, as no pattern: a name's "%" or "_" stays itself.
  SqlStatement in_prefix(*database,
                         "SELECT COUNT(*), IFNULL(SUM(LENGTH(CAST(json AS BLOB)) + "
                         "IFNULL(LENGTH(CAST(body AS BLOB)), 0)), 0) FROM records "
                         "WHERE owner = ? AND substr(bucket, 1, length(?)) = ?");
  in_prefix.Bind(owner).Bind(bucket_prefix).Bind(bucket_prefix);
  add(in_prefix, held);
  for (const std::string& bucket : buckets) {
    SqlStatement in_bucket(*database,
                           "SELECT COUNT(*), IFNULL(SUM(LENGTH(CAST(json AS BLOB)) + "
                           "IFNULL(LENGTH(CAST(body AS BLOB)), 0)), 0) FROM records WHERE owner = ? AND bucket = ?");
    in_bucket.Bind(owner).Bind(bucket);
    add(in_bucket, held);
  }
  return held;
}

// Rises with each record of the bucket that is added, changed or deleted, so the same number at
// two moments means that none was written in between. It is 0 for a bucket never written to.
// Beginning a name move writes no record and does not raise it.
int64_t CloudTables::Changes(const std::string& bucket) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database, "SELECT count FROM bucket_changes WHERE bucket = ?");
  find.Bind(bucket);
  return find.Step() ? find.Integer(0) : 0;
}

std::optional<StoredRecord> CloudTables::Record(const std::string& bucket, const std::string& id) {
  const SqlConnections::Lease database = m_connections.Borrow();
  std::vector<StoredRecord> found = AsSeen(bucket, FindPlaced(*database,
                                                              "SELECT position, id, owner, json, " LH_PENDING_NAME_MOVES
                                                              " FROM records WHERE bucket = ? AND id = ?",
                                                              bucket, id));
  // There is at most one, as a bucket holds an id once. A personal message that a pending move is
  // to delete is already reported as none.
  return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

// False when the bucket already has the id; the record that is there stays as it was. A new record
// starts without a body, which SetBody adds.
bool CloudTables::AddRecord(const std::string& bucket, const StoredRecord& record) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement add(*database, "INSERT OR IGNORE INTO records (bucket, id, owner, json) VALUES (?, ?, ?, ?)");
  add.Bind(bucket).Bind(record.id).Bind(record.owner).Bind(record.json).Step();
  return add.Changes() == 1;
}

// Updates the row in place, so the record keeps its position, owner and body. Replacing the row
// would give it a new position, and with that another place in the order and one beyond the
// `up_to` of pending moves. An unknown id changes nothing and is not reported.
void CloudTables::ChangeRecord(const std::string& bucket, const std::string& id, const std::string& json) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement(*database, "UPDATE records SET json = ? WHERE bucket = ? AND id = ?")
      .Bind(json)
      .Bind(bucket)
      .Bind(id)
      .Step();
}

void CloudTables::DeleteRecord(const std::string& bucket, const std::string& id) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement(*database, "DELETE FROM records WHERE bucket = ? AND id = ?").Bind(bucket).Bind(id).Step();
  // Without this a publication would outlast its record, and would lead to a new one if the same
  // id were added again.
  SqlStatement(*database, "DELETE FROM publications WHERE bucket = ? AND id = ?").Bind(bucket).Bind(id).Step();
}

// Does nothing when the record does not exist, so the record has to be added first. The JSON stays
// as it is.
void CloudTables::SetBody(const std::string& bucket, const std::string& id, const StoredBody& body) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement set(*database, "UPDATE records SET body_type = ?, body = ? WHERE bucket = ? AND id = ?");
  set.Bind(body.content_type).Bind(body.bytes).Bind(bucket).Bind(id).Step();
}

std::optional<StoredBody> CloudTables::Body(const std::string& bucket, const std::string& id) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database, "SELECT body_type, body FROM records WHERE bucket = ? AND id = ?");
  find.Bind(bucket).Bind(id);
  // A record without a body and a record that is not there give the same answer.
  if (!find.Step() || find.IsNull(1)) {
    return std::nullopt;
  }
  return StoredBody{.content_type = find.Text(0), .bytes = find.Text(1)};
}

namespace {

/// A stored body read on a connection of its own, which it holds until it is sent.
class StoredBodyPieces final : public HttpBodyPieces {
 public:
  StoredBodyPieces(std::shared_ptr<const SqlDatabase> database, std::unique_ptr<SqlBlob> blob)
      : m_database(std::move(database)), m_blob(std::move(blob)) {}
  // The blob is closed before the connection is let go of, since it is open on that connection.
  // The order of the members below would bring this about as well, and has to stay so if this line
  // goes.
  ~StoredBodyPieces() override { m_blob.reset(); }

  uint64_t Size() const override { return m_blob->Size(); }
  std::string Read(uint64_t offset, size_t count) const override { return m_blob->Read(offset, count); }

 private:
  // A share in the loan of the connection, which is therefore not given back while these pieces
  // exist.
  std::shared_ptr<const SqlDatabase> m_database;
  std::unique_ptr<SqlBlob> m_blob;
};

}  // namespace

std::shared_ptr<const HttpBodyPieces> CloudTables::BodyInPieces(const std::string& bucket, const std::string& id,
                                                                std::string& content_type) {
  // Borrowed as shared, because the loan has to outlast this call and go along with the pieces
  // returned.
  std::shared_ptr<const SqlDatabase> database = m_connections.BorrowShared();
  // The position is the table's integer primary key and so the same as SQLite's row id, by which a
  // blob is opened.
  std::optional<int64_t> row;
  {
    // In a block of its own, so that the statement is finished before the blob is opened and the
    // connection handed on. `content_type` is written only if a record with a body is found.
    SqlStatement find(*database,
                      "SELECT body_type, position FROM records WHERE bucket = ? AND id = ? AND body IS NOT NULL");
    find.Bind(bucket).Bind(id);
    if (find.Step()) {
      content_type = find.Text(0);
      row = find.Integer(1);
    }
  }
  std::unique_ptr<SqlBlob> blob = row ? SqlBlob::Open(*database, "records", "body", *row) : nullptr;
  // Covers both a record or body that is not there and a blob that could not be opened. In the
  // second case `content_type` has been set already, so callers should go by the pointer.
  if (!blob) {
    return nullptr;
  }
  return std::make_shared<StoredBodyPieces>(std::move(database), std::move(blob));
}

std::string CloudTables::KeptValue(const std::string& name, const std::string& made_now) {
  const SqlConnections::Lease database = m_connections.Borrow();
  // The first value stored under a name stays. If two callers come with x and y and x is inserted
  // first, the second insert is ignored and both read back x.
  SqlStatement(*database, "INSERT OR IGNORE INTO kept_values (name, value) VALUES (?, ?)")
      .Bind(name)
      .Bind(made_now)
      .Step();
  SqlStatement find(*database, "SELECT value FROM kept_values WHERE name = ?");
  find.Bind(name);
  return find.Step() ? find.Text(0) : made_now;
}

bool CloudTables::ClaimOnce(const std::string& name) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement(*database, "INSERT OR IGNORE INTO kept_values (name, value) VALUES (?, '')").Bind(name).Step();
  // changes() speaks of the last insert on this same connection, so both statements must run on
  // one loan with no other write between them. It is 1 for the caller that added the name and 0
  // for those after it. Names are shared with KeptValue, and no method here deletes them, so a
  // claim stays.
  SqlStatement inserted(*database, "SELECT changes()");
  return inserted.Step() && inserted.Integer(0) == 1;
}

std::vector<std::string> CloudTables::KeptNames(const std::string& prefix) {
  const SqlConnections::Lease database = m_connections.Borrow();
  // Compared as text and not as a pattern, so "%" and "_" in a prefix stand for themselves. An
  // empty prefix gives every name, unlike in CountKept. The names come in no promised order.
  SqlStatement find(*database, "SELECT name FROM kept_values WHERE substr(name, 1, length(?)) = ?");
  find.Bind(prefix).Bind(prefix);
  std::vector<std::string> names;
  while (find.Step()) {
    names.push_back(find.Text(0));
  }
  return names;
}

// Only looks, and leaves the name free for ClaimOnce if it is not there.
bool CloudTables::IsKept(const std::string& name) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database, "SELECT 1 FROM kept_values WHERE name = ?");
  find.Bind(name);
  return find.Step();
}

int64_t CloudTables::CountKept(const std::string& prefix) {
  // An empty text has no last byte to raise, and back() on it would be undefined.
  if (prefix.empty()) {
    return 0;
  }
  // Every name that starts with the prefix sorts at or after it and before the prefix with its last byte raised.
  std::string after = prefix;
  // For "ab" the bound is "ac", so "ab" and "abz" are counted and "ac" is not. As a range over the
  // primary key, this needs no look at the other names. The last byte must be below 255, which it
  // is in UTF-8 text.
  after.back() = static_cast<char>(static_cast<unsigned char>(after.back()) + 1);
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement count(*database, "SELECT count(*) FROM kept_values WHERE name >= ? AND name < ?");
  count.Bind(prefix).Bind(after);
  return count.Step() ? count.Integer(0) : 0;
}

std::optional<std::string> CloudTables::BanRecord(const std::string& team_id, const std::string& account_id) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database, "SELECT record_id FROM bans WHERE team_id = ? AND account_id = ?");
  find.Bind(team_id).Bind(account_id);
  return find.Step() ? std::optional(find.Text(0)) : std::nullopt;
}

// Team and account together are the key, so a second ban of the same account in the same team
// replaces the record id of the first.
void CloudTables::SetBan(const std::string& team_id, const std::string& account_id, const std::string& record_id) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement(*database, "INSERT OR REPLACE INTO bans (team_id, account_id, record_id) VALUES (?, ?, ?)")
      .Bind(team_id)
      .Bind(account_id)
      .Bind(record_id)
      .Step();
}

void CloudTables::DeleteBansOf(const std::string& account_id) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement(*database, "DELETE FROM bans WHERE account_id = ?").Bind(account_id).Step();
}

void CloudTables::AddPublication(const std::string& key_hash, const StoredPublication& publication) {
  const SqlConnections::Lease database = m_connections.Borrow();
  // Removes the record's earlier address, so that it has one at most and a former key stops
  // leading to it.
  SqlStatement(*database, "DELETE FROM publications WHERE bucket = ? AND id = ?")
      .Bind(publication.bucket)
      .Bind(publication.id)
      .Step();
  // The key hash is the primary key: if it already led to another record, it leads to this one
  // from now on.
  SqlStatement(*database, "INSERT OR REPLACE INTO publications (key_hash, bucket, id, expires_ms) VALUES (?, ?, ?, ?)")
      .Bind(key_hash)
      .Bind(publication.bucket)
      .Bind(publication.id)
      .Bind(publication.expires_ms)
      .Step();
}

// Returns the entry whether or not its time has passed; comparing `expires_ms` with the clock is
// left to the caller.
std::optional<StoredPublication> CloudTables::Publication(const std::string& key_hash) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database, "SELECT bucket, id, expires_ms FROM publications WHERE key_hash = ?");
  find.Bind(key_hash);
  if (!find.Step()) {
    return std::nullopt;
  }
  return StoredPublication{.bucket = find.Text(0), .id = find.Text(1), .expires_ms = find.Integer(2)};
}

// Asks only whether an entry exists for the record, so one past its time counts too.
bool CloudTables::IsPublished(const std::string& bucket, const std::string& id) {
  const SqlConnections::Lease database = m_connections.Borrow();
  SqlStatement find(*database, "SELECT 1 FROM publications WHERE bucket = ? AND id = ?");
  find.Bind(bucket).Bind(id);
  return find.Step();
}

}  // namespace lh
