#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class ObjectStateListener;

// Logs "Object disabled!" each time the object `_go` is disabled, through the object-state
// listener on that object (added to it when it has none).
class TestListener : public Component {
 public:
  ObjectRef _go;

  void OnStarted() override;
  void OnDestroyed() override;

 private:
  Ref<ObjectStateListener> listener_;
  int subscription_ = 0;
};

}  // namespace sky
