#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace sky {

class Toggle;

// Keeps at most one of its toggles on. With `allowSwitchOff` false, clicking the toggle
// that is on leaves it on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  ~ToggleGroup() override;

  // Turns every other toggle of the group off (their handlers run).
  void NotifyToggleOn(Toggle* on, bool notify = true);
  bool AnyTogglesOn() const;
  Toggle* ActiveToggle() const;
  const std::vector<Toggle*>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  bool AnyOtherOn(const Toggle* t) const;
  std::vector<Toggle*> toggles_;
};

}  // namespace sky
