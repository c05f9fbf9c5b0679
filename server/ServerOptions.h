#pragma once

#include <string>

namespace skyserver {

// What the skyway-server command line asks for.
struct ServerOptions {
  std::string address = "127.0.0.1";
  int port = 48213;          // 0 picks a free port (printed at start)
  double ratePerSecond = 200;  // per client address
  double burst = 2000;         // requests a client may send at once
  size_t maxBodyBytes = 4096;
  int refuseFirst = 0;         // world-time requests answered 503 first (outage rehearsal)
  std::string db;            // account storage (empty: a file beside the server)
  bool help = false;
};

bool ParseServerOptions(int argc, const char* const* argv, ServerOptions& out, std::string& error);
std::string ServerUsage();

}  // namespace skyserver
