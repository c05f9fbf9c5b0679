/*
 * Owns the objects in numbered slots, runs the component hooks and drives the frame. RunFrame
 * starts due components, then goes through physics, input, frame hooks, routines, delayed calls,
 * late hooks and rendering; queued destroys and a requested scene load come last, when the frame's
 * hooks are over. Hooks may create, stop or destroy things while a list is being walked, so
 * removal puts a null or a dead mark in place and compaction comes later. The created,
 * enabledCalled, started and destroyed flags on a component decide which hook it may get next.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/log/Log.h"

namespace sky {
namespace {

Engine* g_current = nullptr;
// Generations are unique in the process, so a handle kept from an engine that is gone
// (a static reference across tests or engine restarts) never matches a new object.
uint32_t g_nextGeneration = 1;
// Waits and delays are compared with a small tolerance so that a 0.5 s wait at 60
// frames per second ends after 30 frames, not 31, whatever the rounding of the sums.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

Engine::Engine(uint64_t seed) : random_(seed) {
  slots_.resize(1);  // slot 0 stays empty so that index 0 is null
  objectOrder_.reserve(4096);
  components_.reserve(8192);
  physicsHooks_.reserve(8192);
  frameHooks_.reserve(8192);
  lateHooks_.reserve(8192);
  calls_.reserve(256);
  routines_.reserve(256);
  destroyQueue_.reserve(256);
  Routine::PrewarmPool();
  g_current = this;
}

Engine::~Engine() {
  // Objects go while physics_ still exists, because DestroyNow reports the destroyed subtree to
  // it.
  UnloadAll();
  physics_.reset();
  if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

// ---------------------------------------------------------------------------------------
// Objects

GameObject* Engine::CreateObject(std::string name, Node* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    // A freed slot is used again before the table grows; its new generation makes handles to the
    // earlier object in that slot fail IsAlive.
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.generation = g_nextGeneration++;
  slot.object = std::make_unique<GameObject>(this, ObjectHandle{index, slot.generation}, std::move(name));
  GameObject* object = slot.object.get();
  // Inside a build the hooks are held back, so that OnCreated runs when the tree around the
  // component is complete; RunBuildHooks clears the mark.
  if (buildDepth_ > 0) {
    object->pendingBuild_ = true;
    pendingBuild_.push_back(object);
  }
  objectOrder_.push_back(object);
  if (parent) object->transform().SetParent(parent, false);
  return object;
}

bool Engine::IsAlive(ObjectHandle handle) const {
  return handle.index != 0 && handle.index < slots_.size() && slots_[handle.index].generation == handle.generation &&
         slots_[handle.index].object != nullptr;
}

GameObject* Engine::Get(ObjectHandle handle) const {
  return IsAlive(handle) ? slots_[handle.index].object.get() : nullptr;
}

void Engine::KeepAcrossLoads(GameObject* object) {
  // The mark goes on the root, the only level DestroyRoots looks at, so keeping a child keeps its
  // whole tree.
  if (object) object->transform().root()->gameObject().keepAcrossLoads_ = true;
}

void Engine::Destroy(GameObject* object) {
  // The object lives on until FlushDestroys; a second request is dropped, and storing the handle
  // lets the queue outlast an object that goes earlier with its parent.
  if (!object || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object->handle());
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay <= 0.0f) {
    Destroy(object);
    return;
  }
  timedDestroys_.push_back({object->handle(), time_.time + delay});
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  assert(buildDepth_ > 0);
  // Builds nest: when a template builds another, the depth goes 1, 2, 1, 0 and the hooks run once,
  // at 0, for both. During a scene load LoadSceneNow runs them itself.
  if (--buildDepth_ > 0 || sceneLoading_) return;
  // A copy made during play: created and enabled at once, started next frame.
  RunBuildHooks();
}

// Created hooks for every object of the finished build, then enabled hooks, in creation order.
void Engine::RunBuildHooks() {
  // Taking the list leaves an empty one for builds that a hook starts, which run their own hooks
  // before this pass goes on.
  std::vector<GameObject*> built;
  built.swap(pendingBuild_);
  // Cleared for the whole build before the first hook, so that an activation change made by a hook
  // treats these objects as live instead of skipping them.
  for (GameObject* o : built) o->pendingBuild_ = false;
  for (GameObject* o : built) CreateHooks(*o);
  for (GameObject* o : built) EnableHooks(*o);
  built.clear();
  if (pendingBuild_.empty()) pendingBuild_.swap(built);  // keep the capacity
}

GameObject* Engine::Instantiate(const Template& templ, Node* parent) {
  if (!templ) {
    Log::Format("Instantiate: template \"%s\" is empty", templ.name.c_str());
    return nullptr;
  }
  BeginBuild();
  GameObject* root = templ.build(*this);
  // Attached before EndBuild, so the hooks already see the final parent and whether the object is
  // active under it.
  if (root && parent) root->transform().SetParent(parent, false);
  EndBuild();
  return root;
}

GameObject* Engine::Instantiate(const Template& templ, const Vec3& position, const Quat& rotation, Node* parent) {
  if (!templ) {
    Log::Format("Instantiate: template \"%s\" is empty", templ.name.c_str());
    return nullptr;
  }
  BeginBuild();
  GameObject* root = templ.build(*this);
  if (root) {
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPositionAndRotation(position, rotation);
  }
  EndBuild();
  return root;
}

void Engine::RegisterResource(const std::string& path, Template templ) {
  if (templ.name.empty()) templ.name = path;
  resources_[path] = std::move(templ);
}

const Template* Engine::FindResource(std::string_view path) const {
  auto it = resources_.find(path);
  return it == resources_.end() ? nullptr : &it->second;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (GameObject* o : objectOrder_) {
    if (o && o->activeInHierarchy_ && o->tag_ == tag) return o;
  }
  return nullptr;
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* o : objectOrder_) {
    if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
  }
}

GameObject* Engine::Find(std::string_view name) const {
  for (GameObject* o : objectOrder_) {
    if (o && o->activeInHierarchy_ && o->name_ == name) return o;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Hooks

void Engine::OnComponentAttached(GameObject* object, Component* component) {
  components_.push_back(component);
  // Keyed by the exact dynamic class, so a lookup with a base class does not find its derived
  // components.
  std::vector<Component*>& sameClass = byClass_[std::type_index(typeid(*component))];
  if (sameClass.capacity() == 0) sameClass.reserve(64);
  sameClass.push_back(component);
  // A component enters all three hook lists at first; a hook left at its base version clears its
  // bit when called, and RunHooks then drops the component from that list.
  physicsHooks_.push_back(component);
  frameHooks_.push_back(component);
  lateHooks_.push_back(component);
  if (object->pendingBuild_ || !object->activeInHierarchy_) return;
  // Added to a live object: created and enabled at once, started next frame.
  component->created_ = true;
  component->OnCreated();
  // Checked again because OnCreated may have disabled the component, deactivated its object or
  // already led to OnEnabled.
  if (component->enabled_ && object->activeInHierarchy_ && !component->enabledCalled_ && !component->destroyed_) {
    component->enabledCalled_ = true;
    component->OnEnabled();
  }
}

const std::vector<Component*>* Engine::ComponentsOfClass(const std::type_info& type) const {
  auto it = byClass_.find(std::type_index(type));
  return it == byClass_.end() ? nullptr : &it->second;
}

void Engine::ForgetClassEntries(GameObject& object) {
  for (auto& c : object.components_) {
    const Component& component = *c;  // typeid of the object, not of an expression that calls operator*
    auto it = byClass_.find(std::type_index(typeid(component)));
    if (it == byClass_.end()) continue;
    auto entry = std::find(it->second.begin(), it->second.end(), c.get());
    if (entry != it->second.end()) *entry = nullptr;
  }
  byClassDirty_ = true;
}

void Engine::CreateHooks(GameObject& object) {
  if (!object.activeInHierarchy_) return;
  // By index with the size read anew, since OnCreated may add components to this object. A
  // disabled component is created too; the enabled flag matters just for OnEnabled.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->created_ || c->destroyed_) continue;
    // Set before the call, so that a hook which leads back here does not run OnCreated twice.
    c->created_ = true;
    c->OnCreated();
  }
}

void Engine::EnableHooks(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_) return;  // a hook may deactivate its own object
    Component* c = object.components_[i].get();
    if (!c->created_ || !c->enabled_ || c->enabledCalled_ || c->destroyed_) continue;
    c->enabledCalled_ = true;
    c->OnEnabled();
  }
}

void Engine::DisableHooks(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    // Pairs the hooks: a component whose OnEnabled has not run gets no OnDisabled.
    if (!c->enabledCalled_) continue;
    c->enabledCalled_ = false;
    c->OnDisabled();
  }
}

void Engine::OnActiveChanged(GameObject* root) {
  // Refresh the cached flags of the subtree, remembering who changed, in pre-order.
  // Hooks may activate other objects, so each nesting depth has its own scratch lists;
  // once they have grown, (de)activating allocates nothing.
  if (activationDepth_ >= activationScratch_.size()) activationScratch_.emplace_back();
  ActivationScratch& scratch = activationScratch_[activationDepth_];
  ++activationDepth_;
  std::vector<GameObject*>& changed = scratch.changed;
  std::vector<Node*>& stack = scratch.stack;
  changed.clear();
  stack.clear();
  stack.push_back(&root->transform());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    GameObject& o = n->gameObject();
    bool before = o.activeInHierarchy_;
    o.RefreshActiveInHierarchy();
    // Hooks wait until the whole subtree is refreshed, so they do not see half-updated flags; an
    // object whose state stays the same, such as a child switched off itself, gets none.
    if (before != o.activeInHierarchy_) changed.push_back(&o);
    const auto& kids = n->children();
    // Pushed in reverse because the stack pops the last one first: children A, B go on as B, A,
    // and A's subtree is visited before B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  for (GameObject* o : changed) {
    if (o->pendingBuild_) continue;
    // Read now rather than when listed, as a hook of an earlier object may have switched this one
    // back.
    if (o->activeInHierarchy_) {
      CreateHooks(*o);
      EnableHooks(*o);
    } else {
      DisableHooks(*o);
      StopRoutinesOfObject(o);
    }
  }
  --activationDepth_;
}

void Engine::OnComponentEnabledChanged(Component* c) {
  GameObject& o = *c->owner_;
  if (o.pendingBuild_ || !o.activeInHierarchy_ || c->destroyed_) return;
  if (c->enabled_ && !c->enabledCalled_) {
    if (!c->created_) {
      c->created_ = true;
      c->OnCreated();
    }
    c->enabledCalled_ = true;
    c->OnEnabled();
  } else if (!c->enabled_ && c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisabled();
  }
}

// ---------------------------------------------------------------------------------------
// Destroy

void Engine::DestroyNow(GameObject* object) {
  // The whole subtree, parents before children.
  std::vector<GameObject*> subtree;
  std::vector<Node*> stack{&object->transform()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    subtree.push_back(&n->gameObject());
    const auto& kids = n->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  // The whole subtree is disabled before the first OnDestroyed, so these hooks still find the
  // other objects of the tree in place.
  for (GameObject* o : subtree) {
    o->destroyRequested_ = true;
    DisableHooks(*o);
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;
      if (c->created_) c->OnDestroyed();
      c->destroyed_ = true;
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      // After the destroy hooks, so that calls and routines they start on these components are
      // caught as well, and before the memory goes, since the entries hold plain pointers.
      CancelCalls(c.get(), {});
      StopRoutines(c.get(), {});
    }
  }
  if (physics_) physics_->OnObjectsDestroyed(subtree);
  object->transform().DetachFromParent();
  // Free the slots; children are freed with their parent's tree.
  for (GameObject* o : subtree) {
    o->dead_ = true;
    ForgetClassEntries(*o);
  }
  // One pass over each list with the dead_ marks clears the whole subtree, however many components
  // it has; it reads owner_, so it must come before the objects are freed.
  for (std::vector<Component*>* list : {&components_, &physicsHooks_, &frameHooks_, &lateHooks_}) {
    for (Component*& c : *list) {
      if (c && c->owner_->dead_) c = nullptr;
    }
  }
  for (GameObject*& o : objectOrder_) {
    if (o && o->dead_) o = nullptr;
  }
  componentsDirty_ = objectsDirty_ = true;
  for (GameObject* o : subtree) {
    uint32_t index = o->handle_.index;
    Slot& slot = slots_[index];
    ++slot.generation;
    // Children keep pointers to their parent node until deleted: drop links first.
    o->transform().children_.clear();
    o->transform().parent_ = nullptr;
    slot.object.reset();
    freeSlots_.push_back(index);
  }
}

void Engine::FlushDestroys() {
  for (size_t i = 0; i < timedDestroys_.size();) {
    if (time_.time + kTimeTolerance >= timedDestroys_[i].due) {
      if (GameObject* o = Get(timedDestroys_[i].handle)) Destroy(o);
      // The last entry fills the gap and i stays put, so that the moved entry is examined next;
      // the order of the list is not kept.
      timedDestroys_[i] = timedDestroys_.back();
      timedDestroys_.pop_back();
    } else {
      ++i;
    }
  }
  // Oldest request first; a child may already have gone with its parent.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    // OnDisabled or OnDestroyed may queue more objects; the loop reads the size anew and destroys
    // them in this same flush.
    if (GameObject* o = Get(destroyQueue_[i])) DestroyNow(o);
  }
  destroyQueue_.clear();
  CompactComponents();
}

void Engine::CompactComponents() {
  if (componentsDirty_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    hookListsDirty_ = true;
    componentsDirty_ = false;
  }
  CompactHookLists();
  if (byClassDirty_) {
    for (auto& [type, list] : byClass_) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    byClassDirty_ = false;
  }
  if (objectsDirty_) {
    objectOrder_.erase(std::remove(objectOrder_.begin(), objectOrder_.end(), nullptr), objectOrder_.end());
    objectsDirty_ = false;
  }
}

// ---------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) { scenes_[buildIndex] = std::move(builder); }

// Takes effect at the end of the running or next frame; of several requests the last one counts.
void Engine::LoadScene(int buildIndex) { requestedScene_ = buildIndex; }

// Destroys every root object (and so everything), or all but those kept across loads.
void Engine::DestroyRoots(bool keepMarked) {
  std::vector<GameObject*> roots;
  for (GameObject* o : objectOrder_) {
    if (o && !o->transform().parent() && !(keepMarked && o->keepAcrossLoads_)) roots.push_back(o);
  }
  for (GameObject* o : roots) DestroyNow(o);
  destroyQueue_.clear();
  CompactComponents();
}

void Engine::UnloadScene() {
  DestroyRoots(true);
  timedDestroys_.clear();
}

void Engine::UnloadAll() { DestroyRoots(false); }

void Engine::LoadSceneNow(int buildIndex) {
  auto it = scenes_.find(buildIndex);
  if (it == scenes_.end()) {
    Log::Format("LoadScene: no scene with build index %d", buildIndex);
    return;
  }
  UnloadScene();
  // The profile describes the scene's own frames; a load requested during a frame is its first entry.
  profile_.Reset();
  // Every scene starts with the clock running, whatever the previous one left.
  time_.timeScale = 1.0f;
  physicsAccumulator_ = 0.0;
  activeScene_ = buildIndex;
  ++sceneLoads_;

  sceneLoading_ = true;
  BeginBuild();
  it->second(*this);
  EndBuild();
  sceneLoading_ = false;

  // sceneLoading_ is already false here: an Instantiate inside one of these hooks runs its own
  // hooks in EndBuild, which would otherwise return early and leave them pending.
  RunBuildHooks();
  for (size_t i = 0; i < sceneLoadedListeners_.size(); ++i) sceneLoadedListeners_[i].second(buildIndex);
  // Started within the load itself, so the scene's first frame finds these components ready; kept
  // ones have started_ set and are passed over.
  StartDueComponents();
}

int Engine::AddSceneLoadedListener(std::function<void(int)> listener) {
  int id = nextListenerId_++;
  sceneLoadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneLoadedListeners_, [id](const auto& l) { return l.first == id; });
}

// ---------------------------------------------------------------------------------------
// The frame

void Engine::SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }

void Engine::StartDueComponents() {
  // The size is read on every turn, so a component that an OnStarted adds and enables is started
  // in this same pass.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->created_ || !c->enabledCalled_ || c->destroyed_) continue;
    c->started_ = true;
    c->OnStarted();
  }
}

void Engine::CompactHookLists() {
  if (!hookListsDirty_) return;
  for (std::vector<Component*>* list : {&physicsHooks_, &frameHooks_, &lateHooks_}) {
    list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
  }
  hookListsDirty_ = false;
}

template <class Hook>
void Engine::RunHooks(std::vector<Component*>& list, uint8_t bit, Hook hook) {
  // Components added by a hook wait for the next frame: they are not started yet anyway.
  size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enabledCalled_ || c->destroyed_) continue;
    hook(*c);
    // A cleared bit means that the base hook ran, so an override must not call its base version if
    // it is to be called again. The slot is compared with c because the hook may have changed the
    // list.
    if ((c->hooks_ & bit) == 0 && i < list.size() && list[i] == c) {
      list[i] = nullptr;
      hookListsDirty_ = true;
    }
  }
  CompactHookLists();
}

int Engine::PhysicsSteps() {
  // Frame time collects here and is spent in whole steps: with a step of 0.02 s, a 0.05 s frame
  // would run two and carry 0.01 s over.
  physicsAccumulator_ += static_cast<double>(time_.deltaTime);
  const double step = Time::kFixedDeltaTime;
  float frameDelta = time_.deltaTime;
  int steps = 0;
  // The tolerance counts a sum that rounding left just short of a step; the tiny negative
  // remainder this can leave is set to 0 below.
  while (physicsAccumulator_ + 1e-9 >= step) {
    physicsAccumulator_ -= step;
    ++steps;
    time_.inPhysicsStep = true;
    // Hooks that read deltaTime inside a step get the fixed step; the frame's value is put back
    // before the physics events go out.
    time_.deltaTime = Time::kFixedDeltaTime;
    RunHooks(physicsHooks_, Component::kPhysicsStepHook, [](Component& c) { c.OnPhysicsStep(); });
    if (physics_) physics_->Step(Time::kFixedDeltaTime);
    time_.fixedTime += step;
    time_.inPhysicsStep = false;
    time_.deltaTime = frameDelta;
    if (physics_) physics_->DispatchEvents();
  }
  if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;
  return steps;
}

void Engine::RunFrame(float unscaledDeltaTime) {
  time_.unscaledDeltaTime = unscaledDeltaTime;
  time_.unscaledTime += unscaledDeltaTime;
  time_.deltaTime = unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  FrameProfile::Clock::time_point mark = FrameProfile::Clock::now();
  // Charges the time since the previous lap to the given phase, so it must be called right after
  // that phase.
  auto lap = [&](FrameProfile::Phase phase) {
    FrameProfile::Clock::time_point now = FrameProfile::Clock::now();
    profile_.Add(phase, now - mark);
    mark = now;
  };
  StartDueComponents();  // 1
  lap(FrameProfile::kStart);
  int steps = PhysicsSteps();  // 2
  lap(FrameProfile::kPhysics);
  input_.BeginFrame();  // 3
  if (pointerRouter_) pointerRouter_->RoutePointers(*this, input_);
  lap(FrameProfile::kInput);
  RunHooks(frameHooks_, Component::kFrameHook, [](Component& c) { c.OnFrame(); });  // 4
  lap(FrameProfile::kFrameHooks);
  ResumeRoutines();  // 5
  RunDelayedCalls();
  lap(FrameProfile::kRoutines);
  RunHooks(lateHooks_, Component::kLateFrameHook, [](Component& c) { c.OnLateFrame(); });  // 6
  lap(FrameProfile::kLateHooks);
  if (renderer_) renderer_->Render(*this);  // 7
  lap(FrameProfile::kRender);
  FlushDestroys();  // 8
  lap(FrameProfile::kDestroy);
  if (requestedScene_ >= 0) {
    int scene = requestedScene_;
    // Cleared before the load, so that a LoadScene made by the new scene's hooks is kept for the
    // next frame.
    requestedScene_ = -1;
    LoadSceneNow(scene);
    lap(FrameProfile::kSceneLoad);
  }
  profile_.EndFrame(steps);
}

// ---------------------------------------------------------------------------------------
// Delayed calls

void Engine::ScheduleCall(Component* target, int operation, float delay, float period) {
  // The object's handle goes in beside the raw pointer so that RunDelayedCalls can tell whether
  // the target still exists before touching it.
  calls_.push_back({target, target->gameObject().handle(), operation, time_.time + std::max(0.0f, delay), period, false});
}

void Engine::CancelCalls(Component* target, std::string_view operation) {
  for (DelayedCall& call : calls_) {
    if (call.cancelled || call.target != target) continue;
    if (operation.empty() || operation == target->operations_[static_cast<size_t>(call.operation)].name) {
      // Marked, not erased: the request may come from a call that RunDelayedCalls is running, and
      // erasing would shift the entries under its loop.
      call.cancelled = true;
    }
  }
}

bool Engine::HasCalls(const Component* target, std::string_view operation) const {
  for (const DelayedCall& call : calls_) {
    if (call.cancelled || call.target != target) continue;
    if (operation.empty() || operation == target->operations_[static_cast<size_t>(call.operation)].name) return true;
  }
  return false;
}

int Engine::pendingCallCount() const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return !c.cancelled; }));
}

void Engine::RunDelayedCalls() {
  // Calls scheduled by the ones run here lie past count and wait for the next frame, even with a
  // delay of 0.
  size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled || time_.time + kTimeTolerance < calls_[i].due) continue;
    // IsAlive comes first, since the target pointer may be followed only while its object exists.
    if (!IsAlive(calls_[i].owner) || calls_[i].target->destroyed_) {
      calls_[i].cancelled = true;
      continue;
    }
    Component* target = calls_[i].target;
    int op = calls_[i].operation;
    if (calls_[i].period < 0.0f) {
      // Ended before it runs, so an operation that invokes itself again adds a fresh entry, and
      // IsInvoking does not count the call being run.
      calls_[i].cancelled = true;
    } else {
      // The next run is a period after this one was due, so the rate does not drift.
      calls_[i].due += std::max(calls_[i].period, 1e-4f);
    }
    target->operations_[static_cast<size_t>(op)].run();
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

// ---------------------------------------------------------------------------------------
// Timed routines

void Engine::StartRoutine(Component* owner, Routine routine, const char* name) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  if (!owner->gameObject().activeInHierarchy()) {
    Log::Format("StartRoutine: %s is inactive; routine \"%s\" not started", owner->gameObject().name().c_str(), name);
    handle.destroy();
    return;
  }
  routines_.push_back({owner, name, handle, 0.0, 0, false, false});
  // Runs the routine to its first wait before returning to the caller.
  Advance(routines_.back());
}

void Engine::Advance(RoutineEntry& entryRef) {
  // The entry may move while the routine runs (it can start routines): keep its index.
  size_t index = static_cast<size_t>(&entryRef - routines_.data());
  Routine::Handle h = routines_[index].handle;
  routines_[index].running = true;
  h.promise().wait.kind = RoutineWait::Kind::None;
  h.resume();
  // Looked up again by index, since the resume may have moved the list.
  RoutineEntry& e = routines_[index];
  e.running = false;
  // dead here means the routine was stopped while it ran; StopRoutines left the handle, since a
  // running coroutine cannot be destroyed.
  if (e.dead || h.done()) {
    h.destroy();
    e.handle = nullptr;
    e.dead = true;
    return;
  }
  const RoutineWait& wait = h.promise().wait;
  switch (wait.kind) {
    case RoutineWait::Kind::Seconds:
      e.resumeAt = time_.time + wait.seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      e.resumeAt = time_.unscaledTime + wait.seconds;
      break;
    case RoutineWait::Kind::Frame:
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Until:
      // Until gets a frame number as well, so a condition set in frame 10 is first tested in frame
      // 11.
      e.resumeFrame = time_.frameCount + 1;
      break;
  }
}

void Engine::ResumeRoutines() {
  // Routines started during this pass have already run to their first wait and are left for the
  // next frame.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.dead || !e.handle) continue;
    const RoutineWait& wait = e.handle.promise().wait;
    bool due = false;
    switch (wait.kind) {
      case RoutineWait::Kind::Seconds:
        due = time_.time + kTimeTolerance >= e.resumeAt;
        break;
      case RoutineWait::Kind::RealSeconds:
        due = time_.unscaledTime + kTimeTolerance >= e.resumeAt;
        break;
      case RoutineWait::Kind::Frame:
      case RoutineWait::Kind::None:
        due = time_.frameCount >= e.resumeFrame;
        break;
      case RoutineWait::Kind::Until:
        due = time_.frameCount >= e.resumeFrame && wait.until && wait.until();
        break;
    }
    // Indexed again instead of using e, because wait.until() may have started a routine and moved
    // the list.
    if (due) Advance(routines_[i]);
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
}

void Engine::StopRoutines(Component* owner, std::string_view name) {
  for (RoutineEntry& e : routines_) {
    if (e.dead || e.owner != owner) continue;
    if (!name.empty() && name != e.name) continue;
    e.dead = true;
    // A running one is destroyed by Advance as soon as control comes back from it.
    if (!e.running && e.handle) {
      e.handle.destroy();
      e.handle = nullptr;
    }
  }
}

void Engine::StopRoutinesOfObject(GameObject* object) {
  for (auto& c : object->components_) StopRoutines(c.get(), {});
}

int Engine::activeRoutineCount() const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.dead; }));
}

// ---------------------------------------------------------------------------------------
// Application notifications

template <class F>
void Engine::ForEachLiveComponent(F&& f) {
  // Components attached by a notification lie past count and do not get it.
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->enabledCalled_ && !c->destroyed_) f(*c);
  }
}

void Engine::NotifyApplicationFocus(bool focused) {
  ForEachLiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::NotifyApplicationPause(bool paused) {
  ForEachLiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::NotifyApplicationQuit() {
  ForEachLiveComponent([&](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace sky
