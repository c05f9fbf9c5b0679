#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// The web client's object in the running engine: kept across scene loads, it
// makes finished requests visible once a frame, on the main thread.
class WebDispatcher : public Component {
 public:
  static constexpr const char* kObjectName = "WebRequests";
  // Creates the object in the current engine when it has none yet.
  static void Ensure();
  void OnFrame() override;
  void OnDestroyed() override;
};

}  // namespace sky
