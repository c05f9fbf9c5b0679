/*
 * Bounds and stores an image's fill amount.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace sky {

void Image::SetFillAmount(float amount) {
  // NaN fails both comparisons below, so it would be stored.
  if (std::isnan(amount)) amount = 0.0f;
  fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

}  // namespace sky
