#pragma once

#include <string>
#include <string_view>

#include "platform/ui/UiGraphic.h"

namespace sky {

// How a filled image shows its fill amount.
enum class FillMethod {
  None,        // the whole picture is shown; the fill amount is kept but not drawn
  Horizontal,  // from the left edge (fillOrigin 0) or the right edge (1)
  Vertical,    // from the bottom edge (fillOrigin 0) or the top edge (1)
  Radial360,   // a sector from the top (fillOrigin 0), clockwise unless fillClockwise is false
};

// A picture in a UI rectangle: a named picture, a tint colour and a fill amount.
// The fill amount is always within 0..1 (a lower value becomes 0, a higher one 1, a NaN 0).
// A button or toggle shows its state picture (pressed, highlighted, disabled) through
// `statePicture`, which covers `picture` while it is not empty.
class Image : public UiGraphic {
 public:
  std::string picture;
  std::string statePicture;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  Image() = default;
  explicit Image(std::string pictureName) : picture(std::move(pictureName)) {}

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // The picture the renderer draws.
  const std::string& shownPicture() const { return statePicture.empty() ? picture : statePicture; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace sky
