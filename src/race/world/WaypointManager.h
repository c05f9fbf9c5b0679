#pragma once

#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

// The waypoints of a road piece that enemy cars fly to.
class WaypointManager : public Component {
 public:
  std::vector<Node*> _waypoint;
};

}  // namespace sky
