#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/net/WebRequest.h"

namespace sky::test {

// A world-time service inside the test: answers the world-time path with the
// body it is given (or a failure status), on a free loopback port.
class FakeTimeServer {
 public:
  FakeTimeServer() {
    server_.Get("/api/timezone/Europe/Moscow", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      std::lock_guard<std::mutex> lock(mutex_);
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the join would wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeTimeServer() {
    server_.stop();
    thread_.join();
  }
  void Answer(std::string body, int status = 200) {
    std::lock_guard<std::mutex> lock(mutex_);
    body_ = std::move(body);
    status_ = status;
  }
  // An answer whose date is `date` ("2026-12-24").
  void AnswerDate(const std::string& date) {
    Answer("{\"datetime\":\"" + date + "T10:11:12.345678+03:00\",\"unixtime\":1}");
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int requests() const { return requests_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::string body_ = "{}";
  int status_ = 200;
  int port_ = 0;
  std::atomic<int> requests_{0};
};

// An address where nothing listens: a port of a listener that was closed again.
inline std::string DeadUrl() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

constexpr float kFrame = 1.0f / 60.0f;

// Runs frames for `seconds`; before each frame the web worker is let finish,
// so a request's answer is seen in the frame after it was made.
inline void RunSeconds(Engine& engine, double seconds) {
  for (long i = 0, n = std::lround(seconds / kFrame); i < n; ++i) {
    WebRequest::WaitForWorker();
    engine.RunFrame(kFrame);
  }
}

}  // namespace sky::test
