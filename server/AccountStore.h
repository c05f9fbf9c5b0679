#pragma once

#include <memory>
#include <string>

namespace skyserver {

// Where registered addresses are kept. Implementations are safe to call from
// the server's worker threads and use parameterised statements only.
class AccountStore {
 public:
  enum class Result { Stored, Known, Failed };
  virtual ~AccountStore() = default;
  virtual Result Add(const std::string& email) = 0;
  virtual const char* Kind() const = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL, anything else is an
// SQLite file. Null (with `error` set) when the storage cannot be opened.
std::unique_ptr<AccountStore> OpenAccountStore(const std::string& where, std::string& error);

std::unique_ptr<AccountStore> OpenSqliteStore(const std::string& path, std::string& error);
std::unique_ptr<AccountStore> OpenPostgresStore(const std::string& url, std::string& error);

// The default SQLite file: "skyway-accounts.db" beside the server's executable.
std::string DefaultAccountFile();

}  // namespace skyserver
