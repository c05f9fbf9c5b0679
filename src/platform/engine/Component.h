#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace sky {

class Engine;
class GameObject;
class Node;
class Collider;
struct Time;

// What a trigger or contact notification tells about the other side.
struct ContactInfo {
  Collider* other = nullptr;  // the other collider
  Vec3 point;                 // a contact point in world space
};

// Pointer (touch or mouse) data for pointer notifications of UI elements.
struct PointerEvent {
  int fingerId = 0;
  Vec2 position;  // reference-resolution coordinates
  Vec2 delta;
};

// Base of every component.
//
// Life cycle (the engine owns it; see docs/engine.md):
//  - OnCreated once, the first time the object is active in the hierarchy;
//  - OnEnabled each time the component becomes enabled on an active object;
//  - OnStarted once, before the component's first frame step;
//  - OnPhysicsStep per fixed step, OnFrame and OnLateFrame per frame, while enabled and active;
//  - OnDisabled when it stops being enabled or its object is deactivated;
//  - OnDestroyed once when its object is destroyed (after OnDisabled).
// Deactivating the object stops its timed routines; disabling the component does not.
// Delayed calls survive deactivation and end with the destroy.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStarted() {}
  // The base versions of the per-frame hooks do nothing but tell the engine so, which then stops
  // calling them for this component (see Engine::RunFrame).
  virtual void OnPhysicsStep() { hooks_ &= static_cast<uint8_t>(~kPhysicsStepHook); }
  virtual void OnFrame() { hooks_ &= static_cast<uint8_t>(~kFrameHook); }
  virtual void OnLateFrame() { hooks_ &= static_cast<uint8_t>(~kLateFrameHook); }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

  virtual void OnTriggerEnter(const ContactInfo&) {}
  virtual void OnTriggerStay(const ContactInfo&) {}
  virtual void OnTriggerExit(const ContactInfo&) {}
  virtual void OnContact(const ContactInfo&) {}

  virtual void OnPointerPressed(const PointerEvent&) {}
  virtual void OnPointerReleased(const PointerEvent&) {}
  virtual void OnPointerEntered(const PointerEvent&) {}
  virtual void OnPointerLeft(const PointerEvent&) {}
  virtual void OnPointerClicked(const PointerEvent&) {}

  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  GameObject& gameObject() const { return *owner_; }
  Node& transform() const;
  Engine& engine() const;
  const Time& time() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Delayed calls by operation name. The operation must have been registered with
  // RegisterOperation; an unknown name is logged and ignored.
  void Invoke(const char* operation, float delay);
  void InvokeRepeating(const char* operation, float delay, float period);
  void CancelInvoke(const char* operation);
  void CancelInvoke();
  bool IsInvoking(const char* operation) const;

  // Timed routines. A routine started with a name can be stopped by that name.
  void StartRoutine(Routine routine, const char* name = "");
  void StopRoutine(const char* name);
  void StopAllRoutines();

 protected:
  // Names an operation for delayed calls; register in the constructor.
  void RegisterOperation(const char* name, std::function<void()> op);

 private:
  friend class Engine;
  friend class GameObject;
  struct Operation {
    const char* name;
    std::function<void()> run;
  };
  int FindOperation(std::string_view name) const;

  static constexpr uint8_t kPhysicsStepHook = 1;
  static constexpr uint8_t kFrameHook = 2;
  static constexpr uint8_t kLateFrameHook = 4;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;  // OnEnabled ran and OnDisabled has not yet
  bool started_ = false;
  bool destroyed_ = false;
  uint8_t hooks_ = kPhysicsStepHook | kFrameHook | kLateFrameHook;  // the hooks it may have
  std::vector<Operation> operations_;
};

}  // namespace sky

#include "platform/engine/GameObject.h"

namespace sky {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace sky
