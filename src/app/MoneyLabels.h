#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// The menu's money and rating labels ("CM: " and "Rating: " with two decimals): drawn when
// the menu starts and again whenever either value changes (a win read back, a purchase, an
// advert's reward). Refresh() redraws them at once and may be called by anyone.
class MoneyLabels : public Component {
 public:
  void OnStarted() override;
  void OnFrame() override;

  static void Refresh();

 private:
  float shownMoney_ = -1.0f;
  float shownRating_ = -1.0f;
  bool shown_ = false;
};

}  // namespace sky
