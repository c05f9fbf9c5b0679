#pragma once

#include "core/ScreenBase.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RawImage.h"

namespace sky {

// The loading picture that covers a scene while it settles. When the object is created a
// random entry is chosen among as many positions as there are received pictures; when the
// component starts the picture of that position of the whole list is shown, and 3 s later
// the component's object is deactivated.
class ScreenLoaderLevel : public Component {
 public:
  static constexpr float kShowSeconds = 3.0f;

  const ScreenBase* _SB = nullptr;
  Ref<RawImage> _background;
  int index = 0;

  void OnCreated() override;
  void OnStarted() override;

  // Number of entries of the list whose picture is received.
  static int ReceivedCount(const ScreenBase& screens);

 private:
  Routine ClosePreloader();
};

}  // namespace sky
