/*
 * Stores the preferences in a SQLite table with one row per key. Load checks the database, sets up
 * its log and table and reads every row, while Save writes the changed keys in one transaction.
 * Failures become PrefsFile::Error, whose is_damage tells the caller whether to set the file
 * aside. Load must come before Save, since it creates the table.
 */
#include "platform/store/prefs_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace lh {
namespace {

namespace fs = std::filesystem;

int Check(sqlite3* database, int status) {
  if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) {
    return status;
  }
  // Our statements are fixed, so a plain error means that the tables are not ours.
  const bool is_damage = status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR;
  throw PrefsFile::Error(sqlite3_errmsg(database), is_damage);
}

void Execute(sqlite3* database, const char* sql) {
  Check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

class Statement {
 public:
  Statement(sqlite3* database, const char* sql) : m_database(database) {
    // If this throws, the destructor does not run, but SQLite has then left the statement null, so
    // nothing leaks.
    Check(database, sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr));
  }
  Statement(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(m_statement); }

  bool NextRow() { return Check(m_database, sqlite3_step(m_statement)) == SQLITE_ROW; }

  void Run() {
    NextRow();
    // A statement must be reset before it can be bound again for the next key.
    sqlite3_reset(m_statement);
  }

  void Bind(int place, int32_t value) { Check(m_database, sqlite3_bind_int(m_statement, place, value)); }
  void Bind(int place, float value) { Check(m_database, sqlite3_bind_double(m_statement, place, value)); }
  void Bind(int place, const std::string& text) {
    // SQLITE_STATIC means that SQLite keeps no copy, so the text must stay unchanged until the
    // statement has run. The keys and values passed to Save do.
    Check(m_database, sqlite3_bind_text64(m_statement, place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }

  std::string Text(int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text ? std::string(text, sqlite3_column_bytes(m_statement, column)) : "";
  }

  PrefValue Value(int column) {
    switch (sqlite3_column_type(m_statement, column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int(m_statement, column);
      case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(m_statement, column));
      case SQLITE_NULL:  // How SQLite keeps a float that is not a number.
        return NAN;
      default:
        return Text(column);
    }
  }

 private:
  sqlite3* m_database;
  sqlite3_stmt* m_statement = nullptr;
};

void RequireSound(sqlite3* database) {
  Statement check(database, "PRAGMA quick_check(1)");
  if (!check.NextRow() || check.Text(0) != "ok") {
    throw PrefsFile::Error("its pages do not fit together", true);
  }
}

void WriteChanges(sqlite3* database, const PrefsFile::Values& values, const OrderedSet<std::string>& changed) {
  Statement put(database, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)");
  Statement drop(database, "DELETE FROM prefs WHERE key = ?");
  for (const std::string& key : changed) {
    // A changed key that is no longer among the values was deleted, so its row goes.
    if (const PrefValue* value = values.Find(key)) {
      put.Bind(1, key);
      std::visit([&](const auto& held) { put.Bind(2, held); }, *value);
      put.Run();
    } else {
      drop.Bind(1, key);
      drop.Run();
    }
  }
}

/// Closing folds the log of the latest commits into the file and deletes it, which must not happen to a damaged pair.
void KeepLogOnClose(sqlite3* database, bool keep) {
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

}  // namespace

PrefsFile::PrefsFile(const fs::path& path) : m_database(nullptr, &sqlite3_close) {
  // SQLite gives its side files the rights of this one, and would settle for reading one that it may not write.
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (file < 0) {
    throw Error(std::strerror(errno), false);
  }
  // Closed before SQLite opens the file, because closing any descriptor of a file drops the
  // process's POSIX locks on it.
  close(file);
  sqlite3* database = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
  // Owned before the check, since SQLite usually hands out a handle even when opening fails, and
  // it must be closed.
  m_database.reset(database);
  Check(database, status);
}

fs::path PrefsFile::SetAside(const fs::path& path) {
  std::string aside;
  // Counts up to the first free name: if ".damaged-1" exists, the second round tries ".damaged-2"
  // and stops there.
  for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
    aside = path.string() + ".damaged-" + std::to_string(number);
  }
  // The side files move along under matching names, so the old log stays with its database and is
  // not left beside the new one.
  for (const char* suffix : {"-wal", "-shm", ""}) {
    if (fs::exists(path.string() + suffix)) {
      fs::rename(path.string() + suffix, aside + suffix);
    }
  }
  return aside;
}

PrefsFile::Values PrefsFile::Load() {
  sqlite3* database = m_database.get();
  // Stays on if anything below throws, so that closing leaves the log as it is for SetAside.
  KeepLogOnClose(database, true);
  RequireSound(database);
  // With a write-ahead log a commit is whole or absent, and does not hold up the frame waiting for the disk.
  Execute(database, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
  // The value column has no type, so SQLite converts nothing: the float 1 stays a float and comes
  // back as one.
  Execute(database, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
  Values values;
  for (Statement rows(database, "SELECT key, value FROM prefs"); rows.NextRow();) {
    values[rows.Text(0)] = rows.Value(1);
  }
  KeepLogOnClose(database, false);
  return values;
}

void PrefsFile::Save(const Values& values, const OrderedSet<std::string>& changed) {
  sqlite3* database = m_database.get();
  try {
    // Takes the write lock at once, so a busy database fails here, before any row is written.
    Execute(database, "BEGIN IMMEDIATE");
    WriteChanges(database, values, changed);
    Execute(database, "COMMIT");
  } catch (const Error&) {
    // Not checked, so that its own failure, such as when BEGIN failed and there is nothing to roll
    // back, does not hide the first error.
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace lh
