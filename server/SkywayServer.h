#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "RateLimiter.h"
#include "ServerOptions.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace skyserver {

// The HTTP server: the routes of every registration, a per-client rate limit
// and bounded requests in front of them, and one log line per request.
class SkywayServer {
 public:
  SkywayServer(const ServerOptions& options, std::ostream& log);
  ~SkywayServer();

  // Registers the routes and binds; false with a message in `error`.
  bool Bind(std::string& error);
  int port() const { return port_; }
  // Serves until Stop; returns when the server has stopped.
  void Run();
  void Stop();

 private:
  void LogRequest(const httplib::Request& req, const httplib::Response& res);

  ServerOptions options_;
  std::ostream& log_;
  std::mutex logMutex_;
  RateLimiter limiter_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::atomic<bool> finished_{false};
};

}  // namespace skyserver
