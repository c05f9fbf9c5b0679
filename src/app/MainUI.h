#pragma once

#include <array>
#include <string>

#include "platform/engine/Engine.h"

namespace sky {

// The main menu's settings component. Here: the save folders it makes when the object is
// created (data folder + "/gamesettings/" + each of "as", "vf", "gd", "df", "bs", "ev")
// and the start of the race.
class MainUI : public Component {
 public:
  static constexpr int kRaceScene = 2;

  std::string path = "/gamesettings/";
  std::array<std::string, 6> _pathes = {"as", "vf", "gd", "df", "bs", "ev"};

  void OnCreated() override;

  // Bound to the race button: loads the race.
  void GoRace();
};

}  // namespace sky
