#pragma once

#include <string>

#include "core/EventBase.h"
#include "core/SOGamePlayer.h"

namespace sky {

// What a task row shows: the bar's value (0..1), the percentage text and
// whether the task counts as done.
struct TaskProgress {
  float bar = 0.0f;
  std::string text;
  bool done = false;
};

// Progress of one task kind against its target, from the player's event counters.
// Kills are done at exactly the target (the race stops there) and show a
// truncated percentage; damage and distance are done at or past the target
// and round half to even. A task of a kind with no progress rule never ends.
TaskProgress ProgressOf(EventBase::TaskEvent kind, int target, const SOGamePlayer& player);

}  // namespace sky
