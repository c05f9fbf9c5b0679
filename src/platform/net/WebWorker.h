#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/WebRequest.h"

namespace sky {

// The background thread that sends web requests one after another. Answers
// are kept aside until the main thread takes them (WebRequest::DeliverFinished),
// so a request's visible fields only change on the main thread.
class WebWorker {
 public:
  struct Answer {
    std::shared_ptr<WebRequest> request;
    WebRequest::Result result;
    int status;
    std::string body;
    std::string error;
  };

  static WebWorker& Instance();
  ~WebWorker();

  void Enqueue(std::shared_ptr<WebRequest> request);
  std::vector<Answer> TakeFinished();
  void WaitIdle();
  int made() const { return made_; }

 private:
  WebWorker();
  void Loop();
  static Answer Send(const std::shared_ptr<WebRequest>& request);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::shared_ptr<WebRequest>> queue_;
  std::vector<Answer> finished_;
  bool busy_ = false;
  bool stopping_ = false;
  std::atomic<int> made_{0};
  std::thread thread_;
};

}  // namespace sky
