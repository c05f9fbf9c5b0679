/*
 * Lists the route registrations in the order SkywayServer::Bind runs them.
 */
#include "Routes.h"

namespace skyserver {

std::vector<RouteRegistration> AllRoutes() { return {RegisterWorldTimeRoutes, RegisterAccountRoutes}; }

}  // namespace skyserver
