/*
 * Covers the time answer, the rate limiter and the option parser by direct calls, then the server
 * as a child process reached over HTTP. The direct tests pass in their own times and arguments, so
 * they need no waiting. The process tests start servers of their own and check port() first,
 * because 0 means no listening port was reported; after that they look at answers, log text and
 * exit status.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "RateLimiter.h"
#include "ServerOptions.h"
#include "WorldTime.h"
#include "server/ServerProcess.h"

namespace sky {
namespace {

using skyserver::MoscowTimeJson;

TEST(WorldTimeAnswer, MoscowIsThreeHoursAheadOfUtc) {
  struct Case {
    int64_t micros;
    const char* datetime;
  };
  // 1798059600 seconds is 21:00 UTC, so three hours more is midnight of the next day, and one
  // microsecond less still gives 23:59:59.999999. The last case crosses from 23:00 UTC into a leap
  // day.
  const Case cases[] = {
      {0, "1970-01-01T03:00:00.000000+03:00"},
      {1798078700902463, "2026-12-24T05:18:20.902463+03:00"},
      {1798061999000000, "2026-12-24T00:39:59.000000+03:00"},
      {1798059600000000, "2026-12-24T00:00:00.000000+03:00"},  // 21:00 UTC is already the next day
      {1798059599999999, "2026-12-23T23:59:59.999999+03:00"},
      {1709161200000000, "2024-02-29T02:00:00.000000+03:00"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = nlohmann::json::parse(MoscowTimeJson(c.micros));
    EXPECT_EQ(j["datetime"], c.datetime) << c.micros;
    // The Unix time is not shifted by the three hours; only the fraction is cut off.
    EXPECT_EQ(j["unixtime"], c.micros / 1000000);
    EXPECT_EQ(j["timezone"], "Europe/Moscow");
  }
}

TEST(RateLimiter, ABurstThenTheRefillRate) {
  skyserver::RateLimiter limiter(2.0, 3.0);
  auto t0 = skyserver::RateLimiter::Clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", t0));
  EXPECT_FALSE(limiter.Allow("a", t0));
  EXPECT_TRUE(limiter.Allow("b", t0)) << "each client has its own bucket";
  // At 2 tokens a second, 400 ms bring 0.8 of a token, too little; at 500 ms the whole token is
  // there, so the refused call must not cost the fraction already gained.
  EXPECT_FALSE(limiter.Allow("a", t0 + std::chrono::milliseconds(400)));
  EXPECT_TRUE(limiter.Allow("a", t0 + std::chrono::milliseconds(500)));
  EXPECT_FALSE(limiter.Allow("a", t0 + std::chrono::milliseconds(500)));
  // Never more than the burst, however long the client was away.
  auto later = t0 + std::chrono::hours(1);
  // An hour at that rate would bring about 7200 tokens, but the bucket holds 3.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", later));
  EXPECT_FALSE(limiter.Allow("a", later));
}

TEST(ServerOptions, ValuesAndRefusals) {
  skyserver::ServerOptions o;
  std::string error;
  const char* good[] = {"skyway-server", "--address", "0.0.0.0", "--port", "9000", "--rate", "5", "--burst", "10"};
  ASSERT_TRUE(skyserver::ParseServerOptions(9, good, o, error)) << error;
  EXPECT_EQ(o.address, "0.0.0.0");
  EXPECT_EQ(o.port, 9000);
  EXPECT_EQ(o.ratePerSecond, 5.0);
  const std::vector<std::vector<const char*>> bad = {
      {"skyway-server", "--port", "70000"}, {"skyway-server", "--port"}, {"skyway-server", "--rate", "0"},
      {"skyway-server", "--what", "1"},     {"skyway-server", "--max-body", "1"}};
  for (const auto& argv : bad) {
    skyserver::ServerOptions other;
    EXPECT_FALSE(skyserver::ParseServerOptions(static_cast<int>(argv.size()), argv.data(), other, error)) << argv[1];
  }
}

TEST(WorldTimeServer, AnswersTheDocumentedShapeAndLogsEachRequest) {
  test::ServerProcess server;
  ASSERT_GT(server.port(), 0) << server.Log();
  httplib::Client client(server.url());
  auto before = std::chrono::system_clock::now();
  auto r = client.Get("/api/timezone/Europe/Moscow");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
  nlohmann::json j = nlohmann::json::parse(r->body);
  ASSERT_TRUE(j["datetime"].is_string());
  std::string datetime = j["datetime"];
  // yyyy-mm-ddThh:mm:ss.uuuuuu+03:00
  const std::string shape = "dddd-dd-ddTdd:dd:dd.dddddd+03:00";
  // The loop indexes both strings by one counter, so unequal lengths have to end the test here.
  ASSERT_EQ(datetime.size(), shape.size()) << datetime;
  for (size_t i = 0; i < shape.size(); ++i) {
    // isdigit is undefined for most negative values, hence the cast from char.
    EXPECT_TRUE(shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(datetime[i])) != 0 : datetime[i] == shape[i])
        << datetime << " at " << i;
  }
  int64_t unixtime = j["unixtime"];
  int64_t now = std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count();
  EXPECT_LE(std::llabs(unixtime - now), 2);
  EXPECT_EQ(client.Get("/api/timezone/Europe/Paris")->status, 404);
  // The log line is written once the answer is out: give it a moment.
  std::string log;
  // Waits up to 2 seconds for the second request's line.
  for (int i = 0; i < 200 && log.find("Paris 404") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    log = server.Log();
  }
  EXPECT_NE(log.find("GET /api/timezone/Europe/Moscow 200"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /api/timezone/Europe/Paris 404"), std::string::npos) << log;
}

TEST(WorldTimeServer, AThousandRequestsFromEightClientsAllSucceed) {
  // No limits are given, so the server's defaults have to let all 1000 requests (8 times 125)
  // through.
  test::ServerProcess server;
  ASSERT_GT(server.port(), 0) << server.Log();
  std::atomic<int> ok{0}, failed{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 8; ++c) {
    clients.emplace_back([&] {
      httplib::Client client(server.url());
      client.set_read_timeout(10, 0);
      for (int i = 0; i < 125; ++i) {
        auto r = client.Get("/api/timezone/Europe/Moscow");
        // r is tested first, as a request without an answer has no status or body to read.
        bool good = r && r->status == 200 && r->body.find("\"datetime\"") != std::string::npos;
        (good ? ok : failed) += 1;
      }
    });
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(ok, 1000);
  EXPECT_EQ(failed, 0);
}

TEST(WorldTimeServer, RefusesAClientOverItsRateAndBoundsTheBody) {
  test::ServerProcess server({"--rate", "1", "--burst", "3", "--max-body", "128"});
  ASSERT_GT(server.port(), 0) << server.Log();
  httplib::Client client(server.url());
  std::vector<int> statuses;
  for (int i = 0; i < 5; ++i) statuses.push_back(client.Get("/api/timezone/Europe/Moscow")->status);
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429, 429}));
  // At 1 token a second this wait earns one more request, so the large post meets the body limit
  // and not a 429.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  auto big = client.Post("/api/timezone/Europe/Moscow", std::string(4096, 'x'), "text/plain");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
}

TEST(WorldTimeServer, StopsCleanlyOnSigintAndSigterm) {
  for (int sig : {SIGINT, SIGTERM}) {
    test::ServerProcess server;
    ASSERT_GT(server.port(), 0) << server.Log();
    // 0 is an ordinary exit; a death by the signal itself would give 128 plus its number, 130 for
    // SIGINT or 143 for SIGTERM.
    EXPECT_EQ(server.Signal(sig), 0);
    EXPECT_NE(server.Log().find("skyway-server stopped"), std::string::npos) << server.Log();
  }
}

}  // namespace
}  // namespace sky
