#pragma once

#include <string>

namespace sky {

// Settings of the application itself (not the player's): the addresses of the
// services the game talks to and the advert unit. Kept in "settings/app.json"
// of the data folder so a deployment can point the game elsewhere; a missing
// file is written with the defaults, a damaged one is kept beside as
// "app.json.damaged" and the defaults are used. Command-line options override
// the file for one run without rewriting it.
struct ApplicationSettings {
  // The port skyway-server listens on unless told otherwise; the game's
  // default addresses point at it on the loopback address.
  static constexpr int kDefaultServerPort = 48213;

  std::string worldTimeBaseUrl;
  std::string accountBaseUrl;
  std::string advertUnitId;
  std::string storePageUrl;

  static ApplicationSettings Defaults();
  static std::string DefaultServerUrl();

  // "<data folder>/settings/app.json".
  static std::string FilePath();

  // Reads the file of the current data folder (writing it when missing or
  // incomplete); every problem is logged and ends up in `message` when given.
  static ApplicationSettings Load(std::string* message = nullptr);

  // The settings of this run: Load() once, then what SetCurrent stored.
  static const ApplicationSettings& Current();
  static void SetCurrent(const ApplicationSettings& settings);
  // Forgets the current settings so the next Current() reads the file again (tests).
  static void Reset();
};

// True for "http://host[:port][/path]" or "https://..." with a non-empty host.
bool IsServiceUrl(const std::string& url);

}  // namespace sky
