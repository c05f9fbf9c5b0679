#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"

namespace sky {

enum class Key : uint8_t {
  None,
  Escape,  // also the device's Back key
  F,
  Left,
  Right,
  Up,
  Down,
  A,
  D,
  W,
  S,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Space,
  Return,
  Backspace,
  F11,
  Tab,
  Shift,  // either shift key
  Count
};

// Key from its script name ("Escape", "F", "Left", "1" ...); Key::None when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 deltaPosition;  // movement since the previous frame
};

// Keys, touches, mouse wheel and the named axis "Vertical". Backends (the headless script,
// SDL) queue raw events at any time; the engine applies them once a frame (step 3), so a
// key pressed between frames reads as "down this frame" in exactly one frame.
class Input {
 public:
  Input();

  // Raw events from a backend.
  void QueueKey(Key key, bool down);
  void QueueTouch(int fingerId, TouchPhase phase, Vec2 position);
  void QueueWheel(Vec2 delta);

  // Applies the queued events for a new frame.
  void BeginFrame();

  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return downThisFrame_[Index(key)]; }
  bool GetKeyUp(Key key) const { return upThisFrame_[Index(key)]; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  const std::vector<Touch>& touches() const { return touches_; }
  Vec2 mouseScrollDelta() const { return wheel_; }

  // "Vertical": +1 for up/W, -1 for down/S, plus the value set by a gamepad stick.
  float GetAxis(std::string_view name) const;
  void SetAxisOverride(std::string_view name, float value);

  void Reset();

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  struct KeyEvent {
    Key key;
    bool down;
  };
  struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
  };

  std::array<bool, static_cast<size_t>(Key::Count)> held_{};
  std::array<bool, static_cast<size_t>(Key::Count)> downThisFrame_{};
  std::array<bool, static_cast<size_t>(Key::Count)> upThisFrame_{};
  std::vector<KeyEvent> keyQueue_;
  std::vector<TouchEvent> touchQueue_;
  std::vector<Touch> touches_;
  Vec2 wheelQueued_;
  Vec2 wheel_;
  float verticalOverride_ = 0.0f;
};

}  // namespace sky
