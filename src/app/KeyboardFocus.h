#pragma once

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/Color.h"

namespace sky {

class Selectable;

// Reaches every control of the scene's interface from the keyboard (and a gamepad's d-pad):
// Tab or Down moves the focus to the next control in reading order (top to bottom, then left
// to right), Shift+Tab or Up to the previous one; Return or Space presses the focused control
// through the pointer path a touch takes (a button clicks, a toggle flips, a field starts
// its edit); Left and Right move a focused slider by a twentieth. Only controls that a touch
// at their centre would reach take part, so an open window keeps the focus to itself. The
// focused control is tinted while it has the focus. Nothing moves while a text field is
// being edited.
class KeyboardFocus : public Component {
 public:
  static constexpr int kFinger = 91;  // a finger id no real touch uses
  static constexpr float kSliderStep = 0.05f;
  Color focusTint{0.45f, 1.0f, 1.0f, 1.0f};

  void OnFrame() override;

  Selectable* focused() const;
  // The controls that take the focus, in reading order.
  std::vector<Selectable*> Reachable() const;

 private:
  void Move(int step);
  void Press(Selectable& control);
  void SetFocus(Selectable* control);
  Ref<Selectable> focused_;
  Color savedColor_{};
  bool editing_ = false;
};

}  // namespace sky
