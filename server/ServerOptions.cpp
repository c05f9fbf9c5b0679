/*
 * Turns the command line into ServerOptions, writing over the defaults the struct already holds.
 * ParseServerOptions stops at the first bad argument with a message and false. Fields are assigned
 * before the value's verdict is looked at, so after a failure the caller must not use the options.
 */
#include "ServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace skyserver {
namespace {

// The whole text must be consumed: "80" passes, while "80x", " 80" and "+80" fail, as does a
// number too large for a long.
bool ParseInt(std::string_view text, long& out) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// strtod needs a terminated string, which a string_view does not promise, hence the copy.
bool ParseDouble(std::string_view text, double& out) {
  std::string copy(text);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size();
}

}  // namespace

std::string ServerUsage() {
  return "usage: skyway-server [options]\n"
         "  --address A      address to listen on (default 127.0.0.1)\n"
         "  --port P         port (default 48213; 0 picks a free one)\n"
         "  --rate R         requests per second allowed per client (default 200)\n"
         "  --burst B        requests a client may send at once (default 2000)\n"
         "  --max-body N     largest request body in bytes (default 4096)\n"
         "  --refuse-first N answer the first N world-time requests 503 (rehearses an outage)\n"
         "  --db FILE|URL    account storage: an SQLite file or postgresql://...\n"
         "  --help\n"
         "Stops cleanly on SIGINT or SIGTERM. One log line per request on stdout.\n";
}

bool ParseServerOptions(int argc, const char* const* argv, ServerOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      // Help takes no value, so it is handled before the check for one. Parsing goes on, and a bad
      // argument after it still fails.
      out.help = true;
      continue;
    }
    // Reached by a last word with nothing after it: "--port" alone needs a value, "foo" alone is
    // an unknown argument. An unknown word with a follower falls to the last branch instead.
    if (i + 1 >= argc) {
      error = (arg.rfind("--", 0) == 0 ? "option " + std::string(arg) + " needs a value"
                                       : "unknown argument " + std::string(arg));
      return false;
    }
    // The next word is the value whatever it looks like: "--db --help" sets db to "--help".
    std::string_view v = argv[++i];
    long n = 0;
    double d = 0;
    bool ok = true;
    if (arg == "--address") {
      ok = !v.empty();
      out.address = v;
    } else if (arg == "--port") {
      ok = ParseInt(v, n) && n >= 0 && n <= 65535;
      out.port = static_cast<int>(n);
    } else if (arg == "--rate") {
      ok = ParseDouble(v, d) && d > 0;
      out.ratePerSecond = d;
    } else if (arg == "--burst") {
      // With a burst below 1 a bucket could never hold the whole token that RateLimiter::Allow
      // takes, and every request would be refused.
      ok = ParseDouble(v, d) && d >= 1;
      out.burst = d;
    } else if (arg == "--max-body") {
      ok = ParseInt(v, n) && n >= 64 && n <= (1 << 20);
      out.maxBodyBytes = static_cast<size_t>(n);
    } else if (arg == "--refuse-first") {
      ok = ParseInt(v, n) && n >= 0 && n <= 1000000;
      out.refuseFirst = static_cast<int>(n);
    } else if (arg == "--db") {
      ok = !v.empty();
      out.db = v;
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
    if (!ok) {
      error = "bad value \"" + std::string(v) + "\" for option " + std::string(arg);
      return false;
    }
  }
  return true;
}

}  // namespace skyserver
