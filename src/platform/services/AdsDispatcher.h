#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// The advertising provider's object in the running engine: kept across scene loads, it
// delivers the provider's due notifications once a frame, on the main thread.
class AdsDispatcher : public Component {
 public:
  static constexpr const char* kObjectName = "AdsProvider";
  void OnFrame() override;
};

}  // namespace sky
