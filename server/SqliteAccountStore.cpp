/*
 * Keeps account e-mails in one SQLite table and chooses the storage backend from a location
 * string. OpenAccountStore passes PostgreSQL addresses to OpenPostgresStore and takes anything
 * else as a SQLite file path. A SQLite store is handed out only after Open has created the table
 * and prepared the insert, and Add then reuses that one statement under a mutex, because its
 * bindings and the connection's change count are shared by all callers.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <mutex>

#include "AccountStore.h"

namespace skyserver {
namespace {

// One connection behind a lock: SQLite writes one transaction at a time anyway.
// WAL with synchronous=NORMAL: a committed row survives the process being killed
// at any moment (it is in the log the operating system holds); only a power cut
// may take the last commits.
class SqliteAccountStore : public AccountStore {
 public:
  // The statement must go before its connection: sqlite3_close refuses to close while a prepared
  // statement is left. Both calls accept null, so a store whose Open failed halfway is destroyed
  // the same way.
  ~SqliteAccountStore() override {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }

  bool Open(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      // A failed open usually still yields a handle, which carries the message and is closed by
      // the destructor; it is null only when SQLite could not allocate it.
      error = "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
      return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS accounts ("
        "  email TEXT PRIMARY KEY NOT NULL,"
        "  created_at INTEGER NOT NULL);";
    char* message = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &message) != SQLITE_OK) {
      error = path + ": " + (message ? message : "setup failed");
      sqlite3_free(message);
      return false;
    }
    // DO NOTHING makes a duplicate e-mail a successful step that changes no row, which is what
    // lets Add tell Known from Failed.
    const char* sql = "INSERT INTO accounts (email, created_at) VALUES (?1, ?2) ON CONFLICT (email) DO NOTHING;";
    if (sqlite3_prepare_v2(db_, sql, -1, &insert_, nullptr) != SQLITE_OK) {
      error = path + ": " + sqlite3_errmsg(db_);
      return false;
    }
    return true;
  }

  Result Add(const std::string& email) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // A statement that has been stepped must be reset before it can be bound again. The result
    // only repeats the previous step's error, so it is ignored.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    sqlite3_bind_text(insert_, 1, email.data(), static_cast<int>(email.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert_, 2, std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    if (sqlite3_step(insert_) != SQLITE_DONE) return Result::Failed;
    // Read while the lock is held, as the count belongs to the last insert on this connection. The
    // same e-mail added twice gives 1 (Stored), then 0 (Known).
    return sqlite3_changes(db_) > 0 ? Result::Stored : Result::Known;
  }

  const char* Kind() const override { return "sqlite"; }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<AccountStore> OpenSqliteStore(const std::string& path, std::string& error) {
  auto store = std::make_unique<SqliteAccountStore>();
  if (!store->Open(path, error)) return nullptr;
  return store;
}

// Places the file beside the executable: /opt/sky/server gives /opt/sky/skyway-accounts.db.
// readlink returns a length and adds no terminator, hence the counted string; if it fails, the
// current folder is used.
std::string DefaultAccountFile() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = ".";
  if (n > 0) {
    std::string exe(self, static_cast<size_t>(n));
    dir = exe.substr(0, exe.rfind('/'));
  }
  return dir + "/skyway-accounts.db";
}

std::unique_ptr<AccountStore> OpenAccountStore(const std::string& where, std::string& error) {
  // rfind with position 0 can match only at the start, so this is a prefix test.
  if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0) {
    return OpenPostgresStore(where, error);
  }
  return OpenSqliteStore(where.empty() ? DefaultAccountFile() : where, error);
}

}  // namespace skyserver
