/*
 * Turns raw key, touch and wheel events into a state that holds still for a whole frame. The Queue
 * methods only collect; BeginFrame applies the events in arrival order to the held keys, the down
 * and up edges and the touch list, then empties the queues. Key, touch and wheel getters therefore
 * keep their values until the next BeginFrame or Reset. The axis override skips the queues and
 * takes effect at once.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace sky {
namespace {

struct KeyNameEntry {
  Key key;
  std::string_view name;
};

constexpr KeyNameEntry kKeyNames[] = {
    {Key::Escape, "Escape"}, {Key::F, "F"},           {Key::Left, "Left"},     {Key::Right, "Right"},
    {Key::Up, "Up"},         {Key::Down, "Down"},     {Key::A, "A"},           {Key::D, "D"},
    {Key::W, "W"},           {Key::S, "S"},           {Key::Alpha1, "1"},      {Key::Alpha2, "2"},
    {Key::Alpha3, "3"},      {Key::Alpha4, "4"},      {Key::Space, "Space"},   {Key::Return, "Return"},
    {Key::Backspace, "Backspace"}, {Key::F11, "F11"}, {Key::Tab, "Tab"}, {Key::Shift, "Shift"},
};

}  // namespace

Key KeyFromName(std::string_view name) {
  for (const auto& e : kKeyNames) {
    if (e.name == name) return e.key;
  }
  // An alias kept out of the table, so KeyName still gives "Escape" for this key.
  if (name == "Back") return Key::Escape;
  return Key::None;
}

std::string_view KeyName(Key key) {
  for (const auto& e : kKeyNames) {
    if (e.key == key) return e.name;
  }
  return "None";
}

Input::Input() {
  keyQueue_.reserve(64);
  touchQueue_.reserve(64);
  touches_.reserve(16);
}

void Input::QueueKey(Key key, bool down) {
  if (key == Key::None) return;
  keyQueue_.push_back({key, down});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vec2 position) {
  touchQueue_.push_back({fingerId, phase, position});
}

void Input::QueueWheel(Vec2 delta) { wheelQueued_ += delta; }

void Input::BeginFrame() {
  downThisFrame_.fill(false);
  upThisFrame_.fill(false);
  for (const KeyEvent& e : keyQueue_) {
    size_t i = Index(e.key);
    // Edges compare with the state before this event: a repeated down of a held key gives no new
    // edge, and a press and release queued together set both edges while the key ends up not held.
    if (e.down && !held_[i]) downThisFrame_[i] = true;
    if (!e.down && held_[i]) upThisFrame_[i] = true;
    held_[i] = e.down;
  }
  keyQueue_.clear();

  // Touches that ended last frame leave; the rest become stationary until an event moves them.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (const TouchEvent& e : touchQueue_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (e.phase == TouchPhase::Began) {
      if (it == touches_.end()) {
        touches_.push_back({e.fingerId, TouchPhase::Began, e.position, {}});
      } else {
        // The finger is already listed, for instance when it ended and touched again within this
        // frame; the jump to the new position is not counted in deltaPosition.
        it->phase = TouchPhase::Began;
        it->position = e.position;
      }
      continue;
    }
    if (it == touches_.end()) continue;  // move or end of a finger that never began
    // Adds up over the frame's events: moves from x = 10 to 14 and then to 19 give 4 + 5 = 9.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    // A touch that began this frame stays "Began" even if it also moved.
    if (e.phase == TouchPhase::Moved) {
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else {
      it->phase = e.phase;
    }
  }
  touchQueue_.clear();
  wheel_ = wheelQueued_;
  wheelQueued_ = {};
}

// Up and W held together count once. With the override at 0.25, Down gives -0.75, while W gives
// 1.25, clamped to 1.
float Input::GetAxis(std::string_view name) const {
  if (name != "Vertical") return 0.0f;
  float v = 0.0f;
  if (GetKey(Key::Up) || GetKey(Key::W)) v += 1.0f;
  if (GetKey(Key::Down) || GetKey(Key::S)) v -= 1.0f;
  v += verticalOverride_;
  return std::clamp(v, -1.0f, 1.0f);
}

void Input::SetAxisOverride(std::string_view name, float value) {
  if (name == "Vertical") verticalOverride_ = value;
}

// Held keys drop without an up edge, and BeginFrame ignores a release that arrives later because
// the key is no longer held.
void Input::Reset() {
  held_.fill(false);
  downThisFrame_.fill(false);
  upThisFrame_.fill(false);
  keyQueue_.clear();
  touchQueue_.clear();
  touches_.clear();
  wheel_ = wheelQueued_ = {};
  verticalOverride_ = 0.0f;
}

}  // namespace sky
