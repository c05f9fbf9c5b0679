#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FrameProfile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sky {

// Receives the frame's pointer state (step 3) and routes it to UI elements.
class PointerRouter {
 public:
  virtual ~PointerRouter() = default;
  virtual void RoutePointers(Engine& engine, const Input& input) = 0;
};

// Draws the frame (step 7). The headless run has none.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void Render(Engine& engine) = 0;
};

// Runs the frame's physics (step 2) and hears about destroyed objects. The physics layer
// installs one (the bridge to its world) the first time a scene asks for physics; the engine
// owns it from then on and drops it after the last object. Without one, no world steps.
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  // One world step of dt: moved nodes in, the simulation, simulated bodies back out.
  virtual void Step(float dt) = 0;
  // The step's trigger and contact notifications.
  virtual void DispatchEvents() = 0;
  // Objects about to be freed (their hooks have run): their colliders and bodies leave the world.
  virtual void OnObjectsDestroyed(const std::vector<GameObject*>& objects) = 0;
};

// The engine: objects, scenes by build index, the frame loop, time, delayed calls,
// timed routines, lookups, templates, input and the random source.
//
// One frame (RunFrame):
//  1. start the components that are due;
//  2. physics steps of 0.02 s while the accumulated scaled time holds one: every
//     physics-step hook, one world step, then that step's trigger and contact notifications;
//  3. input: queued key/touch events applied, pointer events routed to the UI;
//  4. every frame step (only components whose class has the hook are visited: a component
//     whose hook is the base's empty one is dropped from that hook's list the first time);
//  5. due timed routines resume, then due delayed calls run;
//  6. every late frame step; 7. render;
//  8. deferred destroys; a requested scene load happens now.
//
// Scene load: every object of the scene is built, then every component of active objects
// gets OnCreated, then OnEnabled; then the scene-loaded listeners run; then every
// component gets OnStarted; only then frames run. A copy made during play gets OnCreated
// and OnEnabled at once and OnStarted at the start of the next frame.
class Engine {
 public:
  using SceneBuilder = std::function<void(Engine&)>;

  explicit Engine(uint64_t seed = 1);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The engine of this process (the last one constructed and not yet destroyed).
  static Engine* Current();

  // --- Objects -------------------------------------------------------------------------
  GameObject* CreateObject(std::string name, Node* parent = nullptr);
  // Requests the destroy of an object and its children at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(GameObject* object, float delay);
  bool IsAlive(ObjectHandle handle) const;
  GameObject* Get(ObjectHandle handle) const;
  void KeepAcrossLoads(GameObject* object);

  // Copies a template: builds it, then runs the hooks of a copy made during play.
  GameObject* Instantiate(const Template& templ, Node* parent = nullptr);
  GameObject* Instantiate(const Template& templ, const Vec3& position, const Quat& rotation, Node* parent = nullptr);

  // Resources by path ("Cars/Viper"); a missing one gives nullptr.
  void RegisterResource(const std::string& path, Template templ);
  const Template* FindResource(std::string_view path) const;

  // Lookups over active objects, in creation order. For a final component class the engine
  // looks in its list of that class's components instead of testing every component.
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out) const;
  // Every live object, in creation order (inactive ones included).
  template <class F>
  void ForEachObject(F&& f) const {
    for (GameObject* o : objectOrder_) {
      if (o && !o->destroyRequested_) f(*o);
    }
  }

  // --- Scenes --------------------------------------------------------------------------
  void RegisterScene(int buildIndex, SceneBuilder builder);
  // Loads at once (used at start-up and by tests); game code calls LoadScene.
  void LoadSceneNow(int buildIndex);
  // Replaces the current scene at the end of this frame.
  void LoadScene(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  int sceneLoadCount() const { return sceneLoads_; }
  // Listener run after the enables and before the starts of each scene load.
  int AddSceneLoadedListener(std::function<void(int)> listener);
  void RemoveSceneLoadedListener(int id);

  // --- Frames and time -----------------------------------------------------------------
  void RunFrame(float unscaledDeltaTime);
  const Time& time() const { return time_; }
  void SetTimeScale(float scale);
  float timeScale() const { return time_.timeScale; }

  Random& random() { return random_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }

  void SetPointerRouter(PointerRouter* router) { pointerRouter_ = router; }
  void SetFrameRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  // The physics installed by the physics layer, or null.
  PhysicsStepper* physics() const { return physics_.get(); }
  void SetPhysics(std::unique_ptr<PhysicsStepper> physics) { physics_ = std::move(physics); }
  // How many components each per-frame hook list holds now (those not yet known to lack it).
  size_t physicsHookCount() const { return physicsHooks_.size(); }
  size_t frameHookCount() const { return frameHooks_.size(); }
  size_t lateHookCount() const { return lateHooks_.size(); }

  // Time spent in each phase of the frames since the last reset; each scene load resets it.
  const FrameProfile& profile() const { return profile_; }
  void ResetProfile() { profile_.Reset(); }

  // Application notifications, sent to every enabled component of active objects.
  void NotifyApplicationFocus(bool focused);
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // --- Used by components --------------------------------------------------------------
  void ScheduleCall(Component* target, int operation, float delay, float period);
  void CancelCalls(Component* target, std::string_view operation);  // empty name: all
  bool HasCalls(const Component* target, std::string_view operation) const;
  void StartRoutine(Component* owner, Routine routine, const char* name);
  void StopRoutines(Component* owner, std::string_view name);  // empty name: all
  void StopRoutinesOfObject(GameObject* object);
  int activeRoutineCount() const;
  int pendingCallCount() const;

  // Hook plumbing used by GameObject and Component.
  void OnComponentAttached(GameObject* object, Component* component);
  void OnActiveChanged(GameObject* object);
  void OnComponentEnabledChanged(Component* component);

 private:
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct DelayedCall {
    Component* target;
    ObjectHandle owner;
    int operation;
    double due;
    float period;  // < 0: once
    bool cancelled;
  };
  struct RoutineEntry {
    Component* owner;
    const char* name;
    Routine::Handle handle;
    double resumeAt;      // scaled or unscaled time, by wait kind
    uint64_t resumeFrame;  // frame count at which a one-frame wait is over
    bool dead;
    bool running;
  };

  void BeginBuild();
  void EndBuild();
  void RunCreatedAndEnabled(GameObject* root);
  void CreateHooks(GameObject& object);
  void EnableHooks(GameObject& object);
  void DisableHooks(GameObject& object);
  void StartDueComponents();
  int PhysicsSteps();
  // Calls one per-frame hook on every component of a hook list that still has it (creation order).
  template <class Hook>
  void RunHooks(std::vector<Component*>& list, uint8_t bit, Hook hook);
  void CompactHookLists();
  void ResumeRoutines();
  void RunDelayedCalls();
  void FlushDestroys();
  void DestroyNow(GameObject* object);
  void UnloadScene();
  void UnloadAll();
  void DestroyRoots(bool keepMarked);
  void RunBuildHooks();
  void CompactComponents();
  void Advance(RoutineEntry& entry);
  template <class F>
  void ForEachLiveComponent(F&& f);
  bool IsFindable(const Component* c) const {
    return c && !c->destroyed_ && c->owner_->activeInHierarchy() && !c->owner_->destroyRequested_;
  }
  const std::vector<Component*>* ComponentsOfClass(const std::type_info& type) const;
  void ForgetClassEntries(GameObject& object);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> objectOrder_;  // creation order; nulls are compacted away
  std::vector<Component*> components_;    // creation order; nulls are compacted away
  // The components that may have each per-frame hook, in creation order: a component leaves a
  // list once its hook turns out to be the base's empty one. Nulls are compacted away.
  std::vector<Component*> physicsHooks_;
  std::vector<Component*> frameHooks_;
  std::vector<Component*> lateHooks_;
  bool hookListsDirty_ = false;
  // The components of each class (the exact class), in creation order; nulls are compacted away.
  std::unordered_map<std::type_index, std::vector<Component*>> byClass_;
  bool byClassDirty_ = false;
  std::vector<GameObject*> pendingBuild_;
  std::vector<ObjectHandle> destroyQueue_;
  struct TimedDestroy {
    ObjectHandle handle;
    double due;
  };
  std::vector<TimedDestroy> timedDestroys_;
  int buildDepth_ = 0;
  bool sceneLoading_ = false;
  bool componentsDirty_ = false;
  bool objectsDirty_ = false;

  std::map<int, SceneBuilder> scenes_;
  int activeScene_ = -1;
  int requestedScene_ = -1;
  int sceneLoads_ = 0;
  std::vector<std::pair<int, std::function<void(int)>>> sceneLoadedListeners_;
  int nextListenerId_ = 1;

  std::map<std::string, Template, std::less<>> resources_;

  std::vector<DelayedCall> calls_;
  std::vector<RoutineEntry> routines_;

  Time time_;
  double physicsAccumulator_ = 0.0;
  Random random_;
  Input input_;
  PointerRouter* pointerRouter_ = nullptr;
  FrameRenderer* renderer_ = nullptr;
  std::unique_ptr<PhysicsStepper> physics_;
  FrameProfile profile_;
  bool quitRequested_ = false;
  struct ActivationScratch {
    std::vector<GameObject*> changed;
    std::vector<Node*> stack;
  };
  std::deque<ActivationScratch> activationScratch_;  // references stay valid as it grows
  size_t activationDepth_ = 0;
};

template <class T>
T* Engine::FindObjectOfType() const {
  if constexpr (std::is_final_v<T>) {
    if (const std::vector<Component*>* list = ComponentsOfClass(typeid(T))) {
      for (Component* c : *list) {
        if (IsFindable(c)) return static_cast<T*>(c);
      }
    }
    return nullptr;
  } else {
    for (Component* c : components_) {
      if (!IsFindable(c)) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
}

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& out) const {
  if constexpr (std::is_final_v<T>) {
    if (const std::vector<Component*>* list = ComponentsOfClass(typeid(T))) {
      for (Component* c : *list) {
        if (IsFindable(c)) out.push_back(static_cast<T*>(c));
      }
    }
  } else {
    for (Component* c : components_) {
      if (!IsFindable(c)) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
  }
}

// A reference to a component that reads as null once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component) { Set(component); }  // NOLINT: implicit on purpose, like a plain reference
  Ref& operator=(T* component) {
    Set(component);
    return *this;
  }
  T* get() const {
    if (!ptr_) return nullptr;
    Engine* e = Engine::Current();
    return e && e->IsAlive(owner_) ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  void Set(T* component) {
    ptr_ = component;
    owner_ = component ? component->gameObject().handle() : ObjectHandle{};
  }
  T* ptr_ = nullptr;
  ObjectHandle owner_;
};

// The same for objects.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* object) : handle_(object ? object->handle() : ObjectHandle{}) {}  // NOLINT
  GameObject* get() const {
    Engine* e = Engine::Current();
    return e ? e->Get(handle_) : nullptr;
  }
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectHandle handle() const { return handle_; }

 private:
  ObjectHandle handle_;
};

// A reference to a node that reads as null once its object is destroyed.
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* node) : object_(node ? &node->gameObject() : nullptr) {}  // NOLINT
  Node* get() const {
    GameObject* o = object_.get();
    return o ? &o->transform() : nullptr;
  }
  Node* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  ObjectRef object_;
};

}  // namespace sky
