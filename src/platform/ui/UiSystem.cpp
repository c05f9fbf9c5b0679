/*
 * Turns the frame's touches and typed text into events on UI objects. RoutePointers takes each
 * touch through RouteTouch to Press, Move or Release, which hit-test the point, pick the event
 * target and send the component hooks; then it drops fingers that are gone and feeds the focused
 * field. Each finger slot remembers what was pressed and hovered as handles, looked up again
 * before use because handlers may change the scene. The window size, the text queue and the
 * current router are shared by all instances. The driver helpers at the end find objects by name
 * and queue touches into the same input.
 */
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerDragHandler.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWalk.h"

namespace sky {
namespace {

Vec2 g_screenSize{1920.0f, 1080.0f};
// The instance that last registered with an engine. Comparing with it keeps an older router from
// unregistering a newer one when it is disabled.
UiSystem* g_router = nullptr;

// The space reserved here survives clear(), so short bursts of typing do not allocate while frames
// are routed.
std::string& TextQueue() {
  static std::string queue = [] {
    std::string s;
    s.reserve(256);
    return s;
  }();
  return queue;
}

using PointerHook = void (Component::*)(const PointerEvent&);

// A null target is a normal case: it stands for a touch over no UI, or for the empty side of a
// hover change.
void Send(GameObject* target, PointerHook hook, const PointerEvent& e) {
  if (!target) return;
  const auto& components = target->components();
  // By index: a handler may add components to its own object.
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    // Tested as the loop reaches each component, so when a handler disables a later one or
    // deactivates the object, the rest do not get the event.
    if (c->isActiveAndEnabled()) (c->*hook)(e);
  }
}

void SendDrag(GameObject* target, const PointerEvent& e) {
  if (!target) return;
  const auto& components = target->components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* drag = dynamic_cast<PointerDragHandler*>(c)) drag->OnPointerDragged(e);
  }
}

// Only the graphic's own enabled flag is tested, because the tree walk behind Raycast already
// skips inactive objects.
bool HasRaycastGraphic(const GameObject& object) {
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<const UiGraphic*>(c.get());
    if (g && g->raycastTarget && g->enabled()) return true;
  }
  return false;
}

// Layout, graphics and the UI machinery do not consume pointer events; anything else does.
bool HandlesPointer(const GameObject& object) {
  for (const auto& c : object.components()) {
    const Component* p = c.get();
    // A disabled component does not claim the pointer, so the search in EventTargetOf can go on to
    // an ancestor.
    if (!p->enabled()) continue;
    if (dynamic_cast<const UiRect*>(p) || dynamic_cast<const UiGraphic*>(p) || dynamic_cast<const Canvas*>(p) ||
        dynamic_cast<const ToggleGroup*>(p) || dynamic_cast<const UiSystem*>(p)) {
      continue;
    }
    return true;
  }
  return false;
}

bool IsUiObject(const GameObject& object) {
  return object.GetComponent<UiRect>() || object.GetComponent<UiGraphic>() || object.GetComponent<Selectable>();
}

}  // namespace

UiSystem::UiSystem() = default;

UiSystem::~UiSystem() {
  // Clears only the file's own pointer; the engine is told in OnDisabled.
  if (g_router == this) g_router = nullptr;
}

void UiSystem::OnEnabled() {
  engine().SetPointerRouter(this);
  g_router = this;
}

// Held touches are forgotten without Released or Left events. If such a touch is still moving when
// the router is enabled again, RouteTouch ignores it until it ends.
void UiSystem::OnDisabled() {
  if (g_router == this) {
    engine().SetPointerRouter(nullptr);
    g_router = nullptr;
  }
  fingers_.fill(Finger{});
  focused_ = {};
}

// Running the teardown a second time is harmless: g_router no longer matches, and the rest only
// resets state.
void UiSystem::OnDestroyed() { OnDisabled(); }

Vec2 UiSystem::ScreenSize() { return g_screenSize; }

void UiSystem::SetScreenSize(Vec2 pixels) {
  // A size with a zero or negative side is refused and the previous one stays, so layout never
  // works with an empty window.
  if (pixels.x > 0.0f && pixels.y > 0.0f) g_screenSize = pixels;
}

void UiSystem::QueueTextInput(std::string_view text) { TextQueue().append(text.data(), text.size()); }

// ---------------------------------------------------------------------------------------
// Hit testing

GameObject* UiSystem::Raycast(const Engine& engine, Vec2 screenPoint) {
  // Each match overwrites the one before, and the walk follows draw order, so the last match is
  // the one drawn on top.
  GameObject* top = nullptr;
  ForEachUiObject(engine, g_screenSize, [&](GameObject& o, const Rect& rect, float scale, const Canvas&) {
    // The point is brought into canvas units to match the rectangle: at scale 2, pixel (300, 200)
    // is tested as (150, 100).
    if (rect.Contains(screenPoint / scale) && HasRaycastGraphic(o)) top = &o;
  });
  return top;
}

// Climbs from the hit up to and including the root canvas object. When nothing on the way handles
// pointers the hit itself is returned, so a plain image still counts as hovered and pressed and
// blocks what lies behind it.
GameObject* UiSystem::EventTargetOf(GameObject* hit) {
  for (GameObject* o = hit; o;) {
    if (HandlesPointer(*o)) return o;
    const Canvas* canvas = o->GetComponent<Canvas>();
    if (canvas && canvas->IsRoot()) break;
    Node* parent = o->transform().parent();
    o = parent ? &parent->gameObject() : nullptr;
  }
  return hit;
}

// Scales by the target's own root canvas, so one touch can give different positions for two
// targets. Without a target or canvas the values stay in pixels.
PointerEvent UiSystem::MakeEvent(GameObject* target, const Touch& touch) {
  const Canvas* canvas = target ? UiRect::RootCanvasOf(*target) : nullptr;
  float scale = canvas ? canvas->ScaleFor(g_screenSize) : 1.0f;
  PointerEvent e;
  e.fingerId = touch.fingerId;
  e.position = touch.position / scale;
  e.delta = touch.deltaPosition / scale;
  return e;
}

// ---------------------------------------------------------------------------------------
// Routing

UiSystem::Finger* UiSystem::FindFinger(int id) {
  for (Finger& f : fingers_) {
    if (f.inUse && f.id == id) return &f;
  }
  return nullptr;
}

const UiSystem::Finger* UiSystem::FindFinger(int id) const {
  for (const Finger& f : fingers_) {
    if (f.inUse && f.id == id) return &f;
  }
  return nullptr;
}

UiSystem::Finger* UiSystem::AllocateFinger(int id) {
  for (Finger& f : fingers_) {
    if (!f.inUse) {
      f = Finger{};
      f.id = id;
      f.inUse = true;
      return &f;
    }
  }
  return nullptr;  // more fingers than the UI follows: the extra ones are ignored
}

void UiSystem::RoutePointers(Engine& engine, const Input& input) {
  // A handler that ends up here again returns at once, so no touch is routed twice within one
  // pass.
  if (routing_) return;
  routing_ = true;
  const std::vector<Touch>& touches = input.touches();
  for (size_t i = 0; i < touches.size(); ++i) RouteTouch(engine, touches[i]);
  DropVanishedFingers(engine, input);
  // Runs after the touches, so this frame's text goes to the field that is focused once they are
  // handled; if a press elsewhere ended the edit, the text is dropped.
  RouteKeyboard(engine, input);
  routing_ = false;
}

void UiSystem::RouteTouch(Engine& engine, const Touch& touch) {
  Finger* f = FindFinger(touch.fingerId);
  bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  if (!f) {
    f = AllocateFinger(touch.fingerId);
    if (!f) return;
    // A touch first seen moving began before this router listened: leave it alone.
    f->ignored = touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
  }
  if (f->ignored) {
    if (ends) *f = Finger{};
    return;
  }
  switch (touch.phase) {
    case TouchPhase::Began:
      // Passing false gives the old press its Released event but no click.
      if (f->down) Release(engine, *f, touch, false);  // the same finger again without an end
      Press(engine, *f, touch);
      break;
    case TouchPhase::Moved:
      Move(engine, *f, touch);
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!f->down) Press(engine, *f, touch);  // began and ended between two frames
      Release(engine, *f, touch, touch.phase == TouchPhase::Ended);
      *f = Finger{};
      break;
  }
}

void UiSystem::Press(Engine& engine, Finger& f, const Touch& touch) {
  GameObject* target = EventTargetOf(Raycast(engine, touch.position));
  PointerEvent e = MakeEvent(target, touch);
  // Comes before the press is recorded and sent, so a target gets Entered ahead of Pressed.
  Hover(engine, f, target, e);
  if (GameObject* field = engine.Get(focused_); field && field != target) {
    // Emptied before the field is told, so code run by the deactivation already finds no focused
    // field.
    focused_ = {};
    if (auto* input = field->GetComponent<InputField>()) input->DeactivateInputField();
  }
  f.down = true;
  f.pressed = target ? target->handle() : ObjectHandle{};
  Send(target, &Component::OnPointerPressed, e);
}

void UiSystem::Move(Engine& engine, Finger& f, const Touch& touch) {
  GameObject* target = EventTargetOf(Raycast(engine, touch.position));
  Hover(engine, f, target, MakeEvent(target, touch));
  // Drags follow the pressed object even when the finger has left it, as a slider handle needs.
  // The event is built anew because that object may sit under another canvas with another scale.
  if (GameObject* pressed = engine.Get(f.pressed); pressed && f.down) SendDrag(pressed, MakeEvent(pressed, touch));
}

void UiSystem::Release(Engine& engine, Finger& f, const Touch& touch, bool click) {
  // Hit-tested before any handler runs, so a Released handler that moves or hides things does not
  // change where the finger counts as lifted.
  GameObject* under = EventTargetOf(Raycast(engine, touch.position));
  GameObject* pressed = engine.Get(f.pressed);
  f.down = false;
  f.pressed = {};
  if (pressed) {
    PointerEvent e = MakeEvent(pressed, touch);
    Send(pressed, &Component::OnPointerReleased, e);
    // The Released handler may have deactivated the object, in which case there is no click.
    if (click && under == pressed && pressed->activeInHierarchy()) {
      Send(pressed, &Component::OnPointerClicked, e);
      auto* field = pressed->GetComponent<InputField>();
      // Focus is recorded only after the click has been delivered, and only if the field reports
      // itself focused by then.
      if (field && field->isFocused()) focused_ = pressed->handle();
    }
  }
  // A finger that lifts leaves whatever it was over.
  Hover(engine, f, nullptr, MakeEvent(under, touch));
}

void UiSystem::Hover(Engine& engine, Finger& f, GameObject* target, const PointerEvent& e) {
  GameObject* old = engine.Get(f.hovered);
  if (old == target) return;
  // Stored before the events go out, so a handler that asks for hoveredObject gets the new target.
  f.hovered = target ? target->handle() : ObjectHandle{};
  Send(old, &Component::OnPointerLeft, e);
  Send(target, &Component::OnPointerEntered, e);
}

// Covers touches that leave the input list without an end phase. The pressed object gets Released
// without Clicked, the hovered one gets Left, and the slot is freed for another finger.
void UiSystem::DropVanishedFingers(Engine& engine, const Input& input) {
  for (Finger& f : fingers_) {
    if (!f.inUse) continue;
    bool present = false;
    for (const Touch& t : input.touches()) present = present || t.fingerId == f.id;
    if (present) continue;
    if (GameObject* pressed = engine.Get(f.pressed)) {
      Touch gone;
      gone.fingerId = f.id;
      gone.phase = TouchPhase::Canceled;
      Send(pressed, &Component::OnPointerReleased, MakeEvent(pressed, gone));
    }
    if (GameObject* hovered = engine.Get(f.hovered)) {
      Touch gone;
      gone.fingerId = f.id;
      Send(hovered, &Component::OnPointerLeft, MakeEvent(hovered, gone));
    }
    f = Finger{};
  }
}

void UiSystem::RouteKeyboard(Engine& engine, const Input& input) {
  std::string& typed = TextQueue();
  GameObject* object = engine.Get(focused_);
  InputField* field = object ? object->GetComponent<InputField>() : nullptr;
  if (!field || !field->isFocused() || !field->isActiveAndEnabled()) {
    focused_ = {};
    // Text typed with no usable field is thrown away; otherwise it would pour into the next field
    // to gain focus.
    typed.clear();
    return;
  }
  if (!typed.empty()) field->InsertText(typed);
  typed.clear();
  // Applied after the queued text, so typing "ab" and pressing Backspace in one frame leaves "a".
  if (input.GetKeyDown(Key::Backspace)) field->DeleteBackward();
  if (input.GetKeyDown(Key::Return)) {
    focused_ = {};
    field->DeactivateInputField();
  }
}

InputField* UiSystem::focusedField() const {
  GameObject* o = engine().Get(focused_);
  return o ? o->GetComponent<InputField>() : nullptr;
}

GameObject* UiSystem::pressedObject(int fingerId) const {
  const Finger* f = FindFinger(fingerId);
  return f ? engine().Get(f->pressed) : nullptr;
}

GameObject* UiSystem::hoveredObject(int fingerId) const {
  const Finger* f = FindFinger(fingerId);
  return f ? engine().Get(f->hovered) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Driver support

GameObject* UiSystem::FindNamed(const Engine& engine, std::string_view name) {
  GameObject* found = nullptr;
  ForEachUiObject(engine, g_screenSize, [&](GameObject& o, const Rect&, float, const Canvas&) {
    // The walk cannot be stopped, so the first match is kept by testing found. Objects without a
    // layout, graphic or control are passed over even if the name fits.
    if (!found && o.name() == name && IsUiObject(o)) found = &o;
  });
  return found;
}

std::optional<Vec2> UiSystem::ScreenCentreOf(const Engine& engine, std::string_view name) {
  GameObject* o = FindNamed(engine, name);
  if (!o) return std::nullopt;
  const Canvas* canvas = UiRect::RootCanvasOf(*o);
  float scale = canvas ? canvas->ScaleFor(g_screenSize) : 1.0f;
  // A canvas rectangle at (100, 50) sized 200 x 100 with scale 1.5 becomes (150, 75) sized 300 x
  // 150, with its centre at (300, 150).
  return UiRect::LayoutRectOf(*o, g_screenSize).Scaled(scale).center();
}

bool UiSystem::PressOn(Engine& engine, std::string_view name, int fingerId) {
  std::optional<Vec2> centre = ScreenCentreOf(engine, name);
  if (!centre) return false;
  engine.input().QueueTouch(fingerId, TouchPhase::Began, *centre);
  return true;
}

bool UiSystem::ReleaseOn(Engine& engine, std::string_view name, int fingerId) {
  std::optional<Vec2> centre = ScreenCentreOf(engine, name);
  // The end is queued even when the object is gone. With no touch of that finger either, the
  // position stays at the default Vec2.
  Vec2 at = centre.value_or(Vec2{});
  if (!centre) {
    for (const Touch& t : engine.input().touches()) {
      if (t.fingerId == fingerId) at = t.position;
    }
  }
  engine.input().QueueTouch(fingerId, TouchPhase::Ended, at);
  return centre.has_value();
}

void UiSystem::DescribeNamed(const Engine& engine, nlohmann::json& out) {
  if (!out.is_object()) out = nlohmann::json::object();
  ForEachUiObject(engine, g_screenSize, [&](GameObject& o, const Rect&, float, const Canvas&) {
    // Members already in `out` are kept, including those the caller put there. An object with
    // nothing to report adds no member, so a later one of the same name can still fill it.
    if (o.name().empty() || out.contains(o.name())) return;
    nlohmann::json entry = nlohmann::json::object();
    const auto* control = o.GetComponent<Selectable>();
    if (const auto* label = o.GetComponent<Label>()) {
      entry["text"] = label->text();
    } else if (control) {
      if (const auto* caption = o.GetComponentInChildren<Label>()) entry["text"] = caption->text();
    }
    if (control) {
      entry["usable"] = control->interactable();
      if (const Image* image = control->targetGraphic.get()) entry["picture"] = image->shownPicture();
    }
    // Comes after the label and caption cases so that a field's own text replaces what they wrote.
    if (const auto* field = o.GetComponent<InputField>()) entry["text"] = field->text();
    if (const auto* toggle = o.GetComponent<Toggle>()) entry["isOn"] = toggle->isOn();
    if (const auto* slider = o.GetComponent<Slider>()) entry["value"] = slider->value();
    const auto* image = o.GetComponent<Image>();
    if (image && image->fillMethod != FillMethod::None) entry["fill"] = image->fillAmount();
    if (!entry.empty()) out[o.name()] = std::move(entry);
  });
}

}  // namespace sky
