#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace sky {

// Base of the drawn UI elements (images, raw images, labels). A graphic is drawn while
// it is enabled and its object is active; it takes pointer hits while `raycastTarget`
// is also set, whatever its colour (a fully transparent image still blocks the pointer).
class UiGraphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
};

}  // namespace sky
