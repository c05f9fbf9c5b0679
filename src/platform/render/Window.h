#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sky {

class Engine;

struct WindowOptions {
  std::string title = "Neon Skyway";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool fullScreen = false;
  bool hidden = false;  // tests render without showing the window
};

// The SDL2 window with its OpenGL 3.3 core context, and the event pump that feeds the
// engine's input: the mouse acts as finger 0 (Began on press, Moved while held, Ended on
// release), real touches are fingers 1 and up, the wheel, keys (Escape and the Back button are
// Escape; F11 also toggles full screen), a game controller (left stick up/down is the
// "Vertical" axis, the d-pad and stick left/right act as the arrow keys, A is Space, B is
// Escape, Start is Return), and typed text for input fields. Closing the window asks the
// engine to quit; focus and minimising reach the components as focus and pause notifications.
class Window {
 public:
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; false once the window was asked to close.
  bool PumpEvents(Engine& engine);
  void SwapBuffers();

  int drawableWidth() const;
  int drawableHeight() const;
  void SetFullScreen(bool on);
  bool fullScreen() const;
  // Applies DisplaySettings: swap interval from vSyncCount, screen saver from sleepTimeout.
  void ApplyDisplaySettings();
  // Applies them again when they changed since the last time (called once a frame, so a
  // setting the player changes reaches the window at once).
  void FollowDisplaySettings();
  // The desktop's screen saver is allowed (the screen may blank while the game runs).
  bool screenSaverEnabled() const;
  // Without vsync, sleeps until the next frame is due at DisplaySettings::targetFrameRate
  // (frames on a fixed grid of the period, so the rate holds without drift; no busy-waiting).
  void PaceFrame();

  // Text typed since the last pump reaches this handler (UTF-8); Backspace comes as a key.
  void SetTextHandler(std::function<void(std::string_view)> handler);
  void StartTextInput();
  void StopTextInput();

  // Pushes a real SDL event into the queue, as a keyboard or a game controller would, for
  // scripts and tests: kind "key" (an SDL key name: "Left", "A", "Escape" ...) or "button"
  // (a controller button: "a", "b", "back", "dpleft" ...) with down/up, or "axis" (a
  // controller axis: "leftx", "lefty") with a value in -1..1. False for an unknown name.
  static bool InjectEvent(std::string_view kind, std::string_view name, bool down, float value);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  int appliedVSync_ = -100;  // the display settings last applied (none yet)
  int appliedSleep_ = -100;
};

}  // namespace sky
