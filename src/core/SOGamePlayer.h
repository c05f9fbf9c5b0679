#pragma once

#include <string>

namespace sky {

// The player's statistics: one shared instance (GameData) read and changed by
// the menu and the race. Fields in declaration order.
class SOGamePlayer {
 public:
  float _cm = 0.0f;           // money, currency "CM"
  float _rating = 0.0f;       // rating points
  int _kills = 0;             // runs won
  float _damage = 0.0f;       // total damage dealt
  float _distance = 0.0f;     // total distance driven, world units
  float _EvDisatance = 0.0f;  // active event: distance task progress
  float _EvDamage = 0.0f;     // active event: damage task progress
  int _EvKills = 0;           // active event: kills task progress

  // "CM: " + money with two decimals, e.g. "CM: 12.50".
  std::string MoneyText() const;
  // "Rating: " + rating with two decimals.
  std::string RatingText() const;
  // A value with two decimals, as the "f2" number format writes it.
  static std::string TwoDecimals(double value);
};

}  // namespace sky
