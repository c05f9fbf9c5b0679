/*
 * Creates requests, hands them to the worker thread and later copies the worker's answers into
 * them. Get and PostForm first make sure the dispatcher exists, since its frame call runs
 * DeliverFinished, the step that makes a request done.
 */
#include "platform/net/WebRequest.h"

#include "platform/net/WebDispatcher.h"
#include "platform/net/WebWorker.h"

namespace sky {
namespace {

bool g_waitForAnswers = false;

}  // namespace

void WebRequest::SetWaitForAnswers(bool on) { g_waitForAnswers = on; }

bool WebRequest::waitsForAnswers() { return g_waitForAnswers; }

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  WebDispatcher::Ensure();
  std::shared_ptr<WebRequest> r(new WebRequest("GET", std::move(url), {}));
  WebWorker::Instance().Enqueue(r);
  return r;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, Fields fields) {
  WebDispatcher::Ensure();
  std::shared_ptr<WebRequest> r(new WebRequest("POST", std::move(url), std::move(fields)));
  WebWorker::Instance().Enqueue(r);
  return r;
}

int WebRequest::DeliverFinished() {
  if (g_waitForAnswers) WebWorker::Instance().WaitIdle();
  std::vector<WebWorker::Answer> answers = WebWorker::Instance().TakeFinished();
  for (WebWorker::Answer& a : answers) {
    // The answer shares ownership of its request, so this reference is valid even if the game has
    // dropped its own.
    WebRequest& r = *a.request;
    r.status_ = a.status;
    r.body_ = std::move(a.body);
    r.error_ = std::move(a.error);
    // The result is what isDone() tests, so it is set once the other fields are filled.
    r.result_ = a.result;
  }
  return static_cast<int>(answers.size());
}

int WebRequest::Made() { return WebWorker::Instance().made(); }

void WebRequest::WaitForWorker() { WebWorker::Instance().WaitIdle(); }

bool WebRequest::SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return false;
  std::string scheme = url.substr(0, schemeEnd);
  if (scheme != "http" && scheme != "https") return false;
  size_t hostStart = schemeEnd + 3;
  size_t pathStart = url.find('/', hostStart);
  origin = url.substr(0, pathStart);
  path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  if (origin.size() <= hostStart) return false;
  // Spaces and control characters would break up the HTTP request line.
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  return true;
}

}  // namespace sky
