#pragma once

#include <functional>
#include <vector>

namespace httplib {
class Server;
}

namespace skyserver {

struct ServerOptions;

// Every endpoint family registers its handlers here, in its own file; the
// server runs each registration once before it listens. A registration
// returns false (after printing why) when it cannot serve, which stops the
// server from starting.
using RouteRegistration = std::function<bool(httplib::Server&, const ServerOptions&)>;

std::vector<RouteRegistration> AllRoutes();

bool RegisterWorldTimeRoutes(httplib::Server& server, const ServerOptions& options);
bool RegisterAccountRoutes(httplib::Server& server, const ServerOptions& options);

}  // namespace skyserver
