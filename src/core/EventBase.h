#pragma once

#include <string>
#include <vector>

namespace sky {

// One event: its tasks with their targets. Tasks are listed in value order
// (the task at position i has value i), and `_countTask` has an entry per task.
class EventBase {
 public:
  enum class TaskEvent { damage = 0, kills = 1, flyDistatnce = 2, allUpgradesGuns = 3 };

  std::string _name;
  int _id = 0;
  bool IsActive = false;
  std::vector<TaskEvent> _task;
  std::vector<int> _countTask;
  std::string _Icon;
};

}  // namespace sky
