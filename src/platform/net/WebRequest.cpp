#include "platform/net/WebRequest.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <httplib.h>

#include "platform/engine/Log.h"

namespace sky {

// Sends the queued requests one after another on its own thread; joined at process exit.
class WebWorker {
 public:
  static WebWorker& Shared() {
    static WebWorker worker;
    return worker;
  }

  void Enqueue(std::shared_ptr<WebRequest> request) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(request));
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

  ~WebWorker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    while (true) {
      std::shared_ptr<WebRequest> next;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
          for (auto& r : queue_) r->Finish(WebRequest::Result::ConnectionError, 0, {}, "the application is closing");
          queue_.clear();
          return;
        }
        next = std::move(queue_.front());
        queue_.pop_front();
      }
      next->Perform();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<WebRequest>> queue_;
  std::thread thread_;
  bool stopping_ = false;
};

namespace {

struct Address {
  std::string origin;  // "http://host:port"
  std::string target;  // "/path?query"
};

std::optional<Address> Split(const std::string& url) {
  constexpr std::string_view kScheme = "http://";
  if (url.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
  size_t slash = url.find('/', kScheme.size());
  Address a;
  a.origin = url.substr(0, slash);
  a.target = slash == std::string::npos ? "/" : url.substr(slash);
  if (a.origin.size() == kScheme.size()) return std::nullopt;  // no host
  return a;
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url, std::string body)
    : method_(std::move(method)), url_(std::move(url)), body_(std::move(body)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  auto request = std::make_shared<WebRequest>("GET", std::move(url), std::string());
  WebWorker::Shared().Enqueue(request);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, Form form) {
  auto request = std::make_shared<WebRequest>("POST", std::move(url), EncodeForm(form));
  WebWorker::Shared().Enqueue(request);
  return request;
}

std::string WebRequest::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string WebRequest::EncodeForm(const Form& form) {
  std::string body;
  for (const auto& [name, value] : form) {
    if (!body.empty()) body.push_back('&');
    body += Escape(name);
    body.push_back('=');
    body += Escape(value);
  }
  return body;
}

void WebRequest::Perform() {
  std::optional<Address> address = Split(url_);
  if (!address) {
    Finish(Result::ConnectionError, 0, {}, "not an http address: " + url_);
    return;
  }
  httplib::Client client(address->origin);
  client.set_connection_timeout(kConnectTimeoutSeconds, 0);
  client.set_read_timeout(kReadTimeoutSeconds, 0);
  client.set_write_timeout(kReadTimeoutSeconds, 0);
  httplib::Result answer = method_ == "POST"
                               ? client.Post(address->target.c_str(), body_, "application/x-www-form-urlencoded")
                               : client.Get(address->target.c_str());
  if (!answer) {
    Finish(Result::ConnectionError, 0, {}, url_ + ": " + httplib::to_string(answer.error()));
    return;
  }
  int code = answer->status;
  bool ok = code >= 200 && code < 300;
  Finish(ok ? Result::Success : Result::ProtocolError, code, answer->body,
         ok ? std::string() : url_ + ": HTTP " + std::to_string(code));
}

void WebRequest::Finish(Result result, int code, std::string text, std::string error) {
  result_ = result;
  responseCode_ = code;
  text_ = std::move(text);
  error_ = std::move(error);
  done_.store(true, std::memory_order_release);
}

}  // namespace sky
