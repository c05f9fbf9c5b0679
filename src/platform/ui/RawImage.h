#pragma once

#include <string>

#include "platform/ui/Rect.h"
#include "platform/ui/UiGraphic.h"

namespace sky {

// A texture drawn into a UI rectangle, through a window of the texture in 0..1
// texture coordinates (the whole texture by default).
class RawImage : public UiGraphic {
 public:
  std::string texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  RawImage() = default;
  explicit RawImage(std::string textureName) : texture(std::move(textureName)) {}
};

}  // namespace sky
