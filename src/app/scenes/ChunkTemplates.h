#pragma once

#include <vector>

#include "platform/engine/Template.h"

namespace sky {

// The road pieces of the race: each has begin/end markers, a waypoint check volume
// tagged "ChekWaypoint" and waypoints tagged "waypoint" listed by its WaypointManager.
// Variant 0 is the start piece; the others are the pooled pieces.
Template MakeChunkTemplate(int variant);
std::vector<Template> MakePooledChunkTemplates();

}  // namespace sky
