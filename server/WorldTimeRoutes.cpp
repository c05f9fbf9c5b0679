#include <httplib.h>

#include "Routes.h"
#include "WorldTime.h"

namespace skyserver {

bool RegisterWorldTimeRoutes(httplib::Server& server, const ServerOptions&) {
  server.Get("/api/timezone/Europe/Moscow", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(MoscowTimeJson(NowUnixMicros()), "application/json");
  });
  return true;
}

}  // namespace skyserver
