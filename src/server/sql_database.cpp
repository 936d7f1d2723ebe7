/*
 * Runs fixed statements on a pool of SQLite connections. A caller borrows a connection, and a
 * `SqlStatement` on it takes its prepared form out of the connection's cache, or prepares it, and
 * puts it back when destroyed; so statements must go before their connection is given back. One
 * mutex guards the idle list and the table of transactions by thread, and is let go before a
 * connection is opened or a `BEGIN` runs. Failures to open, prepare, bind or step throw through
 * `Check`, while `SqlBlob` gives null or no bytes instead.
 */
#include "server/sql_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace lh {
namespace {

// How long a statement waits for another connection's lock before it fails as busy, which `Check`
// then throws.
constexpr int kBusyMilliseconds = 2000;

std::atomic<int64_t> g_steps{0};

/// Adds the steps that the statement took since it was last counted, and counts it afresh.
void CountSteps(sqlite3_stmt* statement) {
  constexpr int kReset = 1;
  g_steps += sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, kReset);
}

void Check(sqlite3* database, int status) {
  if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE) {
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(database));
  }
}

}  // namespace

SqlDatabase::SqlDatabase(const std::filesystem::path& path) : m_database(nullptr, &sqlite3_close) {
  sqlite3* database = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before the status is checked: SQLite usually hands out a handle even when opening fails,
  // and it must still be closed when `Check` throws.
  m_database.reset(database);
  Check(database, status);
  // It holds password hashes and tokens; SQLite gives its journals the same rights.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  sqlite3_busy_timeout(database, kBusyMilliseconds);
}

SqlDatabase::~SqlDatabase() {
  // Before the member closes the connection, since `sqlite3_close` refuses to close one that still
  // has statements.
  for (const auto& [sql, statement] : m_prepared) {
    sqlite3_finalize(statement);
  }
}

sqlite3_stmt* SqlDatabase::TakePrepared(const char* fixed_sql) const {
  const auto found = m_prepared.find(fixed_sql);
  if (found == m_prepared.end()) {
    return nullptr;
  }
  sqlite3_stmt* statement = found->second;
  // Out of the cache while in use, so that a second statement of the same text, alive at the same
  // time on this connection, prepares its own rather than disturbing this one's rows.
  m_prepared.erase(found);
  return statement;
}

int64_t SqlDatabase::StepsTaken() {
  return g_steps.load();
}

void SqlDatabase::KeepPrepared(const char* fixed_sql, sqlite3_stmt* statement) const {
  // The reset ends the statement's hold on the file, which an idle connection would otherwise
  // keep. Its status only repeats a failure that the step has already reported.
  sqlite3_reset(statement);
  CountSteps(statement);
  sqlite3_clear_bindings(statement);
  // Two of the same text may have been in use at once: the first given back is kept, the second
  // finalized.
  if (!m_prepared.emplace(fixed_sql, statement).second) {
    sqlite3_finalize(statement);
  }
}

void SqlDatabase::Execute(const char* fixed_sql) {
  Check(Handle(), sqlite3_exec(Handle(), fixed_sql, nullptr, nullptr, nullptr));
}

SqlConnections::SqlConnections(std::filesystem::path path, const char* fixed_schema) : m_path(std::move(path)) {
  auto first = std::make_unique<SqlDatabase>(m_path);
  first->Execute(fixed_schema);
  m_idle.push_back(std::move(first));
}

std::unique_ptr<SqlDatabase> SqlConnections::TakeIdle() {
  {
    const std::lock_guard lock(m_mutex);
    if (!m_idle.empty()) {
      std::unique_ptr<SqlDatabase> idle = std::move(m_idle.back());
      m_idle.pop_back();
      return idle;
    }
  }
  // Opened outside the lock, so that other threads need not wait for the file. The schema is not
  // run again here.
  return std::make_unique<SqlDatabase>(m_path);
}

SqlConnections::Lease SqlConnections::Borrow() {
  {
    const std::lock_guard lock(m_mutex);
    if (const auto held = m_transactions.find(std::this_thread::get_id()); held != m_transactions.end()) {
      return Lease(*this, *held->second, nullptr);
    }
  }
  std::unique_ptr<SqlDatabase> database = TakeIdle();
  // Taken before the pointer is moved into the lease, which needs both.
  SqlDatabase& borrowed = *database;
  return Lease(*this, borrowed, std::move(database));
}

std::shared_ptr<const SqlDatabase> SqlConnections::BorrowShared() {
  // The deleter gives the connection back to this pool, so the pool must outlive every copy. As
  // the thread's transaction is not looked up, its uncommitted writes are not seen through this
  // connection.
  return std::shared_ptr<const SqlDatabase>(TakeIdle().release(), [this](const SqlDatabase* given_back) {
    const std::lock_guard lock(m_mutex);
    m_idle.emplace_back(const_cast<SqlDatabase*>(given_back));
  });
}

SqlConnections::Transaction::Transaction(SqlConnections& connections) : m_connections(connections) {
  {
    const std::lock_guard lock(m_connections.m_mutex);
    // An inner transaction keeps a null `m_database`, which makes its `Commit` and its destructor
    // do nothing: when it ends without a commit, its writes still stand if the outer one commits.
    if (m_connections.m_transactions.contains(std::this_thread::get_id())) {
      return;
    }
  }
  std::unique_ptr<SqlDatabase> database = m_connections.TakeIdle();
  // The writers' lock at once: a transaction that read first and wrote later could find another writer in its way.
  database->Execute("BEGIN IMMEDIATE");
  // Registered only once `BEGIN` has succeeded. If that throws, the local pointer closes the
  // connection and the thread has no entry left behind.
  m_database = std::move(database);
  const std::lock_guard lock(m_connections.m_mutex);
  m_connections.m_transactions[std::this_thread::get_id()] = m_database.get();
}

SqlConnections::Transaction::~Transaction() {
  if (!m_database) {
    return;
  }
  bool is_reusable = true;
  try {
    m_database->Execute("ROLLBACK");
  } catch (const std::runtime_error&) {
    // A connection whose transaction cannot end is closed, which ends it.
    is_reusable = false;
  }
  Release(is_reusable);
}

void SqlConnections::Transaction::Commit() {
  if (!m_database) {
    return;
  }
  // If this throws, `m_database` is still set, so the destructor rolls back.
  m_database->Execute("COMMIT");
  Release(true);
}

void SqlConnections::Transaction::Release(bool is_reusable) {
  const std::lock_guard lock(m_connections.m_mutex);
  // The entry is found by the calling thread, so a transaction must end on the thread that began
  // it.
  m_connections.m_transactions.erase(std::this_thread::get_id());
  if (is_reusable) {
    m_connections.m_idle.push_back(std::move(m_database));
  }
  // Already null when the connection went back to the pool; otherwise this closes it.
  m_database.reset();
}

std::unique_ptr<SqlBlob> SqlBlob::Open(const SqlDatabase& database, const char* table, const char* column,
                                       int64_t row) {
  sqlite3_blob* blob = nullptr;
  if (sqlite3_blob_open(database.Handle(), "main", table, column, row, 0, &blob) != SQLITE_OK) {
    sqlite3_blob_close(blob);
    return nullptr;
  }
  return std::unique_ptr<SqlBlob>(new SqlBlob(blob));
}

SqlBlob::~SqlBlob() {
  sqlite3_blob_close(m_blob);
}

uint64_t SqlBlob::Size() const {
  return static_cast<uint64_t>(sqlite3_blob_bytes(m_blob));
}

std::string SqlBlob::Read(uint64_t offset, size_t count) const {
  const uint64_t size = Size();
  // The offset is compared first because the subtraction is unsigned. Of 10 bytes, offset 8 and
  // count 5 give 2 bytes, and offset 10 gives none.
  const size_t taken = offset < size ? static_cast<size_t>(std::min<uint64_t>(count, size - offset)) : 0;
  std::string bytes(taken, '\0');
  if (taken > 0 &&
      sqlite3_blob_read(m_blob, bytes.data(), static_cast<int>(taken), static_cast<int>(offset)) != SQLITE_OK) {
    return {};
  }
  return bytes;
}

SqlConnections::Lease::Lease(SqlConnections& owner, SqlDatabase& database, std::unique_ptr<SqlDatabase> owned)
    : m_owner(owner), m_database(&database), m_owned(std::move(owned)) {}

SqlConnections::Lease::~Lease() {
  if (!m_owned) {
    return;
  }
  const std::lock_guard lock(m_owner.m_mutex);
  m_owner.m_idle.push_back(std::move(m_owned));
}

SqlStatement::SqlStatement(const char* fixed_sql, const SqlDatabase& database)
    : m_owner(database),
      m_sql(fixed_sql),
      m_database(database.Handle()),
      m_statement(database.TakePrepared(fixed_sql)) {
  if (!m_statement) {
    Check(sqlite3_prepare_v3(m_database, fixed_sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr));
  }
}

SqlStatement::~SqlStatement() {
  if (m_statement) {
    m_owner.KeepPrepared(m_sql, m_statement);
  }
}

SqlStatement& SqlStatement::Bind(std::string_view text) {
  // `SQLITE_TRANSIENT` has SQLite copy the text, so the caller's may be gone before the step. The
  // place only moves forward: each `Bind` fills the next "?".
  Check(sqlite3_bind_text64(m_statement, m_next_place++, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

SqlStatement& SqlStatement::Bind(int64_t number) {
  Check(sqlite3_bind_int64(m_statement, m_next_place++, number));
  return *this;
}

bool SqlStatement::Step() {
  return Check(sqlite3_step(m_statement)) == SQLITE_ROW;
}

std::string SqlStatement::Text(int column) const {
  // The value is fetched before its length, as SQLite asks. The length keeps zero bytes inside it;
  // NULL and empty text both come back empty, and `IsNull` tells them apart. Columns count from 0,
  // unlike the places of `Bind`.
  const auto* text = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
  return text ? std::string(text, sqlite3_column_bytes(m_statement, column)) : "";
}

int64_t SqlStatement::Integer(int column) const {
  return sqlite3_column_int64(m_statement, column);
}

bool SqlStatement::IsNull(int column) const {
  return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

int SqlStatement::Changes() const {
  // SQLite keeps this count per connection, so it must be read before another writing statement
  // runs there.
  return sqlite3_changes(m_database);
}

int SqlStatement::Check(int status) const {
  lh::Check(m_database, status);
  return status;
}

}  // namespace lh
