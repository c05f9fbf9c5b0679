/*
 * Checks how a web address is handed to the desktop's opener program, or to an installed handler
 * instead. For the real route the tests point PATH at a temporary folder, which holds either a
 * fake xdg-open that records its arguments or nothing at all. The opener runs as a separate
 * process, so its record is polled for.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/services/LinkOpener.h"

namespace sky {
namespace {

// A PATH holding only a folder of our own, put back afterwards.
class ScopedPath {
 public:
  ScopedPath() {
    char pattern[] = "/tmp/skyway-opener-XXXXXX";
    folder_ = mkdtemp(pattern);
    const char* old = getenv("PATH");
    if (old) old_ = old;
    setenv("PATH", folder_.c_str(), 1);
  }
  ~ScopedPath() {
    // PATH comes back first because the next line needs it to find rm.
    if (old_) setenv("PATH", old_->c_str(), 1);
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::optional<std::string> old_;
};

// Waits up to 500 x 10 ms, about five seconds, for the marker the script writes last, so a
// half-written file is not taken for the result. Returns an empty string on timeout.
std::string ReadWhenThere(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    if (in && s.str().find("END") != std::string::npos) return s.str();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

TEST(LinkOpener, TheAddressReachesTheOpenerAsOneArgumentAndNoShellReadsIt) {
  // An empty handler makes OpenURL take the real route.
  LinkOpener::SetHandler({});
  ScopedPath path;
  const std::string record = path.folder() + "/args.txt";
  const std::string opener = path.folder() + "/xdg-open";
  {
    // The inner scope closes the file, so the script is fully written before it is run.
    std::ofstream script(opener);
    // Writes how many arguments it got and each one on its own line.
    script << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo END; } > '" << record
           << "'\n";
  }
  chmod(opener.c_str(), 0755);
  // The spaces, quotes, semicolon and substitutions would split the address or create the "pwned"
  // file if a shell parsed it.
  const std::string url = "https://example.com/app?id=1&x=$(touch " + path.folder() + "/pwned); echo 'hi' `id`";
  EXPECT_EQ(LinkOpener::FindOpener(), opener);
  EXPECT_TRUE(LinkOpener::OpenURL(url));
  std::string got = ReadWhenThere(record);
  // One argument, the address unchanged, then the marker.
  EXPECT_EQ(got, "1\n" + url + "\nEND\n");
  EXPECT_NE(access((path.folder() + "/pwned").c_str(), F_OK), 0) << "a shell ran the address";
}

TEST(LinkOpener, WithNoOpenerItLogsAndDoesNothing) {
  LinkOpener::SetHandler({});
  ScopedPath path;  // an empty folder: no opener anywhere
  EXPECT_EQ(LinkOpener::FindOpener(), "");
  Log::StartCapture();
  EXPECT_FALSE(LinkOpener::OpenURL("https://example.com/store"));
  std::string log = Log::StopCapture();
  EXPECT_NE(log.find("https://example.com/store"), std::string::npos) << log;
}

TEST(LinkOpener, AnInstalledHandlerTakesEveryAddress) {
  std::string seen;
  LinkOpener::SetHandler([&seen](const std::string& url) { seen = url; });
  EXPECT_TRUE(LinkOpener::OpenURL("https://example.com/a b"));
  EXPECT_EQ(seen, "https://example.com/a b");
  // The handler refers to the local string, so it must be removed before that goes out of scope.
  LinkOpener::SetHandler({});
}

}  // namespace
}  // namespace sky
