#pragma once

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace sky {

// One row of the events panel, as the row template sets it: a title, a picture,
// a progress bar, percentage text and caption per task position, and the
// object holding the reward button.
class EventReference : public Component {
 public:
  Ref<Label> _inform;
  Ref<Image> _icon;
  std::vector<Ref<Slider>> _perecent;
  std::vector<Ref<Label>> _percentage;
  std::vector<Ref<Label>> _infosE;
  ObjectRef _button;
  Ref<Label> _buttonTextReward;  // the template's caption; the panel leaves it alone
};

}  // namespace sky
