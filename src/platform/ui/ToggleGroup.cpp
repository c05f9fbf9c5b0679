/*
 * Tracks member toggles by plain pointer and switches the rest off when one goes on. The switching
 * goes through Toggle::Apply, which calls back into AnyOtherOn to decide whether it may happen.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace sky {

ToggleGroup::~ToggleGroup() {
  // Toggles that outlive the group must not call into it from their destructors.
  for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end()); }

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // By index: a handler may add toggles to the group.
  for (size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* t = toggles_[i];
    if (t != on && t->isOn()) t->Apply(false, notify);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

bool ToggleGroup::AnyOtherOn(const Toggle* t) const {
  for (const Toggle* other : toggles_) {
    if (other != t && other->isOn()) return true;
  }
  return false;
}

// Returns the first toggle that is on, in the order of joining, whether or not its object is
// active.
Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

}  // namespace sky
