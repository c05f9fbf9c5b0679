/*
 * Turns the command line into one run of the game, in a window or headless. Options are applied
 * first, then the assets are checked, the log and data folder opened, the settings published and
 * the script parsed, before control passes to one of the two run functions. A rejected option or
 * script exits with 2 and a failed asset check with 1, while an unusable log or data folder is
 * only reported. Past that point the exit code is the run's own.
 */
#include <iostream>
#include <optional>

#include "app/ApplicationSettings.h"
#include "app/AssetCheck.h"
#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/GameSetup.h"
#include "app/Script.h"
#include "app/StartupClock.h"
#include "app/Autopilot.h"
#include "app/WindowRun.h"
#include "platform/services/AdsProvider.h"
#include "platform/services/GameServices.h"
#include "platform/services/LinkOpener.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/io/AppFolders.h"
#include "platform/io/Assets.h"
#include "platform/io/FileSystem.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/UiSystem.h"

namespace {

// Runs the game without a window or renderer. Time comes from options.frameDt alone, so the speed
// of the machine does not change how far a frame advances the game.
int RunHeadless(const sky::CommandLine& options, const std::vector<sky::ScriptCommand>& commands) {
  // No browser opens for a run without a window: the address is only logged.
  sky::LinkOpener::SetHandler([](const std::string& url) { sky::Log::Format("open link: %s", url.c_str()); });
  sky::Engine engine(options.seed);
  sky::WebRequest::SetWaitForAnswers(true);  // web answers at fixed frames, so runs replay
  sky::RegisterGame(engine);
  // Settings and statistics are loaded before the first scene, so its components start with the
  // saved values.
  sky::ApplySavedSettings();
  sky::LoadSavedStatistics();
  if (options.autopilot) sky::EnableAutopilot(engine);
  engine.LoadSceneNow(options.scene.value_or(0));
  sky::Driver::Hooks hooks;
  // The driver advances the game through this hook; one call is one frame.
  hooks.step = [&] {
    engine.RunFrame(static_cast<float>(options.frameDt));
    sky::NoteFrameDone(engine.activeSceneIndex());
  };
  hooks.pointerOnUi = [&](const std::string& name, bool press) {
    return press ? sky::UiSystem::PressOn(engine, name) : sky::UiSystem::ReleaseOn(engine, name);
  };
  sky::Driver driver(engine, options.frameDt, hooks, std::cout);
  int rc = driver.Run(commands);
  // A failed script, or one that asked to quit, gets no extra frames. If both options are given,
  // their frames add up.
  if (rc == 0 && !driver.quitRequested()) {
    if (options.frames) driver.RunFrames(*options.frames);
    // Rounded to whole frames: 1.5 seconds at a frameDt of 0.02 are 75 frames, even if the
    // division lands slightly below 75.
    if (options.seconds) driver.RunFrames(std::lround(*options.seconds / options.frameDt));
  }
  // Sent after a failed script too, so the game's quit handling runs either way.
  engine.NotifyApplicationQuit();
  return rc;
}

// The pending repeat counts reach the log before the process ends.
int Finish(int rc) {
  sky::Log::CloseFile();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  sky::MarkProcessStart();
  sky::CommandLine options;
  std::string error;
  if (!sky::ParseCommandLine(argc, argv, options, error)) {
    std::cerr << "skyway: " << error << "\n" << sky::UsageText();
    return 2;
  }
  // Help and version return before assets, log or data folder are touched, so they work without
  // any of these.
  if (options.help) {
    std::cout << sky::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "skyway " << SKYWAY_VERSION << "\n";
    return 0;
  }
  if (options.verbose) sky::Log::SetVerbose();
  if (options.quiet) sky::Log::SetStderr(false);
  if (!options.ads.empty() && !sky::AdsProvider::ApplyOption(options.ads, error)) {
    std::cerr << "skyway: " << error << "\n";
    return 2;
  }
  if (!options.gameServices.empty() && !sky::GameServices::ApplyOption(options.gameServices, error)) {
    std::cerr << "skyway: " << error << "\n";
    return 2;
  }
  if (!options.assetsDir.empty()) sky::Assets::SetFolder(options.assetsDir);
  if (!sky::CheckAssets(error)) {
    std::cerr << "skyway: " << error << "\n";
    return 1;
  }
  // The log first, so that what opening the data folder finds (stale temporary files) is in it.
  const std::string dataFolder = options.dataDir.empty() ? sky::FileSystem::DefaultDataFolder() : options.dataDir;
  // A given data directory holds the log as well; otherwise log and data have separate default
  // folders.
  const std::string stateFolder = options.dataDir.empty() ? sky::AppFolders::DefaultStateFolder() : options.dataDir;
  if (!sky::FileSystem::EnsureFolder(stateFolder) || !sky::Log::OpenFile(stateFolder + "/skyway.log")) {
    std::cerr << "skyway: cannot write the log in " << stateFolder << "\n";
  }
  if (!sky::FileSystem::EnsureFolder(dataFolder)) {
    std::cerr << "skyway: cannot use the data folder " << dataFolder << "\n";
  }
  sky::FileSystem::SetDataFolder(dataFolder);
  sky::ApplicationSettings appSettings = sky::ApplicationSettings::Load();
  // The overrides go in before SetCurrent, so readers of the current settings see the command
  // line's addresses.
  if (!options.worldTimeUrl.empty()) appSettings.worldTimeBaseUrl = options.worldTimeUrl;
  if (!options.accountUrl.empty()) appSettings.accountBaseUrl = options.accountUrl;
  sky::ApplicationSettings::SetCurrent(appSettings);
  std::vector<sky::ScriptCommand> commands;
  if (!options.script.empty()) {
    std::string why;
    std::optional<std::string> text = sky::FileSystem::ReadTextFile(options.script, &why);
    if (!text) {
      std::cerr << "skyway: bad value \"" << options.script << "\" for option --script: " << why << "\n";
      return 2;
    }
    // The whole script is parsed before an engine exists, so a syntax error stops the run before
    // its first frame.
    if (!sky::ParseScript(*text, commands, error)) {
      std::cerr << "skyway: " << options.script << ": " << error << "\n";
      return 2;
    }
  }
  if (!options.headless) return Finish(sky::RunInWindow(options, commands));
  if (!options.screenshot.empty()) {
    std::cerr << "skyway: --screenshot needs the window (run without --headless)\n";
    return 2;
  }
  return Finish(RunHeadless(options, commands));
}
