/*
 * Gives a link to the installed handler if there is one; otherwise searches PATH for the system's
 * opener, starts it as a child process and leaves a detached thread to wait for it.
 */
#include "platform/services/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/log/Log.h"

// Declared by hand because POSIX leaves this declaration to the program; it passes our environment
// to the child.
extern char** environ;

namespace sky {
namespace {

LinkOpener::Handler& InstalledHandler() {
  static LinkOpener::Handler handler;
  return handler;
}

#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

}  // namespace

void LinkOpener::SetHandler(Handler handler) { InstalledHandler() = std::move(handler); }

std::string LinkOpener::FindOpener() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // For "/usr/bin:/bin" (13 characters) the folders start at 0 and 9; start then becomes 14 and
  // the loop ends.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    // An empty PATH entry traditionally means the current directory; it is skipped here.
    if (!folder.empty()) {
      std::string candidate = folder + "/" + kOpener;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

bool LinkOpener::OpenURL(std::string_view url) {
  // The copy provides the terminated, writable buffer that argv needs.
  std::string address(url);
  if (const Handler& handler = InstalledHandler()) {
    handler(address);
    return true;
  }
  std::string opener = FindOpener();
  if (opener.empty()) {
    Log::Format("no program to open links (%s not found): %s", kOpener, address.c_str());
    return false;
  }
  char* argv[] = {opener.data(), address.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawn returns the error number itself. Zero means only that the child was started, not
  // that a page opened.
  if (rc != 0) {
    Log::Warning("cannot start %s for %s (error %d)", opener.c_str(), address.c_str(), rc);
    return false;
  }
  // The opener hands the address to the browser and ends; reap it off the main thread so it
  // leaves no zombie behind and no frame waits for it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace sky
