/*
 * Mirrors engine components into a physics world through a table of entries, one for each
 * simulated collider or body. Registering only queues an entry; the next Step creates its world
 * object, pushes node changes in, simulates, and writes dynamic bodies back to their nodes.
 * DispatchEvents then turns the world's pairs into component callbacks. Components and world
 * objects refer to an entry by its index plus one, so zero means none, and freed slots are reused.
 * Velocity and forces given before a body is simulated are held on the body or its entry until a
 * step can use them.
 */
#include "platform/physics/PhysicsBridge.h"

#include <algorithm>
#include <array>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace sky {

// A slot is live while used is set, and has a world object only once id is set as well, so the
// step loops test both.
struct PhysicsBridge::Entry {
  Collider* collider = nullptr;   // null for a body without a collider of its own
  RigidBody* body = nullptr;      // own body, or the body of an ancestor
  bool drivesBody = false;        // this entry is the body's own simulated object
  ObjectHandle owner;
  ColliderId id;
  // The pose last exchanged with the world. SyncIn takes a difference from it as a move made
  // outside the simulation.
  Vec3 lastPos;
  Quat lastRot;
  Vec3 lastScale{1, 1, 1};
  // The activation last told to the world, so only changes are sent.
  bool active = false;
  bool used = false;
  // Forces given while the body was not yet in the world (made or activated since the last
  // step) wait here for the step that adds it, so a pooled bullet pushed in the frame it is
  // taken still flies.
  struct QueuedForce {
    Vec3 force;
    Vec3 point;
    ForceMode mode;
    enum class Kind : uint8_t { World, Relative, AtPoint } kind;
  };
  std::array<QueuedForce, 4> queued{};
  int queuedCount = 0;
};

namespace {

PhysicsBridge* g_lastBridge = nullptr;  // the bridge asked for last: bodies ask many times a frame

// Bakes the object's scale into the sizes and the center offset, as Create and SetTransform are
// given only a position and rotation.
ColliderDesc DescribeShape(const Collider* c, const Vec3& scale) {
  ColliderDesc d;
  if (!c) {
    // A body with no collider of its own still integrates; a tiny ghost stands for it.
    d.shape = ShapeType::Sphere;
    d.radius = 0.01f;
    d.isTrigger = true;
    return d;
  }
  d.isTrigger = c->isTrigger;
  d.center = Vec3::Scale(c->center, scale);
  switch (c->shape()) {
    case Collider::Shape::Box:
      d.shape = ShapeType::Box;
      d.size = Vec3::Scale(static_cast<const BoxCollider*>(c)->size, scale);
      // A mirrored object has negative scale, but a box size must stay positive.
      d.size = {std::fabs(d.size.x), std::fabs(d.size.y), std::fabs(d.size.z)};
      break;
    case Collider::Shape::Sphere:
    case Collider::Shape::Capsule: {
      d.shape = ShapeType::Sphere;
      float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      d.radius = static_cast<const SphereCollider*>(c)->radius * s;
      break;
    }
  }
  return d;
}

// Packs the handle into one number: index 3, generation 2 gives 0x0000000300000002. Colliders
// sharing this key ignore each other.
uint64_t OwnerKey(const GameObject& o) {
  return (static_cast<uint64_t>(o.handle().index) << 32) | o.handle().generation;
}


}  // namespace

PhysicsBridge::PhysicsBridge(Engine& engine) : engine_(engine), world_(std::make_unique<PhysicsWorld>()) {
  entries_.reserve(1024);
  pending_.reserve(256);
}

PhysicsBridge::~PhysicsBridge() {
  // Otherwise the cached pointer would dangle, and Of could match it against a later stepper at
  // the same address.
  if (g_lastBridge == this) g_lastBridge = nullptr;
}

// The pointer comparison spares the dynamic_cast on repeated calls for the same engine. With no
// bridge installed, it makes one and hands ownership to the engine.
PhysicsBridge& PhysicsBridge::Of(Engine& engine) {
  PhysicsStepper* installed = engine.physics();
  if (installed && installed == g_lastBridge) return *g_lastBridge;
  if (auto* bridge = dynamic_cast<PhysicsBridge*>(installed)) {
    g_lastBridge = bridge;
    return *bridge;
  }
  auto made = std::make_unique<PhysicsBridge>(engine);
  // Taken before the move, which leaves made empty.
  PhysicsBridge& bridge = *made;
  engine.SetPhysics(std::move(made));
  return bridge;
}

// Takes a freed slot before growing the table. The slot is reset in full, so no id, queued force
// or owner of its last user survives.
int PhysicsBridge::AllocateEntry(ObjectHandle owner) {
  int index;
  if (!freeEntries_.empty()) {
    index = freeEntries_.back();
    freeEntries_.pop_back();
  } else {
    index = static_cast<int>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[static_cast<size_t>(index)];
  e = Entry{};
  e.used = true;
  e.owner = owner;
  pending_.push_back(index);
  return index;
}

void PhysicsBridge::Register(Collider* collider) {
  // A non-zero entry_ means already registered; a second entry would simulate the same collider
  // twice.
  if (collider->entry_ != 0) return;
  int index = AllocateEntry(collider->gameObject().handle());
  entries_[static_cast<size_t>(index)].collider = collider;
  collider->entry_ = index + 1;
}

void PhysicsBridge::Register(RigidBody* body) {
  if (body->entry_ != 0) return;
  // The body's own collider, if any, becomes its simulated object when it is created.
  int index = AllocateEntry(body->gameObject().handle());
  Entry& e = entries_[static_cast<size_t>(index)];
  e.body = body;
  e.drivesBody = true;
  body->entry_ = index + 1;
}

// Works in two passes: the first merges bodies with colliders on the same object, the second
// creates what remains. Bodies are resolved here rather than in Register, so the order in which an
// object's components register does not matter.
void PhysicsBridge::CreatePending() {
  if (pending_.empty()) return;
  // A body whose object also has a collider uses the collider's entry; drop the spare.
  for (int index : pending_) {
    Entry& e = entries_[static_cast<size_t>(index)];
    if (!e.used || e.collider) continue;
    // A collider that has not registered yet has no entry to share, so the body keeps its own.
    if (Collider* own = e.body->gameObject().GetComponent<Collider>(); own && own->entry_ != 0) {
      e.body->entry_ = own->entry_;
      e.used = false;
      freeEntries_.push_back(index);
    }
  }
  for (int index : pending_) {
    Entry& e = entries_[static_cast<size_t>(index)];
    // Spares dropped by the first pass are still listed in pending_ and are skipped here by used.
    if (!e.used || !engine_.IsAlive(e.owner)) continue;
    if (e.collider) {
      RigidBody* body = e.collider->GetComponentInParent<RigidBody>();
      e.body = body;
      // True only when collider and body sit on the same object. A collider on a child gets the
      // body but does not drive it.
      e.drivesBody = body && &body->gameObject() == &e.collider->gameObject();
      if (e.drivesBody) body->entry_ = index + 1;
    }
    CreateEntry(e);
  }
  pending_.clear();
}

// Needs a live owner, and e.body and e.drivesBody already resolved. Settings are read from the
// body now; velocity can be set only after Create has returned an id.
void PhysicsBridge::CreateEntry(Entry& e) {
  GameObject* object = engine_.Get(e.owner);
  Node& node = object->transform();
  e.lastScale = node.lossyScale();
  ColliderDesc d = DescribeShape(e.collider, e.lastScale);
  if (e.drivesBody) {
    d.kind = e.body->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    d.mass = e.body->mass;
    d.useGravity = e.body->useGravity;
    d.drag = e.body->drag;
    d.angularDrag = e.body->angularDrag;
    d.hasRigidBody = true;
    d.freezeRotation = e.body->freezeRotation;
    d.owner = OwnerKey(e.body->gameObject());
  } else if (e.body) {
    d.kind = BodyKind::Kinematic;  // follows its body's object
    d.hasRigidBody = true;
    // The same key as the body's own shape, so a child collider never collides with its parent
    // body.
    d.owner = OwnerKey(e.body->gameObject());
  } else {
    d.kind = BodyKind::Static;
  }
  // Entry 4 is sent as 5, and DispatchEvents and Raycast subtract the one again. Zero marks a body
  // without a collider, which gets no callbacks and no ray hits.
  d.userData = e.collider ? static_cast<uint64_t>(&e - entries_.data()) + 1 : 0;
  e.lastPos = node.position();
  e.lastRot = node.rotation();
  e.id = world_->Create(d, e.lastPos, e.lastRot);
  // Created active whatever the object's state; SyncIn in the same Step switches it off if needed.
  e.active = true;
  if (e.drivesBody) {
    world_->SetFreezeRotation(e.id, e.body->freezeRotation);
    if (e.body->hasPendingVelocity_) {
      world_->SetVelocity(e.id, e.body->pendingVelocity_);
      e.body->hasPendingVelocity_ = false;
    }
  }
}

// Brings one world object up to date before the simulation. Activation comes first, then shape,
// pose and forces, so forces act on the current pose.
void PhysicsBridge::SyncIn(Entry& e) {
  GameObject* object = engine_.Get(e.owner);
  if (!object) return;
  bool enabled = e.collider ? e.collider->enabled() : e.body->enabled();
  // A disabled body also switches off the collider that serves as its simulated object.
  bool active = object->activeInHierarchy() && enabled && (!e.drivesBody || e.body->enabled());
  if (active != e.active) {
    world_->SetActive(e.id, active);
    e.active = active;
  }
  // While inactive, a dirty shape, a moved node and queued forces all stay pending and are handled
  // in the step that reactivates it.
  if (!active) return;
  Node& node = object->transform();
  if (e.collider && e.collider->shapeDirty_) {
    e.collider->shapeDirty_ = false;
    ColliderDesc d = DescribeShape(e.collider, node.lossyScale());
    world_->SetShape(e.id, d);
  }
  Vec3 p = node.position();
  Quat q = node.rotation();
  // Exact comparison: a tolerance would lose slow moves, while an unconditional write would
  // teleport every body each step.
  if (!p.ExactlyEquals(e.lastPos) || q.x != e.lastRot.x || q.y != e.lastRot.y || q.z != e.lastRot.z ||
      q.w != e.lastRot.w) {
    world_->SetTransform(e.id, p, q);
    e.lastPos = p;
    e.lastRot = q;
  }
  ApplyQueuedForces(e);
}

void PhysicsBridge::ApplyQueuedForces(Entry& e) {
  for (int i = 0; i < e.queuedCount; ++i) {
    const Entry::QueuedForce& f = e.queued[static_cast<size_t>(i)];
    switch (f.kind) {
      case Entry::QueuedForce::Kind::World: world_->AddForce(e.id, f.force, f.mode); break;
      case Entry::QueuedForce::Kind::Relative: world_->AddRelativeForce(e.id, f.force, f.mode); break;
      case Entry::QueuedForce::Kind::AtPoint: world_->AddForceAtPosition(e.id, f.force, f.point, f.mode); break;
    }
  }
  // Cleared so that each force acts in one step only.
  e.queuedCount = 0;
}

// True means the force has been dealt with here and the caller must stop; false sends the caller
// on to the world. An entry that exists but is inactive queues too. The kind numbers follow the
// order of QueuedForce::Kind: 0 World, 1 Relative, 2 AtPoint.
bool PhysicsBridge::QueueForce(const RigidBody* body, const Vec3& force, const Vec3& point, ForceMode mode, int kind) {
  if (body->entry_ == 0) return false;
  Entry& e = entries_[static_cast<size_t>(body->entry_ - 1)];
  if (!e.used || (e.id && e.active)) return false;
  if (e.queuedCount >= static_cast<int>(e.queued.size())) return true;  // more than a step's worth: the rest is dropped
  e.queued[static_cast<size_t>(e.queuedCount++)] = {force, point, mode, static_cast<Entry::QueuedForce::Kind>(kind)};
  return true;
}

// Only dynamic bodies are written back. Kinematic bodies, child colliders and static ones take
// their pose from their nodes.
void PhysicsBridge::SyncOut(Entry& e) {
  if (!e.active || !e.drivesBody || e.body->isKinematic) return;
  GameObject* object = engine_.Get(e.owner);
  if (!object) return;
  Vec3 p;
  Quat q;
  world_->GetTransform(e.id, p, q);
  object->transform().SetPositionAndRotation(p, q);
  // Read back what the node holds, so rounding through the parents is not taken for a move.
  e.lastPos = object->transform().position();
  e.lastRot = object->transform().rotation();
}

// The order matters: new entries need an id before SyncIn, and SyncOut must see the simulated
// pose. Callbacks wait for DispatchEvents, so none run while these loops walk the table.
void PhysicsBridge::Step(float dt) {
  CreatePending();
  for (Entry& e : entries_) {
    if (e.used && e.id) SyncIn(e);
  }
  world_->Step(dt);
  for (Entry& e : entries_) {
    if (e.used && e.id) SyncOut(e);
  }
}

// Tells self's components about other. Triggers get enter, stay and exit; a solid pair gets only
// OnContact, on its first touch.
void PhysicsBridge::Deliver(Entry& self, Entry& other, int kind, bool trigger, const Vec3& point) {
  GameObject* object = engine_.Get(self.owner);
  if (!object || !object->activeInHierarchy()) return;
  ContactInfo info{other.collider, point};
  auto send = [&](GameObject& target) {
    const auto& comps = target.components();
    // The size is read again each turn because a callback may add components.
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      // A callback may have deactivated the object; its remaining components then hear nothing.
      if (!target.activeInHierarchy()) return;
      if (trigger) {
        if (kind == PairEvent::Enter) c->OnTriggerEnter(info);
        else if (kind == PairEvent::Stay) c->OnTriggerStay(info);
        else c->OnTriggerExit(info);
      } else if (kind == PairEvent::Enter) {
        c->OnContact(info);
      }
    }
  };
  send(*object);
  // The body's object hears about the pairs of its child colliders too.
  if (self.body && !self.drivesBody && engine_.IsAlive(self.body->gameObject().handle()) &&
      &self.body->gameObject() != object) {
    send(self.body->gameObject());
  }
}

void PhysicsBridge::DispatchEvents() {
  for (const PairEvent& ev : world_->Events()) {
    if (ev.a == 0 || ev.b == 0) continue;
    size_t ia = static_cast<size_t>(ev.a - 1);
    size_t ib = static_cast<size_t>(ev.b - 1);
    // User data comes back as plain numbers, so the range is checked before indexing.
    if (ia >= entries_.size() || ib >= entries_.size()) continue;
    Entry& a = entries_[ia];
    Entry& b = entries_[ib];
    if (!a.used || !b.used || !a.collider || !b.collider) continue;
    if (!engine_.IsAlive(a.owner) || !engine_.IsAlive(b.owner)) continue;
    Deliver(a, b, ev.kind, ev.trigger, ev.point);
    // Callbacks of the first delivery may have released either entry.
    if (a.used && b.used) Deliver(b, a, ev.kind, ev.trigger, ev.point);
  }
}

// Frees entries while the components can still be read. Clearing entry_ on each component keeps a
// stale index from reaching whoever gets the slot next.
void PhysicsBridge::OnObjectsDestroyed(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) {
    for (const auto& c : o->components()) {
      int entry = 0;
      if (auto* col = dynamic_cast<Collider*>(c.get())) {
        entry = col->entry_;
        col->entry_ = 0;
      } else if (auto* body = dynamic_cast<RigidBody*>(c.get())) {
        // When body and collider share an entry, the collider's branch frees it; freeing it here
        // too would list the slot twice.
        if (body->entry_ != 0 && entries_[static_cast<size_t>(body->entry_ - 1)].collider == nullptr) entry = body->entry_;
        body->entry_ = 0;
      }
      if (entry == 0) continue;
      Entry& e = entries_[static_cast<size_t>(entry - 1)];
      if (!e.used) continue;
      if (e.id) world_->Destroy(e.id);
      e = Entry{};
      freeEntries_.push_back(entry - 1);
      // A slot destroyed before its first step would otherwise be queued twice once reused.
      std::erase(pending_, entry - 1);
    }
  }
}

// Null until the world object exists, which callers take as the sign to use pending values or do
// nothing.
PhysicsBridge::Entry* PhysicsBridge::EntryOf(const RigidBody* body) const {
  if (body->entry_ == 0) return nullptr;
  const Entry& e = entries_[static_cast<size_t>(body->entry_ - 1)];
  if (!e.used || !e.id) return nullptr;
  return const_cast<Entry*>(&e);
}

Vec3 PhysicsBridge::GetVelocity(const RigidBody* body) const {
  if (Entry* e = EntryOf(body)) return world_->GetVelocity(e->id);
  // Returns what SetVelocity stored, so a velocity set before the first step reads back unchanged.
  return body->hasPendingVelocity_ ? body->pendingVelocity_ : Vec3{};
}

void PhysicsBridge::SetVelocity(RigidBody* body, const Vec3& v) {
  if (Entry* e = EntryOf(body)) {
    world_->SetVelocity(e->id, v);
    return;
  }
  // Held on the body, not the entry, so it works even before registration; CreateEntry applies it.
  // Only the last value set counts.
  body->pendingVelocity_ = v;
  body->hasPendingVelocity_ = true;
}

Vec3 PhysicsBridge::GetAngularVelocity(const RigidBody* body) const {
  if (Entry* e = EntryOf(body)) return world_->GetAngularVelocity(e->id);
  return {};
}

void PhysicsBridge::SetAngularVelocity(RigidBody* body, const Vec3& w) {
  if (Entry* e = EntryOf(body)) world_->SetAngularVelocity(e->id, w);
}

// QueueForce goes first, because an inactive body still has a world object and EntryOf alone would
// accept it. An unregistered body fails both, and the force is ignored.
void PhysicsBridge::AddForce(RigidBody* body, const Vec3& force, ForceMode mode, bool relative) {
  if (QueueForce(body, force, {}, mode, relative ? 1 : 0)) return;
  Entry* e = EntryOf(body);
  if (!e) return;
  if (relative) {
    world_->AddRelativeForce(e->id, force, mode);
  } else {
    world_->AddForce(e->id, force, mode);
  }
}

void PhysicsBridge::AddForceAtPosition(RigidBody* body, const Vec3& force, const Vec3& point, ForceMode mode) {
  if (QueueForce(body, force, point, mode, 2)) return;
  if (Entry* e = EntryOf(body)) world_->AddForceAtPosition(e->id, force, point, mode);
}

// Nothing to do before the world object exists, since CreateEntry reads these same fields.
void PhysicsBridge::RefreshBodySettings(RigidBody* body) {
  Entry* e = EntryOf(body);
  if (!e || !e->drivesBody) return;
  world_->SetKinematic(e->id, body->isKinematic);
  world_->SetUseGravity(e->id, body->useGravity);
  world_->SetDrag(e->id, body->drag, body->angularDrag);
}

// Translates the world's hit into a collider through its user data. On false, hit is left
// untouched.
bool PhysicsBridge::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastResult& hit,
                            bool hitTriggers) const {
  RaycastHit h;
  if (!world_->Raycast(origin, direction, maxDistance, h, hitTriggers)) return false;
  if (h.userData == 0 || h.userData > entries_.size()) return false;
  const Entry& e = entries_[static_cast<size_t>(h.userData - 1)];
  if (!e.used || !e.collider) return false;
  hit.collider = e.collider;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  return true;
}

}  // namespace sky
