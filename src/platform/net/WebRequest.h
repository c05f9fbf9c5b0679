#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sky {

// A web request (GET or form POST) as the game sees it: made on the main
// thread, sent by a background worker, and seen as done only on the main
// thread, at the next frame after its answer came back (the running engine's
// dispatcher object delivers finished requests once a frame). A frame never
// waits for the network. Game code polls isDone(), typically from a timed
// routine, holding the request and waiting on a named WaitUntil whose
// condition captures a plain pointer to it.
class WebRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError };
  using Fields = std::vector<std::pair<std::string, std::string>>;

  // `url` is "http[s]://host[:port]/path[?query]".
  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> PostForm(std::string url, Fields fields);

  bool isDone() const { return result_ != Result::InProgress; }
  Result result() const { return result_; }
  int responseCode() const { return status_; }
  const std::string& text() const { return body_; }
  const std::string& error() const { return error_; }
  const std::string& url() const { return url_; }

  // Makes the answers that came back visible; main thread only. Returns how
  // many requests became done.
  static int DeliverFinished();
  // Headless runs replay exactly: each frame's delivery first waits for the
  // requests in flight, so an answer is seen in the frame after its request
  // (a dead service costs at most the client's time-outs). Off in the window.
  static void SetWaitForAnswers(bool on);
  static bool waitsForAnswers();
  // Requests made since the start of the process (tests, diagnostics).
  static int Made();
  // Blocks until every request made so far has its answer (tests only).
  static void WaitForWorker();

  // Splits "scheme://host:port/path" into "scheme://host:port" and "/path";
  // false when the address is not one the client can send to.
  static bool SplitUrl(const std::string& url, std::string& origin, std::string& path);

 private:
  friend class WebWorker;
  WebRequest(std::string method, std::string url, Fields fields)
      : method_(std::move(method)), url_(std::move(url)), fields_(std::move(fields)) {}

  std::string method_;
  std::string url_;
  Fields fields_;
  Result result_ = Result::InProgress;
  int status_ = 0;
  std::string body_;
  std::string error_;
};

}  // namespace sky
