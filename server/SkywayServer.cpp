/*
 * Joins the options, rate limiter, request log and routes to one httplib server. Bind must succeed
 * before Run, which blocks in the accept loop until another thread calls Stop. The handlers set in
 * Bind capture this object, so it must outlive the serving.
 */
#include "SkywayServer.h"

#include <httplib.h>

#include <chrono>
#include <thread>
#include <ctime>

#include "Routes.h"

namespace skyserver {
namespace {

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  // gmtime_r fills the local tm, where gmtime would use a buffer shared between threads.
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

}  // namespace

SkywayServer::SkywayServer(const ServerOptions& options, std::ostream& log)
    : options_(options), log_(log), limiter_(options.ratePerSecond, options.burst),
      server_(std::make_unique<httplib::Server>()) {}

SkywayServer::~SkywayServer() = default;

bool SkywayServer::Bind(std::string& error) {
  httplib::Server& s = *server_;
  s.set_payload_max_length(options_.maxBodyBytes);
  s.set_read_timeout(5, 0);
  s.set_write_timeout(5, 0);
  s.set_keep_alive_max_count(100);
  // Runs before routing: Unhandled lets the request go on to its route, Handled ends it here with
  // the 429.
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (limiter_.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 429;
    res.set_header("Retry-After", "1");
    res.set_content("too many requests", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) { LogRequest(req, res); });
  for (const RouteRegistration& registration : AllRoutes()) {
    if (!registration(s, options_)) {
      error = "an endpoint could not be set up";
      return false;
    }
  }
  // Binding comes after the registrations, so no port is taken when one of them fails. For port 0
  // the system chooses, and the number is kept in port_.
  if (options_.port == 0) {
    port_ = s.bind_to_any_port(options_.address);
    if (port_ <= 0) {
      error = "cannot listen on " + options_.address;
      return false;
    }
  } else {
    if (!s.bind_to_port(options_.address, options_.port)) {
      error = "cannot listen on " + options_.address + ":" + std::to_string(options_.port);
      return false;
    }
    port_ = options_.port;
  }
  return true;
}

void SkywayServer::Run() {
  server_->listen_after_bind();
  // Lets a Stop that comes after the loop has ended, or after it failed to start, leave its wait.
  finished_ = true;
}

void SkywayServer::Stop() {
  // A stop asked for before the accept loop runs would be lost: wait for it.
  while (!server_->is_running() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server_->stop();
}

void SkywayServer::LogRequest(const httplib::Request& req, const httplib::Response& res) {
  // A path of 250 bytes is logged as its first 200 and "...". Control characters become "?", so a
  // decoded line break cannot split the entry.
  std::string path = req.path.size() > 200 ? req.path.substr(0, 200) + "..." : req.path;
  for (char& c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  // Worker threads log in parallel; the lock keeps their lines from mixing.
  std::lock_guard<std::mutex> lock(logMutex_);
  log_ << UtcStamp() << " " << req.remote_addr << " " << req.method << " " << path << " " << res.status << "\n";
  log_.flush();
}

}  // namespace skyserver
