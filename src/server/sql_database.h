#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_blob;

namespace lh {

/// An SQLite file that is only ever spoken to in statements written in this program. Whatever comes from outside is
/// bound as a parameter, so a name or value from a client can never become part of a statement. Throws
/// `std::runtime_error` on any failure.
class SqlDatabase {
 public:
  /// Makes the file if there is none.
  explicit SqlDatabase(const std::filesystem::path& path);
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

  /// Runs fixed statements that take no parameters, such as the schema.
  void Execute(const char* fixed_sql);

  sqlite3* Handle() const { return m_database.get(); }

  /// The steps that the programs of this process's statements have taken so far, on every connection. They grow with
  /// every row that a statement visits: a count, which holds on a busy machine where a time does not, of what a read
  /// or a write had to walk.
  static int64_t StepsTaken();

 private:
  friend class SqlStatement;

  /// The statement of that text prepared before on this connection, which is then in use, or null.
  sqlite3_stmt* TakePrepared(const char* fixed_sql) const;
  /// Keeps a statement, reset, for the next use of its text; one of a text kept already is finalized.
  void KeepPrepared(const char* fixed_sql, sqlite3_stmt* statement) const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
  /// By the address of their text. Preparing takes longer than most of the statements take to run, and a connection
  /// serves one caller at a time.
  mutable std::unordered_map<const char*, sqlite3_stmt*> m_prepared;
};

/// Connections to one file for callers on several threads. Each caller borrows a connection of its own for as long as
/// it needs one, so that in the write-ahead log's mode readers go on beside a writer; connections are kept for the
/// next caller rather than closed.
class SqlConnections {
 public:
  /// Runs the fixed schema on the first connection, making the file if there is none.
  SqlConnections(std::filesystem::path path, const char* fixed_schema);

  /// A connection that goes back to its pool when the lease ends; within a transaction, the transaction's.
  class Lease {
   public:
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    const SqlDatabase& operator*() const { return *m_database; }

   private:
    friend class SqlConnections;
    Lease(SqlConnections& owner, SqlDatabase& database, std::unique_ptr<SqlDatabase> owned);

    SqlConnections& m_owner;
    SqlDatabase* m_database;
    /// Null for the connection of a transaction, which keeps it.
    std::unique_ptr<SqlDatabase> m_owned;
  };

  /// For as long as it lives, every lease that its thread borrows is its one connection, and what they write is one
  /// transaction: kept whole once it commits, and not at all when it ends first (a throw) or the process is killed.
  /// Begun while its thread holds another, it is part of that one, and only the outer one commits. Other threads
  /// read what was last committed meanwhile, and their writes wait for it.
  class Transaction {
   public:
    explicit Transaction(SqlConnections& connections);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

   private:
    void Release(bool is_reusable);

    SqlConnections& m_connections;
    /// Null for one inside another, and once it has ended.
    std::unique_ptr<SqlDatabase> m_database;
  };

  Lease Borrow();
  /// The same, for as long as any copy of it lives; never a transaction's.
  std::shared_ptr<const SqlDatabase> BorrowShared();

 private:
  /// An idle connection, or a new one.
  std::unique_ptr<SqlDatabase> TakeIdle();

  std::filesystem::path m_path;
  std::mutex m_mutex;
  std::vector<std::unique_ptr<SqlDatabase>> m_idle;
  /// The connection of each thread's transaction.
  std::unordered_map<std::thread::id, SqlDatabase*> m_transactions;
};

/// Part of a value of a row read without reading the rest of it, such as a piece of a stored picture. Once the row
/// changes or goes, nothing more of it reads. It holds a read of the file open meanwhile.
class SqlBlob {
 public:
  /// Null when the row has no such value. `table` and `column` are names of this program's schema.
  static std::unique_ptr<SqlBlob> Open(const SqlDatabase& database, const char* table, const char* column, int64_t row);
  ~SqlBlob();
  SqlBlob(const SqlBlob&) = delete;
  SqlBlob& operator=(const SqlBlob&) = delete;

  uint64_t Size() const;
  /// Fewer bytes than asked for, or none, once the row has changed.
  std::string Read(uint64_t offset, size_t count) const;

 private:
  explicit SqlBlob(sqlite3_blob* blob) : m_blob(blob) {}

  sqlite3_blob* m_blob;
};

/// One prepared statement, prepared once for its connection and kept there for the next use. Only a string literal of
/// this program may be prepared.
class SqlStatement {
 public:
  template <size_t N>
  SqlStatement(const SqlDatabase& database, const char (&fixed_sql)[N]) : SqlStatement(&fixed_sql[0], database) {}
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  /// Places count from 1, in the order of the statement's "?".
  SqlStatement& Bind(std::string_view text);
  SqlStatement& Bind(int64_t number);

  /// Whether a row came. A statement without rows is done after one call.
  bool Step();
  std::string Text(int column) const;
  int64_t Integer(int column) const;
  bool IsNull(int column) const;
  /// Rows that the last step changed.
  int Changes() const;

 private:
  SqlStatement(const char* fixed_sql, const SqlDatabase& database);
  int Check(int status) const;

  const SqlDatabase& m_owner;
  const char* m_sql;
  sqlite3* m_database;
  sqlite3_stmt* m_statement = nullptr;
  int m_next_place = 1;
};

}  // namespace lh
