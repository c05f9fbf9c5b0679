#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sky {

// A plain web request (GET, or POST of a form) sent off the main thread. The caller keeps
// the handle and reads the answer on its own thread once isDone() is true, typically from a
// timed routine that waits `WaitUntil{[r] { return r->isDone(); }}`; nothing is ever called
// back on another thread, and no frame waits for the network.
//
// Only "http://host[:port]/path?query" addresses are sent; anything else completes at once
// as a connection error naming the address. A request that gets no answer within the
// time-outs completes as a connection error too.
class WebRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError };
  using Form = std::vector<std::pair<std::string, std::string>>;

  static constexpr int kConnectTimeoutSeconds = 3;
  static constexpr int kReadTimeoutSeconds = 5;

  static std::shared_ptr<WebRequest> Get(std::string url);
  // The form goes in the body as application/x-www-form-urlencoded.
  static std::shared_ptr<WebRequest> Post(std::string url, Form form);

  // Percent-encodes every byte but the unreserved A-Z a-z 0-9 - _ . ~ (upper-case hex), so
  // that any text is one query or form value, whatever '&', '#', '=' or '+' it holds.
  static std::string Escape(std::string_view text);
  // "a=1&b=2" with both sides escaped.
  static std::string EncodeForm(const Form& form);

  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // The fields below are valid once isDone().
  Result result() const { return result_; }
  bool succeeded() const { return isDone() && result_ == Result::Success; }
  int responseCode() const { return responseCode_; }
  const std::string& text() const { return text_; }
  const std::string& error() const { return error_; }
  const std::string& url() const { return url_; }

  WebRequest(std::string method, std::string url, std::string body);

 private:
  friend class WebWorker;
  void Perform();
  void Finish(Result result, int code, std::string text, std::string error);

  std::string method_;
  std::string url_;
  std::string body_;
  Result result_ = Result::InProgress;
  int responseCode_ = 0;
  std::string text_;
  std::string error_;
  std::atomic<bool> done_{false};
};

}  // namespace sky
