/*
 * Opens an SDL window with an OpenGL context and turns SDL events into the engine's input and
 * notifications. Open builds the Impl step by step and hands it to a Window only once the context
 * works; on failure the Impl's destructor releases whatever was made so far. PumpEvents drains the
 * SDL queue through Impl::Handle, which translates keys by the table from BindKeys and converts
 * pointer positions to drawable pixels with y pointing up. The drawable size and full screen state
 * are shared through DisplaySettings, so code that resizes the window must keep them current.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/input/Input.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/FramePacer.h"
#include "platform/render/ImageReader.h"

namespace sky {

namespace {

// Sideways share of the stick's travel beyond which it counts as a pressed arrow key: 0.30 presses
// nothing, 0.40 presses Right.
constexpr float kStickDead = 0.35f;
constexpr int kTouchFingerBase = 1;  // finger 0 is the mouse
constexpr Sint32 kInjectedEvent = 0x5C1F;  // marks the window events InjectEvent pushes

// Buttons without a case give Key::None, which Handle drops without queuing anything.
Key ButtonKey(uint8_t button) {
  switch (button) {
    // Face buttons use the four abilities; Back and Start are the Back key.
    case SDL_CONTROLLER_BUTTON_A: return Key::Alpha1;
    case SDL_CONTROLLER_BUTTON_B: return Key::Alpha2;
    case SDL_CONTROLLER_BUTTON_X: return Key::Alpha3;
    case SDL_CONTROLLER_BUTTON_Y: return Key::Alpha4;
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    default: return Key::None;
  }
}

// A missing or unreadable icon only logs a warning or is skipped; opening the window goes on
// without it.
void SetIcon(SDL_Window* window, const std::string& path) {
  if (path.empty()) return;
  std::optional<RgbaImage> icon = ReadRgbaPng(path);
  if (!icon) {
    Log::Warning("window: no icon at %s", path.c_str());
    return;
  }
  // The surface borrows the pixels instead of copying them, so icon must outlive it. The pitch is
  // bytes per row: 64 pixels of 4 bytes make 256.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                                            icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  // SDL keeps its own copy of the icon, so the surface can be freed right after.
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // True between a left press and its release; it keeps Moved and Ended from being queued without
  // a Began.
  bool mouseDown = false;
  // Set by a quit or close event and never cleared, so PumpEvents keeps returning false from then
  // on.
  bool closed = false;
  bool followSystemFocus = true;
  // Arrow keys the stick holds down at the moment, kept so that only changes are queued.
  bool stickLeft = false, stickRight = false;
  SDL_GameController* controller = nullptr;
  std::function<void(std::string_view)> textHandler;
  FramePacer pacer;
  std::array<Key, SDL_NUM_SCANCODES> keyOf{};  // physical key -> game key
  WindowPlacement windowed;                     // the last placement outside full screen

  // Runs for a half-built Impl too, hence the null checks. The controller and context go before
  // the window and the subsystems they depend on; the last call balances the SDL_InitSubSystem in
  // Open.
  ~Impl() {
    if (controller) SDL_GameControllerClose(controller);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  }

  // Mouse events come in window units with y down, while the result is in drawable pixels with y
  // up. For a 1280x720 window with a 2560x1440 drawable both scales are 2, so (100, 50) becomes
  // (200, 1340). A zero window size falls back to scale 1 to avoid dividing by zero.
  Vec2 MousePixels(int x, int y) const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    float sx = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy};
  }
  void UpdateSize() {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // At least 1 in each direction, so a zero-sized drawable never puts a zero in the shared
    // settings.
    DisplaySettings::screenWidth = std::max(1, dw);
    DisplaySettings::screenHeight = std::max(1, dh);
  }
  // Axis events arrive in a stream, but a key event is queued only when a side crosses the
  // threshold. Moving from 0.5 straight to -0.5 presses Left and releases Right in one call.
  void StickX(Input& input, float x) {
    bool left = x < -kStickDead, right = x > kStickDead;
    if (left != stickLeft) input.QueueKey(Key::Left, left);
    if (right != stickRight) input.QueueKey(Key::Right, right);
    stickLeft = left;
    stickRight = right;
  }
  void Handle(const SDL_Event& e, Engine& engine);
  void BindKeys(const KeyBindings& keys);
  void RememberWindowed();
};

// Rebuilds the whole table, so earlier bindings do not linger. When two entries name the same
// physical key, the later one wins.
void Window::Impl::BindKeys(const KeyBindings& keys) {
  keyOf.fill(Key::None);
  for (const auto& [physical, key] : keys.bindings()) {
    SDL_Scancode code = SDL_GetScancodeFromName(physical.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) {
      Log::Warning("Key bindings: no key is named \"%s\"; that binding is left out", physical.c_str());
      continue;
    }
    keyOf[code] = key;
  }
  // Text fields always edit with Backspace, whatever the table says; Tab and Shift move the
  // keyboard focus unless the player gave those keys to an action.
  keyOf[SDL_SCANCODE_BACKSPACE] = Key::Backspace;
  for (auto [code, key] : {std::pair{SDL_SCANCODE_TAB, Key::Tab}, std::pair{SDL_SCANCODE_LSHIFT, Key::Shift},
                           std::pair{SDL_SCANCODE_RSHIFT, Key::Shift}}) {
    // Only unbound keys get the default: if Tab was given to an action above, it stays with that
    // action.
    if (keyOf[code] == Key::None) keyOf[code] = key;
  }
}

// Leaves the stored bounds alone while the window is full screen or maximized, so they still
// describe the normal window to return to.
void Window::Impl::RememberWindowed() {
  if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
  SDL_GetWindowSize(window, &windowed.width, &windowed.height);
}

void Window::Impl::Handle(const SDL_Event& e, Engine& engine) {
  Input& input = engine.input();
  switch (e.type) {
    case SDL_QUIT:
      closed = true;
      engine.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      // With system focus ignored, the desktop's focus, minimise and restore events stop here, and
      // only those tagged by InjectEvent get through. Size, move and close events are handled
      // either way.
      if (!followSystemFocus && e.window.data1 != kInjectedEvent &&
          (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
           e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED)) {
        break;
      }
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateSize();
          RememberWindowed();
          break;
        case SDL_WINDOWEVENT_MOVED: RememberWindowed(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.NotifyApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.NotifyApplicationFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.NotifyApplicationPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine.NotifyApplicationPause(false); break;
        case SDL_WINDOWEVENT_CLOSE:
          closed = true;
          engine.RequestQuit();
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key gives one press and one release.
      if (e.key.repeat) break;
      Key k = e.key.keysym.scancode < SDL_NUM_SCANCODES ? keyOf[e.key.keysym.scancode] : Key::None;
      if (k != Key::None) input.QueueKey(k, e.type == SDL_KEYDOWN);
      if (k == Key::F11 && e.type == SDL_KEYDOWN) {
        // The mask shares a bit with SDL_WINDOW_FULLSCREEN, so the test is true for either full
        // screen mode. The new drawable size is picked up later, from the size event.
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        DisplaySettings::fullScreen = !full;
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (textHandler) textHandler(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes out of touches are skipped, since the finger cases below
      // already report those touches.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown = true;
      input.QueueTouch(0, TouchPhase::Began, MousePixels(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
      input.QueueTouch(0, TouchPhase::Moved, MousePixels(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
      mouseDown = false;
      input.QueueTouch(0, TouchPhase::Ended, MousePixels(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL:
      input.QueueWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Ids wrap into fingers 1 to 16, clear of the mouse's 0: id 3 gives finger 4, and id 16
      // shares finger 1 with id 0.
      int finger = kTouchFingerBase + static_cast<int>(e.tfinger.fingerId % 16);
      // Touch positions are fractions of the window with y down. At 1280x720, (0.25, 0.25) becomes
      // (320, 540).
      Vec2 p{e.tfinger.x * static_cast<float>(DisplaySettings::screenWidth),
             (1.0f - e.tfinger.y) * static_cast<float>(DisplaySettings::screenHeight)};
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      input.QueueTouch(finger, phase, p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // One controller is used at a time; another one plugged in meanwhile is not opened. Here
      // which is a device index, while in the removal event it is an instance id.
      if (!controller) controller = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller && SDL_GameControllerFromInstanceID(e.cdevice.which) == controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
        // No more axis events will come from this controller, so the axis is centred and any arrow
        // key held by the stick is released; otherwise they would stay as last reported.
        input.SetAxisOverride("Vertical", 0.0f);
        StickX(input, 0.0f);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      // Small readings count as rest: 4000 / 32767 is about 0.12 and becomes 0.
      if (std::fabs(v) < 0.15f) v = 0.0f;
      // SDL reports stick up as negative, so the sign is turned to make up positive. The clamp is
      // for -32768, which divides to slightly below -1.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.SetAxisOverride("Vertical", -std::clamp(v, -1.0f, 1.0f));
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) StickX(input, v);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Key k = ButtonKey(e.cbutton.button);
      if (k != Key::None) input.QueueKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    default: break;
  }
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The event waits in SDL's queue and takes the same path through Handle as a real one at the next
// PumpEvents. Only "axis" reads value and ignores down; "focus" ignores the name. False also comes
// back when SDL does not accept the event.
bool Window::InjectEvent(std::string_view kind, std::string_view name, bool down, float value) {
  std::string n(name);
  SDL_Event e{};
  if (kind == "key") {
    SDL_Keycode code = SDL_GetKeyFromName(n.c_str());
    if (code == SDLK_UNKNOWN) return false;
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  } else if (kind == "button") {
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(n.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  } else if (kind == "axis") {
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(n.c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return false;
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    // A value of 0.5 becomes 16383; the clamp keeps the product within 16 bits.
    e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  } else if (kind == "focus") {
    e.type = SDL_WINDOWEVENT;
    e.window.event = down ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.data1 = kInjectedEvent;
  } else {
    return false;
  }
  return SDL_PushEvent(&e) == 1;
}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  // Reads SDL_GetError before the caller returns, and so before the Impl's destructor makes
  // further SDL calls that could replace the message.
  auto fail = [error](const char* what) {
    std::string msg = std::string(what) + ": " + SDL_GetError();
    Log::Format("window: %s", msg.c_str());
    if (error) *error = msg;
    return nullptr;
  };
  // Keeps SDL from turning touches into mouse events and the reverse, which would report one
  // contact as two fingers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return fail("SDL video");
  // Made only after the subsystems started, because its destructor shuts them down.
  auto impl = std::make_unique<Impl>();
  // Context attributes must be set before the window is created, since SDL uses them to choose its
  // pixel format.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene draws into its own targets
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  int x = options.x.value_or(SDL_WINDOWPOS_CENTERED), y = options.y.value_or(SDL_WINDOWPOS_CENTERED);
  impl->window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
  if (!impl->window) return fail("create window");
  impl->windowed = {x, y, options.width, options.height, false};
  // Replaces the requested values, which may be the centring marker, with the real position and
  // size. A full screen start keeps the requested ones.
  if (!options.fullScreen) impl->RememberWindowed();
  SetIcon(impl->window, options.iconPath);
  impl->BindKeys(options.keys);
  if (!options.controllerMappingsPath.empty()) AddControllerMappings(options.controllerMappingsPath);
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) return fail("OpenGL 3.3 context");
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // The version is major times ten plus minor, so 3.3 reads as 33. The query needs the context to
  // be current.
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is not available";
    return nullptr;
  }
  DisplaySettings::fullScreen = options.fullScreen;
  impl->UpdateSize();
  std::unique_ptr<Window> w(new Window(std::move(impl)));
  w->ApplyDisplaySettings();
  Log::Format("window: %dx%d, OpenGL %s (%s)", DisplaySettings::screenWidth, DisplaySettings::screenHeight,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return w;
}

void Window::FollowSystemFocus(bool follow) { impl_->followSystemFocus = follow; }

bool Window::PumpEvents(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->Handle(e, engine);
  return !impl_->closed;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

// Refreshes the shared size at once instead of waiting for the size event.
void Window::SetFullScreen(bool on) {
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  DisplaySettings::fullScreen = on;
  impl_->UpdateSize();
}

// Pairs the last normal bounds with the present mode, so a full screen window still reports where
// it would go back to.
WindowPlacement Window::placement() const {
  WindowPlacement p = impl_->windowed;
  p.fullScreen = fullScreen();
  return p;
}

// Static and usable without a window, so it starts the controller subsystem itself if needed.
// Returns the number of mappings added, or -1 on failure.
int Window::AddControllerMappings(const std::string& path) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return -1;
  int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
  if (added < 0) {
    Log::Warning("Controller mappings: cannot use %s: %s", path.c_str(), SDL_GetError());
  } else {
    Log::Format("Controller mappings: %d added from %s", added, path.c_str());
  }
  return added;
}

std::string Window::ControllerMappingFor(const std::string& guid) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return {};
  // SDL allocates this string for the caller, so it is copied and then released with SDL_free. An
  // unknown GUID gives an empty result.
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str()));
  if (!mapping) return {};
  std::string text(mapping);
  SDL_free(mapping);
  return text;
}

bool Window::fullScreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::FollowDisplaySettings() {
  if (DisplaySettings::vSyncCount == appliedVSync_ && DisplaySettings::sleepTimeout == appliedSleep_) return;
  ApplyDisplaySettings();
}

bool Window::screenSaverEnabled() const { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

void Window::ApplyDisplaySettings() {
  // Records what was asked for, not what the driver accepted, so a refused interval is not tried
  // again each frame by FollowDisplaySettings.
  appliedVSync_ = DisplaySettings::vSyncCount;
  appliedSleep_ = DisplaySettings::sleepTimeout;
  int interval = std::clamp(DisplaySettings::vSyncCount, 0, 2);
  // A vSyncCount of 4 is clamped to 2; if the driver refuses that, every refresh is used instead.
  // The swap interval belongs to the current context, so one must be current here.
  if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 0) SDL_GL_SetSwapInterval(1);
  if (DisplaySettings::sleepTimeout == DisplaySettings::kNeverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void Window::PaceFrame() {
  // With vsync on, the buffer swap does the waiting, so the pacer gets a target of 0.
  int target = DisplaySettings::vSyncCount == 0 ? DisplaySettings::targetFrameRate : 0;
  auto now = FramePacer::Clock::now();
  auto due = impl_->pacer.Next(now, target);
  // A sleep, never a spin: the thread gives its core back until the frame is due.
  if (due > now) std::this_thread::sleep_until(due);
}

// Replaces the previous handler; an empty one makes Handle discard typed text.
void Window::SetTextHandler(std::function<void(std::string_view)> handler) { impl_->textHandler = std::move(handler); }
void Window::StartTextInput() { SDL_StartTextInput(); }
void Window::StopTextInput() { SDL_StopTextInput(); }

}  // namespace sky
