/*
 * Serves the Moscow time over HTTP, after refusing as many requests as refuseFirst says.
 */
#include <httplib.h>

#include <atomic>
#include <memory>

#include "Routes.h"
#include "ServerOptions.h"
#include "WorldTime.h"

namespace skyserver {

bool RegisterWorldTimeRoutes(httplib::Server& server, const ServerOptions& options) {
  auto refusalsLeft = std::make_shared<std::atomic<int>>(options.refuseFirst);
  server.Get("/api/timezone/Europe/Moscow", [refusalsLeft](const httplib::Request&, httplib::Response& res) {
    // fetch_sub returns the old value, so a count of 2 refuses exactly two requests even when they
    // overlap; the load stops the countdown once it is spent.
    if (refusalsLeft->load() > 0 && refusalsLeft->fetch_sub(1) > 0) {
      res.status = 503;
      res.set_content("world time unavailable", "text/plain");
      return;
    }
    res.set_content(MoscowTimeJson(NowUnixMicros()), "application/json");
  });
  return true;
}

}  // namespace skyserver
