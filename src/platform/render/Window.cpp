#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/FramePacer.h"

namespace sky {

namespace {

constexpr float kStickDead = 0.35f;
constexpr int kTouchFingerBase = 1;  // finger 0 is the mouse

Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_f: return Key::F;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_w: return Key::W;
    case SDLK_s: return Key::S;
    case SDLK_1: return Key::Alpha1;
    case SDLK_2: return Key::Alpha2;
    case SDLK_3: return Key::Alpha3;
    case SDLK_4: return Key::Alpha4;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_F11: return Key::F11;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    default: return Key::None;
  }
}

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

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool mouseDown = false;
  bool closed = false;
  bool stickLeft = false, stickRight = false;
  SDL_GameController* controller = nullptr;
  std::function<void(std::string_view)> textHandler;
  FramePacer pacer;

  ~Impl() {
    if (controller) SDL_GameControllerClose(controller);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  }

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
    DisplaySettings::screenWidth = std::max(1, dw);
    DisplaySettings::screenHeight = std::max(1, dh);
  }
  void StickX(Input& input, float x) {
    bool left = x < -kStickDead, right = x > kStickDead;
    if (left != stickLeft) input.QueueKey(Key::Left, left);
    if (right != stickRight) input.QueueKey(Key::Right, right);
    stickLeft = left;
    stickRight = right;
  }
  void Handle(const SDL_Event& e, Engine& engine);
};

void Window::Impl::Handle(const SDL_Event& e, Engine& engine) {
  Input& input = engine.input();
  switch (e.type) {
    case SDL_QUIT:
      closed = true;
      engine.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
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
      if (e.key.repeat) break;
      Key k = KeyOf(e.key.keysym.sym);
      if (k != Key::None) input.QueueKey(k, e.type == SDL_KEYDOWN);
      if (k == Key::F11 && e.type == SDL_KEYDOWN) {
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
      int finger = kTouchFingerBase + static_cast<int>(e.tfinger.fingerId % 16);
      Vec2 p{e.tfinger.x * static_cast<float>(DisplaySettings::screenWidth),
             (1.0f - e.tfinger.y) * static_cast<float>(DisplaySettings::screenHeight)};
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      input.QueueTouch(finger, phase, p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (!controller) controller = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller && SDL_GameControllerFromInstanceID(e.cdevice.which) == controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
        input.SetAxisOverride("Vertical", 0.0f);
        StickX(input, 0.0f);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      if (std::fabs(v) < 0.15f) v = 0.0f;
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
    e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  } else {
    return false;
  }
  return SDL_PushEvent(&e) == 1;
}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [error](const char* what) {
    std::string msg = std::string(what) + ": " + SDL_GetError();
    Log::Format("window: %s", msg.c_str());
    if (error) *error = msg;
    return nullptr;
  };
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return fail("SDL video");
  auto impl = std::make_unique<Impl>();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene draws into its own targets
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
  if (!impl->window) return fail("create window");
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) return fail("OpenGL 3.3 context");
  SDL_GL_MakeCurrent(impl->window, impl->context);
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

void Window::SetFullScreen(bool on) {
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  DisplaySettings::fullScreen = on;
  impl_->UpdateSize();
}

bool Window::fullScreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::FollowDisplaySettings() {
  if (DisplaySettings::vSyncCount == appliedVSync_ && DisplaySettings::sleepTimeout == appliedSleep_) return;
  ApplyDisplaySettings();
}

bool Window::screenSaverEnabled() const { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

void Window::ApplyDisplaySettings() {
  appliedVSync_ = DisplaySettings::vSyncCount;
  appliedSleep_ = DisplaySettings::sleepTimeout;
  int interval = std::clamp(DisplaySettings::vSyncCount, 0, 2);
  if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 0) SDL_GL_SetSwapInterval(1);
  if (DisplaySettings::sleepTimeout == DisplaySettings::kNeverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void Window::PaceFrame() {
  int target = DisplaySettings::vSyncCount == 0 ? DisplaySettings::targetFrameRate : 0;
  auto now = FramePacer::Clock::now();
  auto due = impl_->pacer.Next(now, target);
  // A sleep, never a spin: the thread gives its core back until the frame is due.
  if (due > now) std::this_thread::sleep_until(due);
}

void Window::SetTextHandler(std::function<void(std::string_view)> handler) { impl_->textHandler = std::move(handler); }
void Window::StartTextInput() { SDL_StartTextInput(); }
void Window::StopTextInput() { SDL_StopTextInput(); }

}  // namespace sky
