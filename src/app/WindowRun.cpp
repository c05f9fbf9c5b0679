#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include "app/AdStandIn.h"
#include "app/Autopilot.h"
#include "app/Driver.h"
#include "app/GameSetup.h"
#include "app/StartupClock.h"
#include "app/WindowState.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/io/AppFolders.h"
#include "platform/io/Assets.h"
#include "platform/io/FileSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlUiRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

// The longest frame the game is shown: a stall (a dragged window, a breakpoint) must not
// throw the car a whole second down the road.
constexpr double kMaxRealFrame = 0.1;

std::string WindowStatePath() { return AppFolders::ConfigFile("window.json"); }

// The size and place the player left the window at, unless the command line says otherwise;
// the player's keys and controller mappings from the config folder.
WindowOptions ChooseWindowOptions(const CommandLine& options) {
  WindowOptions w;
  w.width = options.width;
  w.height = options.height;
  w.fullScreen = options.fullscreen;
  if (!options.sizeGiven && !options.fullscreen) {
    if (std::optional<WindowPlacement> last = LoadWindowPlacement(WindowStatePath())) {
      w.x = last->x;
      w.y = last->y;
      w.width = last->width;
      w.height = last->height;
      w.fullScreen = last->fullScreen;
    }
  }
  w.iconPath = Assets::PathOf("icons/neon-skyway-64.png");
  FileSystem::EnsureFolder(AppFolders::ConfigFolder());
  w.keys = KeyBindings::LoadOrCreate(AppFolders::ConfigFile("keys.json"));
  std::string mappings = AppFolders::ConfigFile("gamecontrollerdb.txt");
  if (FileSystem::Exists(mappings)) w.controllerMappingsPath = mappings;
  return w;
}

}  // namespace

int RunInWindow(const CommandLine& options, const std::vector<ScriptCommand>& commands) {
  WindowOptions windowOptions = ChooseWindowOptions(options);
  std::string error;
  std::unique_ptr<Window> window = Window::Open(windowOptions, &error);
  if (!window) {
    std::cerr << "skyway: cannot open a window: " << error << "\n(use --headless to run without one)\n";
    return 1;
  }
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(*window, &error);
  if (!renderer) {
    std::cerr << "skyway: cannot start the renderer: " << error << "\n";
    return 1;
  }
  // The effects are small; they are rendered on a worker while the first scene loads, so the
  // first shot or click plays without a hitch. Music waits until a track is about to play.
  if (AudioSystem::Shared().Start(AudioBackendKind::OpenAL)) ClipLibrary::Shared().PrepareAhead(ClipLibrary::EffectNames());

  Engine engine(options.seed);
  engine.SetFrameRenderer(renderer.get());
  if (!InstallUiOverlay(*renderer, engine, window.get())) std::cerr << "skyway: the interface cannot be drawn\n";
  window->SetTextHandler([](std::string_view text) { UiSystem::QueueTextInput(text); });
  window->ApplyDisplaySettings();
  AdStandIn::Install(engine);
  // The UI is laid out for the window from the first scene on.
  UiSystem::SetScreenSize({static_cast<float>(window->drawableWidth()), static_cast<float>(window->drawableHeight())});
  RegisterGame(engine);
  ApplySavedSettings();
  LoadSavedStatistics();
  if (options.autopilot) EnableAutopilot(engine);
  engine.LoadSceneNow(options.scene.value_or(0));

  bool scripted = !commands.empty() || options.frames || options.seconds;
  // A scripted run is repeatable: only the script's own focus events pause it.
  window->FollowSystemFocus(!scripted);
  auto last = std::chrono::steady_clock::now();
  bool open = true;
  auto step = [&] {
    if (!window->PumpEvents(engine)) {
      open = false;
      engine.RequestQuit();
      return;
    }
    UiSystem::SetScreenSize({static_cast<float>(window->drawableWidth()), static_cast<float>(window->drawableHeight())});
    auto now = std::chrono::steady_clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    double dt = scripted ? options.frameDt : std::min(real, kMaxRealFrame);
    engine.RunFrame(static_cast<float>(dt));
    window->FollowDisplaySettings();
    NoteFrameDone(engine.activeSceneIndex());
    AudioSystem::Shared().Update(static_cast<float>(real));
    if (!scripted) window->PaceFrame();
  };

  Driver::Hooks hooks;
  hooks.step = step;
  hooks.pointerOnUi = [&](const std::string& name, bool press) {
    return press ? UiSystem::PressOn(engine, name) : UiSystem::ReleaseOn(engine, name);
  };
  hooks.screenshot = [&](const std::string& path) { return renderer->SaveScreenshot(path); };
  hooks.sdlEvent = [](const ScriptCommand& c) { return Window::InjectEvent(c.sdlKind, c.name, c.down, c.x); };
  Driver driver(engine, options.frameDt, hooks, std::cout);
  int rc = driver.Run(commands);
  if (rc == 0 && !driver.quitRequested()) {
    if (options.frames) driver.RunFrames(*options.frames);
    if (options.seconds) driver.RunFrames(std::lround(*options.seconds / options.frameDt));
    if (!scripted) {
      while (open && !engine.quitRequested()) step();
    }
  }
  if (rc == 0 && !options.screenshot.empty() && !renderer->SaveScreenshot(options.screenshot)) {
    std::cerr << "skyway: could not write " << options.screenshot << "\n";
    rc = 1;
  }
  // Closing the window is the phone's quit: the game saves as it would there.
  engine.NotifyApplicationQuit();
  SaveWindowPlacement(WindowStatePath(), window->placement());
  engine.SetFrameRenderer(nullptr);
  ClipLibrary::Shared().WaitForRenders();
  return rc;
}

}  // namespace sky
