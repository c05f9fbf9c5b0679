/*
 * Tests the address rule by direct calls, then the running server with SQLite and with PostgreSQL
 * behind it. SetUp prepares one storage, Start launches the server on it, Register posts
 * addresses, and the Storage functions count rows around the server, so that answers can be held
 * against what was really stored. Start depends on the arguments SetUp put into storage_. Where no
 * PostgreSQL cluster comes up, those runs are skipped.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "EmailRule.h"
#include "server/PgCluster.h"
#include "server/ServerProcess.h"

namespace sky {
namespace {

constexpr const char* kPath = "/quorvane/base/zentrauser.php";

TEST(EmailRule, TheGamesPatternOnTheServer) {
  struct Case {
    std::string text;
    bool ok;
  };
  // Lengths count bytes: 250 letters plus the 5 of "@x.io" make 255, one too many, while 240 make
  // 245. The explicit length 9 keeps the text after the embedded NUL.
  const Case cases[] = {
      {"neo.run-er@sky.neon.com", true},
      {"a_b@x.io", true},
      {"user@[10.0.0.1]", true},
      {"пользователь@example.com", true},  // word characters of any script
      {"δοκιμή@παράδειγμα.com", true},
      {"no-at-sign.example.com", false},
      {"user@example.abcde", false},  // five letters at the end
      {"user@пример.рф", false},      // the final part is Latin letters or digits
      {"o'brien@example.com", false},
      {"x@example.com\n", false},  // "$" is the end of the text here
      {"\"; DROP TABLE accounts; --@x.com", false},
      {std::string("a\0b@x.com", 9), false},
      {"caf\xC3@x.com", false},       // invalid UTF-8
      {"\xFF\xFE@x.com", false},
      {std::string(250, 'a') + "@x.io", false},  // longer than 254 bytes
      {std::string(240, 'a') + "@x.io", true},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(skyserver::IsValidEmail(c.text), c.ok) << c.text;
}

// The rows a storage holds, read by the test on its own connection.
struct Storage {
  std::string name;
  std::vector<std::string> serverArgs;
  // A failed query gives -1, so it cannot pass for an empty table.
  std::function<long()> count;
  std::function<bool(const std::string&)> has;
};

Storage SqliteStorage(const std::string& file) {
  auto query = [file](const char* sql, const std::string* arg) {
    sqlite3* db = nullptr;
    // Read-only opening does not create a missing file: the query then fails and n stays -1.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    long n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
      if (arg) sqlite3_bind_text(st, 1, arg->data(), static_cast<int>(arg->size()), SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
    }
    // The statement has to go first, because sqlite3_close refuses to close a connection with one
    // still open; finalizing null does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
  };
  return {"sqlite", {"--db", file}, [query] { return query("SELECT count(*) FROM accounts", nullptr); },
          [query](const std::string& e) { return query("SELECT count(*) FROM accounts WHERE email = ?1", &e) == 1; }};
}

Storage PostgresStorage(const std::string& url) {
  auto query = [url](const char* sql, const std::string* arg) {
    PGconn* c = PQconnectdb(url.c_str());
    long n = -1;
    if (PQstatus(c) == CONNECTION_OK) {
      const char* values[1] = {arg ? arg->c_str() : nullptr};
      // Parameters go as text ending at the first NUL, so this lookup suits only addresses without
      // one.
      PGresult* r = PQexecParams(c, sql, arg ? 1 : 0, nullptr, values, nullptr, nullptr, 0);
      if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) n = std::atol(PQgetvalue(r, 0, 0));
      PQclear(r);
    }
    PQfinish(c);
    return n;
  };
  return {"postgresql", {"--db", url}, [query] { return query("SELECT count(*) FROM accounts", nullptr); },
          [query](const std::string& e) { return query("SELECT count(*) FROM accounts WHERE email = $1", &e) == 1; }};
}

std::string Register(httplib::Client& client, const std::string& email, int* status = nullptr) {
  httplib::Params form{{"email", email}};
  // The address travels twice, percent-encoded in the query and again in the form body, so quotes
  // and NUL bytes survive the trip.
  auto r = client.Post((std::string(kPath) + "?op=reg&email=" + httplib::detail::encode_query_param(email)).c_str(), form);
  // -1 marks a request with no HTTP answer, which keeps a crashed server from counting as a
  // refusal where a status of at least 400 is expected.
  if (status) *status = r ? r->status : -1;
  return r ? r->body : "<no answer>";
}

class AccountEndpoint : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "postgresql") {
      cluster_ = std::make_unique<test::PgCluster>();
      if (!cluster_->available()) GTEST_SKIP() << "PostgreSQL: " << cluster_->why();
      storage_ = PostgresStorage(cluster_->url());
    } else {
      char pattern[] = "/tmp/skyway-accounts-XXXXXX";
      folder_ = mkdtemp(pattern);
      storage_ = SqliteStorage(folder_ + "/accounts.db");
    }
  }
  void TearDown() override {
    // The server has to be dead before its database folder is deleted, and before the cluster
    // member is destroyed.
    server_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  test::ServerProcess& Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = storage_.serverArgs;
    args.insert(args.end(), extra.begin(), extra.end());
    server_ = std::make_unique<test::ServerProcess>(args);
    EXPECT_GT(server_->port(), 0) << server_->Log();
    return *server_;
  }

  std::unique_ptr<test::PgCluster> cluster_;
  std::string folder_;
  Storage storage_;
  std::unique_ptr<test::ServerProcess> server_;
};

TEST_P(AccountEndpoint, RegistrationStoresTheAddressOnceAndAnswersIsok) {
  httplib::Client client(Start().url());
  EXPECT_EQ(Register(client, "neo.run-er@sky.neon.com"), "isok");
  EXPECT_EQ(Register(client, "neo.run-er@sky.neon.com"), "isok") << "an address already known";
  EXPECT_EQ(Register(client, "пилот@example.com"), "isok");
  // Three accepted posts but two different addresses: the repeat answers isok without adding a
  // row.
  EXPECT_EQ(storage_.count(), 2);
  EXPECT_TRUE(storage_.has("пилот@example.com"));
  auto query = client.Get((std::string(kPath) + "?op=email").c_str());
  ASSERT_TRUE(query);
  EXPECT_EQ(query->status, 200);
  EXPECT_FALSE(query->body.empty());
  EXPECT_LT(query->body.size(), 200u);
  EXPECT_NE(client.Post((std::string(kPath) + "?op=drop").c_str(), httplib::Params{{"email", "a@b.cc"}})->body,
            "isok");
}

TEST_P(AccountEndpoint, BadAndHostileAddressesAreRefusedWithoutHarm) {
  // The limit leaves room for the address of 10000 letters, so its refusal does not come from the
  // body size.
  httplib::Client client(Start({"--max-body", "65536"}).url());
  // One good row has to exist first, or a DELETE or DROP that got through would leave nothing to
  // notice.
  ASSERT_EQ(Register(client, "first@example.com"), "isok");
  const std::string hostile[] = {
      "no-at-sign",
      "user@example.abcde",
      "o'brien@example.com",
      "x'); DELETE FROM accounts; --@a.com",
      "\"; DROP TABLE accounts; --@x.com",
      "a@b.com' OR '1'='1",
      std::string("nul\0byte@x.com", 14),
      std::string(10000, 'a') + "@example.com",
      "caf\xC3@x.com",
      "\xFF\xFE@x.com",
      "x@example.com\n",
      "",
  };
  for (const std::string& email : hostile) {
    int status = 0;
    std::string answer = Register(client, email, &status);
    EXPECT_NE(answer, "isok") << email.substr(0, 40);
    EXPECT_GE(status, 400) << email.substr(0, 40);
  }
  EXPECT_EQ(storage_.count(), 1) << "nothing stored, nothing removed";
  EXPECT_TRUE(storage_.has("first@example.com"));
  EXPECT_EQ(Register(client, "after@example.com"), "isok") << "the table still takes rows";
}

TEST_P(AccountEndpoint, ATooLongBodyIsRefused) {
  httplib::Client client(Start({"--max-body", "512"}).url());
  // The address is valid and 2000 bytes of padding exceed the limit of 512, so size alone is the
  // ground for refusal.
  httplib::Params form{{"email", "long@example.com"}, {"padding", std::string(2000, 'p')}};
  auto r = client.Post((std::string(kPath) + "?op=reg").c_str(), form);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 413);
  EXPECT_NE(r->body, "isok");
  EXPECT_EQ(storage_.count(), 0);
}

TEST_P(AccountEndpoint, AClientOverItsRateIsRefused) {
  httplib::Client client(Start({"--rate", "1", "--burst", "4"}).url());
  std::vector<std::string> answers;
  // The burst of 4 passes and the next token takes a second, so the six posts have to be over
  // within that time.
  for (int i = 0; i < 6; ++i) answers.push_back(Register(client, "r" + std::to_string(i) + "@example.com"));
  EXPECT_EQ(answers, (std::vector<std::string>{"isok", "isok", "isok", "isok", "too many requests", "too many requests"}));
  EXPECT_EQ(storage_.count(), 4);
}

TEST_P(AccountEndpoint, TenThousandRegistrationsFromEightClientsSurviveAKill) {
  // All eight clients share the loopback address, so the limits are raised out of the way of 10000
  // posts.
  test::ServerProcess& server = Start({"--rate", "1000000", "--burst", "1000000"});
  std::atomic<int> ok{0}, failed{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 8; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client(server.url());
      client.set_read_timeout(20, 0);
      for (int i = 0; i < 1250; ++i) {
        const std::string email = "load" + std::to_string(c) + "." + std::to_string(i) + "@example.com";
        (Register(client, email) == "isok" ? ok : failed) += 1;
      }
    });
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(ok, 10000);
  EXPECT_EQ(failed, 0);
  // SIGKILL is 9, so 137 is expected. The server gets no chance to save on the way out: rows have
  // to be stored by the time it answers.
  EXPECT_EQ(server.Signal(SIGKILL), 128 + SIGKILL);
  EXPECT_EQ(storage_.count(), 10000) << "every answered row is there after the kill";
  EXPECT_TRUE(storage_.has("load7.1249@example.com"));
}

INSTANTIATE_TEST_SUITE_P(Storage, AccountEndpoint, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace sky
