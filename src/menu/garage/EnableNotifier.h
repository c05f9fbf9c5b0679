#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

// Tells its listeners each time its object becomes enabled.
class EnableNotifier : public Component {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void OnEnabled() override {
    for (auto& listener : listeners_) listener();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace sky
