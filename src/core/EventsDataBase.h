#pragma once

#include <vector>

#include "core/EventBase.h"

namespace sky {

// The events catalogue; it holds one event at a time.
class EventsDataBase {
 public:
  bool IsActive = false;  // the events feature is on
  std::vector<EventBase> _bdEventBase;
};

}  // namespace sky
