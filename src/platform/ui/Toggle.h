#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace sky {

class ToggleGroup;

// An on/off switch. A click flips it while it is usable; `graphic` (the check mark) is
// enabled exactly while the toggle is on. In a group at most one toggle is on, and unless
// the group allows switching off, the one that is on stays on when clicked.
class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  Ref<Image> graphic;

  Toggle() = default;
  explicit Toggle(bool on) : isOn_(on) {}
  ~Toggle() override;

  bool isOn() const { return isOn_; }
  // Changes the state and runs the handlers when it changed (the group follows).
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  void OnEnabled() override;
  void OnPointerClicked(const PointerEvent& e) override;

 private:
  friend class ToggleGroup;
  void Apply(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

}  // namespace sky
