#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"

namespace sky {

class InputField;

// Routes the pointers to the UI (frame step 3). Put one on an object of every scene that
// has a UI; while it is enabled it is the engine's pointer router.
//
// Each touch (the mouse is finger 0) is hit-tested against the active, enabled graphics
// with `raycastTarget` under the enabled root canvases; the topmost one (drawn last) is
// hit. The events go to the hit object, or to its nearest ancestor that carries a
// component other than layout and graphics (a button under its icon), and reach every
// enabled component there:
//  - a touch that begins: Entered (when the target changed), then Pressed;
//  - a touch that moves: Left/Entered when it crosses to another target, and a drag for
//    PointerDragHandler components of the pressed object;
//  - a touch that ends: Released to the pressed object, then Clicked when the touch ends
//    over that same object, then Left. A cancelled touch (or one that vanished) gives no click.
// A touch that begins and ends between two frames is pressed and released in the same frame.
// A press anywhere else ends the edit of the focused input field; typed text
// (QueueTextInput), Backspace and Return go to the focused field.
//
// Positions in PointerEvent are canvas units of the target's root canvas; the touch
// positions are screen pixels with the origin bottom-left. Routing allocates nothing.
class UiSystem : public Component, public PointerRouter {
 public:
  static constexpr int kMaxFingers = 10;

  UiSystem();
  ~UiSystem() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  void RoutePointers(Engine& engine, const Input& input) override;

  // The window size in pixels that the UI is laid out for (1920 x 1080 until a window says
  // otherwise; the headless run keeps it).
  static Vec2 ScreenSize();
  static void SetScreenSize(Vec2 pixels);
  // Text typed on the keyboard since the last frame (UTF-8), for the focused input field.
  static void QueueTextInput(std::string_view text);

  // Topmost hit-testable UI object under a screen point, or nullptr.
  static GameObject* Raycast(const Engine& engine, Vec2 screenPoint);
  // Where the pointer events of a hit go.
  static GameObject* EventTargetOf(GameObject* hit);

  InputField* focusedField() const;
  GameObject* pressedObject(int fingerId) const;
  GameObject* hoveredObject(int fingerId) const;

  // --- Driver support -------------------------------------------------------------------
  // The first active object of that name under an enabled root canvas, or nullptr.
  static GameObject* FindNamed(const Engine& engine, std::string_view name);
  // Centre of that object's rectangle in screen pixels, if it exists.
  static std::optional<Vec2> ScreenCentreOf(const Engine& engine, std::string_view name);
  // Queues a touch that begins at the centre of the named UI object (through the real input
  // path: whatever is topmost there receives it). False when there is no such object.
  static bool PressOn(Engine& engine, std::string_view name, int fingerId = 0);
  // Queues the end of that touch at the object's centre (at the finger's current position
  // when the object is gone, so the touch never stays down). False when there is no such object.
  static bool ReleaseOn(Engine& engine, std::string_view name, int fingerId = 0);
  // Adds one member per named active UI object that shows something a test reads:
  //   "Name": {"text": label text or the field's text, "usable": usable flag of a control,
  //            "isOn": toggle state, "value": slider value, "fill": fill amount of a
  //            filled image, "picture": shown picture of a control's image}
  // The first object of a name in draw order wins.
  static void DescribeNamed(const Engine& engine, nlohmann::json& out);

 private:
  struct Finger {
    int id = 0;
    bool inUse = false;
    bool down = false;
    bool ignored = false;  // first seen in the middle of a touch: not ours
    ObjectHandle pressed;
    ObjectHandle hovered;
  };

  Finger* FindFinger(int id);
  const Finger* FindFinger(int id) const;
  Finger* AllocateFinger(int id);
  void RouteTouch(Engine& engine, const Touch& touch);
  void Press(Engine& engine, Finger& f, const Touch& touch);
  void Move(Engine& engine, Finger& f, const Touch& touch);
  void Release(Engine& engine, Finger& f, const Touch& touch, bool click);
  void Hover(Engine& engine, Finger& f, GameObject* target, const PointerEvent& e);
  void DropVanishedFingers(Engine& engine, const Input& input);
  void RouteKeyboard(Engine& engine, const Input& input);
  static PointerEvent MakeEvent(GameObject* target, const Touch& touch);

  std::array<Finger, kMaxFingers> fingers_{};
  ObjectHandle focused_;
  bool routing_ = false;
};

}  // namespace sky
