#pragma once

#include <array>

#include "core/SOGamePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace sky {

// The statistics page: money, rating, boss kills, damage and distance of the player, kept
// true while the page is open (a value is written again only when it changed).
class StatisticsPanel : public Component {
 public:
  static constexpr size_t kRows = 5;

  SOGamePlayer* _sogp = nullptr;
  std::array<Ref<Label>, kRows> _values;

  void OnEnabled() override;
  void OnFrame() override;

  // The five values as shown: money and rating with two decimals, kills, damage and distance
  // (metres) whole.
  static std::array<std::string, kRows> Texts(const SOGamePlayer& player, const std::string& metres);

 private:
  void Show();
  SOGamePlayer shown_;
  bool valid_ = false;
};

}  // namespace sky
