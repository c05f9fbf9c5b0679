#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sky {

// What the skyway command line asks for.
struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool autopilot = false;
  bool fullscreen = false;
  bool quiet = false;
  uint64_t seed = 1;
  std::optional<int> scene;
  std::optional<long> frames;
  std::optional<double> seconds;
  double frameDt = 1.0 / 60.0;
  std::string dataDir;
  std::string assetsDir;     // authored content; empty: the built-in assets folder
  std::string script;
  std::string screenshot;
  std::string ads;           // behaviour of the local advert provider
  std::string gameServices;  // behaviour of the local game-services provider
  std::string worldTimeUrl;  // overrides the application setting worldTimeBaseUrl
  std::string accountUrl;    // overrides the application setting accountBaseUrl
  int width = 1280;
  int height = 720;
};

// Fills `out`; on a bad option returns false with a message naming it.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);
std::string UsageText();

}  // namespace sky
