#include "core/SOGamePlayer.h"

#include <cmath>
#include <cstdio>

namespace sky {

std::string SOGamePlayer::TwoDecimals(double value) {
  // Half-way cases go away from zero, as the "f2" format rounds them.
  double scaled = value * 100.0;
  double rounded = std::round(scaled);
  if (std::fabs(scaled - std::trunc(scaled)) != 0.5) rounded = std::nearbyint(scaled);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", rounded / 100.0);
  std::string text = buffer;
  if (text == "-0.00") text = "0.00";
  return text;
}

std::string SOGamePlayer::MoneyText() const { return "CM: " + TwoDecimals(_cm); }

std::string SOGamePlayer::RatingText() const { return "Rating: " + TwoDecimals(_rating); }

}  // namespace sky
