/*
 * Runs a single thread that takes requests from a queue, sends them one at a time and stores the
 * answers for the main thread. One mutex guards the queue, the answers and the two flags; it is
 * released while a request is on the network, so callers can go on queueing.
 */
#include "platform/net/WebWorker.h"

#include <httplib.h>

namespace sky {
namespace {

// Short enough that a dead service costs the worker little, long enough for
// a loaded machine.
constexpr int kConnectSeconds = 2;
constexpr int kReadSeconds = 5;
constexpr size_t kMaxAnswerBytes = 1 << 20;

}  // namespace

WebWorker& WebWorker::Instance() {
  static WebWorker worker;
  return worker;
}

// The thread member is declared last, so the mutex, conditions and queue exist before Loop starts
// using them.
WebWorker::WebWorker() : thread_([this] { Loop(); }) {}

// A request being sent is finished first, since join waits for it; those still queued are dropped.
WebWorker::~WebWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void WebWorker::Enqueue(std::shared_ptr<WebRequest> request) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(request));
    ++made_;
  }
  wake_.notify_one();
}

std::vector<WebWorker::Answer> WebWorker::TakeFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Answer> out;
  out.swap(finished_);
  return out;
}

void WebWorker::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void WebWorker::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<WebRequest> request = std::move(queue_.front());
    queue_.pop_front();
    // Set before the lock is released: the queue may now be empty, and WaitIdle would otherwise
    // return with this request still in flight.
    busy_ = true;
    lock.unlock();
    Answer answer = Send(request);
    lock.lock();
    finished_.push_back(std::move(answer));
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

WebWorker::Answer WebWorker::Send(const std::shared_ptr<WebRequest>& request) {
  // Starts as a connection error, so the early returns below only have to add a message.
  Answer a{request, WebRequest::Result::ConnectionError, 0, {}, {}};
  std::string origin, path;
  if (!WebRequest::SplitUrl(request->url_, origin, path)) {
    a.error = "not an address the client can reach: " + request->url_;
    return a;
  }
  httplib::Client client(origin);
  client.set_connection_timeout(kConnectSeconds, 0);
  client.set_read_timeout(kReadSeconds, 0);
  client.set_write_timeout(kReadSeconds, 0);
  httplib::Result r = request->method_ == "POST"
                          ? client.Post(path.c_str(), httplib::Params(request->fields_.begin(), request->fields_.end()))
                          : client.Get(path.c_str());
  if (!r) {
    a.error = httplib::to_string(r.error());
    return a;
  }
  a.status = r->status;
  // Keeps at most the first 1048576 bytes (1 << 20) of the body.
  a.body = r->body.size() > kMaxAnswerBytes ? r->body.substr(0, kMaxAnswerBytes) : r->body;
  if (r->status >= 200 && r->status < 300) {
    a.result = WebRequest::Result::Success;
  } else {
    a.result = WebRequest::Result::ProtocolError;
    a.error = "HTTP " + std::to_string(r->status);
  }
  return a;
}

}  // namespace sky
