#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lh {

/// An SQLite file that is only ever spoken to in statements written in this program. Whatever comes from outside is
/// bound as a parameter, so a name or value from a client can never become part of a statement. Throws
/// `std::runtime_error` on any failure.
class SqlDatabase {
 public:
  /// Makes the file if there is none.
  explicit SqlDatabase(const std::filesystem::path& path);

  /// Runs fixed statements that take no parameters, such as the schema.
  void Execute(const char* fixed_sql);

  sqlite3* Handle() const { return m_database.get(); }

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
};

/// One prepared statement. Only a string literal of this program may be prepared.
class SqlStatement {
 public:
  template <size_t N>
  SqlStatement(const SqlDatabase& database, const char (&fixed_sql)[N]) : SqlStatement(database.Handle(), fixed_sql) {}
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
  SqlStatement(sqlite3* database, const char* fixed_sql);
  int Check(int status) const;

  sqlite3* m_database;
  sqlite3_stmt* m_statement = nullptr;
  int m_next_place = 1;
};

}  // namespace lh
