/*
 * Keeps accounts in a PostgreSQL table through libpq. OpenPostgresStore builds the store and calls
 * Open, which connects and creates the table if it is absent; Add relies on Open having succeeded.
 * Add holds the mutex for its whole run, since two threads must not use one PGconn at the same
 * time.
 */
#include <libpq-fe.h>

#include <mutex>

#include "AccountStore.h"

namespace skyserver {
namespace {

// A connection per store behind a lock, re-established when it breaks. Several
// server processes may share the database: the unique key settles races.
class PostgresAccountStore : public AccountStore {
 public:
  ~PostgresAccountStore() override {
    // libpq returns an object even for a failed connection, and that must be finished too, so this
    // also cleans up after a failed Open.
    if (conn_) PQfinish(conn_);
  }

  bool Open(const std::string& url, std::string& error) {
    conn_ = PQconnectdb(url.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      error = std::string("cannot connect to PostgreSQL: ") + (conn_ ? PQerrorMessage(conn_) : "out of memory");
      return false;
    }
    PGresult* r = PQexec(conn_,
                         "CREATE TABLE IF NOT EXISTS accounts ("
                         "  email TEXT PRIMARY KEY NOT NULL,"
                         "  created_at TIMESTAMPTZ NOT NULL DEFAULT now())");
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) error = std::string("PostgreSQL: ") + PQerrorMessage(conn_);
    PQclear(r);
    return ok;
  }

  Result Add(const std::string& email) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Two tries at most: a link that broke during the first is reset before the second. If the
    // first insert was committed but its reply was lost, the second finds the row and reports
    // Known.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (PQstatus(conn_) != CONNECTION_OK) PQreset(conn_);
      const char* values[1] = {email.c_str()};
      int lengths[1] = {static_cast<int>(email.size())};
      int formats[1] = {0};
      PGresult* r = PQexecParams(conn_, "INSERT INTO accounts (email) VALUES ($1) ON CONFLICT (email) DO NOTHING", 1,
                                 nullptr, values, lengths, formats, 0);
      const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
      // The count is text owned by the result, so it is copied before PQclear. A new row gives
      // "1"; an address already present gives "0" and becomes Known.
      const std::string changed = ok ? PQcmdTuples(r) : "";
      PQclear(r);
      if (ok) return changed == "1" ? Result::Stored : Result::Known;
      if (PQstatus(conn_) == CONNECTION_OK) return Result::Failed;  // the statement failed, not the link
    }
    return Result::Failed;
  }

  const char* Kind() const override { return "postgresql"; }

 private:
  PGconn* conn_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<AccountStore> OpenPostgresStore(const std::string& url, std::string& error) {
  auto store = std::make_unique<PostgresAccountStore>();
  if (!store->Open(url, error)) return nullptr;
  return store;
}

}  // namespace skyserver
