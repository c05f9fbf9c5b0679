/*
 * Flips an on/off state and keeps its group in step. Switching on makes the group switch the
 * others off before this toggle's own handler runs. Toggle and group point at each other, so each
 * clears the link when destroyed.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace sky {

Toggle::~Toggle() {
  if (group_) group_->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) group_->Unregister(this);
  group_ = group;
  if (!group_) return;
  group_->Register(this);
  // A toggle that joins while on wins over the one already on, without running handlers.
  if (isOn_) group_->NotifyToggleOn(this, false);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
  if (on == isOn_) return;
  // The last toggle on in a group that may not be empty stays on.
  if (!on && group_ && !group_->allowSwitchOff && !group_->AnyOtherOn(this)) return;
  // Must precede NotifyToggleOn: the others may switch off only if AnyOtherOn already finds this
  // one on.
  isOn_ = on;
  ShowGraphic();
  if (on && group_) group_->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Image* check = graphic.get()) check->SetEnabled(isOn_);
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  ShowGraphic();
}

void Toggle::OnPointerClicked(const PointerEvent&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace sky
