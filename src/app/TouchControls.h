#pragma once

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/Color.h"

namespace sky {

class Image;

// Shows the on-screen steering controls only once a touch screen has been used: until then
// (keyboard, gamepad, mouse) their pictures are drawn fully transparent. They stay in place
// and keep taking pointer presses, so the keyboard's path through the swipe pad and a mouse
// click on a turn arrow work as before.
class TouchControls : public Component {
 public:
  std::vector<Ref<Image>> _controls;

  void OnStarted() override;
  void OnFrame() override;

  bool shown() const { return shown_; }

 private:
  void SetShown(bool shown);
  std::vector<Color> colors_;  // the authored colours, taken when the component starts
  bool shown_ = true;
};

}  // namespace sky
