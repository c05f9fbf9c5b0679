#pragma once

#include "platform/engine/Component.h"

namespace sky {

// Implemented by UI components that follow a pointer held down on them (a slider's knob).
// The UI system calls it for every movement of a pointer that was pressed on the object.
class PointerDragHandler {
 public:
  virtual ~PointerDragHandler() = default;
  virtual void OnPointerDragged(const PointerEvent& e) = 0;
};

}  // namespace sky
