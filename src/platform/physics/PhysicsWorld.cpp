#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/physics/PhysicsWorldOverlap.h"
#include "platform/physics/PhysicsWorldPairs.h"
#include "platform/physics/PhysicsWorldShapes.h"

namespace sky {

namespace {

constexpr float kMinMass = 1e-6f;
constexpr float kBoxMargin = 0.04f;   // Bullet's usual margin, made smaller for thin boxes
constexpr float kFriction = 0.6f;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Bullet's heap traffic goes through the global operator new like the rest of the program, so
// that allocation counters see it, by way of a free-list pool: the broadphase makes and drops
// tree nodes whenever a moved collider is reinserted, and the pool hands those blocks back
// without touching the heap once it has warmed up. Bullet runs on the main thread only.
constexpr size_t kPoolClassBytes = 64;
constexpr size_t kPoolClasses = 64;  // blocks up to 4 KiB are pooled
constexpr size_t kBlockHeader = 16;  // keeps the caller's block 16-byte aligned

struct PoolBlock {
  PoolBlock* next;
};

PoolBlock* g_bulletFreeLists[kPoolClasses] = {};

void* BulletAlloc(size_t size) {
  size_t cls = (size + kBlockHeader + kPoolClassBytes - 1) / kPoolClassBytes;
  unsigned char* raw;
  if (cls < kPoolClasses && g_bulletFreeLists[cls]) {
    raw = reinterpret_cast<unsigned char*>(g_bulletFreeLists[cls]);
    g_bulletFreeLists[cls] = g_bulletFreeLists[cls]->next;
  } else {
    raw = static_cast<unsigned char*>(::operator new(cls < kPoolClasses ? cls * kPoolClassBytes : size + kBlockHeader));
  }
  *reinterpret_cast<size_t*>(raw) = cls;
  return raw + kBlockHeader;
}

void BulletFree(void* block) {
  if (!block) return;
  unsigned char* raw = static_cast<unsigned char*>(block) - kBlockHeader;
  size_t cls = *reinterpret_cast<size_t*>(raw);
  if (cls >= kPoolClasses) {
    ::operator delete(raw);
    return;
  }
  auto* free = reinterpret_cast<PoolBlock*>(raw);
  free->next = g_bulletFreeLists[cls];
  g_bulletFreeLists[cls] = free;
}

// Fills the pool up front, so the first race's new peaks (more bullets in flight than ever,
// a bigger contact island) find blocks waiting instead of reaching the heap mid-race.
void PrewarmBulletPool() {
  static void* blocks[2048];
  for (size_t cls = 1; cls < kPoolClasses; ++cls) {
    size_t count = cls <= 8 ? 2048 : (cls <= 16 ? 256 : 32);
    size_t bytes = cls * kPoolClassBytes - kBlockHeader;
    for (size_t i = 0; i < count; ++i) blocks[i] = BulletAlloc(bytes);
    for (size_t i = 0; i < count; ++i) BulletFree(blocks[i]);
  }
}

void RouteBulletAllocations() {
  // Once, before the first Bullet object exists: blocks must be freed by the allocator that made them.
  static const bool routed = [] {
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    PrewarmBulletPool();
    return true;
  }();
  (void)routed;
}

// Converts a per-second drag (the velocity loses drag·dt of itself per step) into Bullet's damping,
// which scales the velocity by (1 - damping)^dt each step.
float DampingFor(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  float keep = 1.0f - drag * dt;
  if (keep <= 0.0f) return 1.0f;
  return 1.0f - std::pow(keep, 1.0f / dt);
}

}  // namespace

// The solver's working arrays sized for a full race up front, so a new peak of touching
// bodies never grows them (and so never reaches the heap) in the middle of a race.
class PresizedSolver : public btSequentialImpulseConstraintSolver {
 public:
  PresizedSolver() {
    m_tmpSolverBodyPool.reserve(1024);
    m_tmpSolverContactConstraintPool.reserve(2048);
    m_tmpSolverNonContactConstraintPool.reserve(256);
    m_tmpSolverContactFrictionConstraintPool.reserve(4096);
    m_tmpSolverContactRollingFrictionConstraintPool.reserve(256);
    m_orderTmpConstraintPool.reserve(2048);
    m_orderFrictionConstraintPool.reserve(4096);
    m_tmpConstraintSizesPool.reserve(256);
  }
};

// Every teleport, activation and shape change refreshes the collider's box on the spot, and the
// step refreshes the boxes of the bodies it moved once it is done; so the boxes are current when a
// step begins, and the step skips Bullet's own refresh of them.
class FreshBoxWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void performDiscreteCollisionDetection() override {
    computeOverlappingPairs();
    if (btDispatcher* dispatcher = getDispatcher()) {
      dispatcher->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(),
                                            m_dispatcher1);
    }
  }
};

struct PhysicsWorld::Impl {
  struct Slot {
    btRigidBody* body = nullptr;  // null while the slot is free
    btCollisionShape* shape = nullptr;
    // Shape in the object's frame; the Bullet body sits at `center`.
    ShapeGeometry geometry;
    Vec3 center;

    BodyKind kind = BodyKind::Static;
    bool hasRigidBody = false;
    bool isTrigger = false;
    bool active = false;
    bool useGravity = true;
    bool freezeRotation = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    uint64_t owner = 0;
    uint64_t userData = 0;

    uint32_t generation = 1;
    uint32_t serial = 0;  // changes on every make and deactivation; names the slot's current pairs
    uint32_t nextFree = 0;
  };

  // Keeps the colliders of one owner from pairing, on top of the usual group and mask test.
  struct OwnerFilter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
      if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
      const Slot& a = impl->SlotOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
      const Slot& b = impl->SlotOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
      return a.owner == 0 || a.owner != b.owner;
    }
  };

  // Closest ray hit: Bullet's broadphase finds the candidates, the exact shapes decide. Triggers
  // are skipped unless asked for.
  struct RayQuery : btBroadphaseRayCallback {
    RayQuery(const Impl& world, const Vec3& from, const Vec3& unitDir, float length, bool triggers)
        : impl(world), origin(from), dir(unitDir), bestT(length), hitTriggers(triggers) {
      btVector3 d = ToBt(unitDir);
      for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
      }
      m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!hitTriggers && !object->hasContactResponse()) return true;
      const Slot& s = impl.SlotOf(object);
      const btTransform& t = object->getWorldTransform();
      Vec3 localOrigin = FromBt(t.invXform(ToBt(origin)));
      Vec3 localDir = FromBt(t.getBasis().transpose() * ToBt(dir));
      float hitT = 0.0f;
      Vec3 localNormal;
      if (s.geometry.Raycast(localOrigin, localDir, bestT, hitT, localNormal) && (best == nullptr || hitT < bestT)) {
        best = &s;
        bestT = hitT;
        normal = FromBt(t.getBasis() * ToBt(localNormal));
      }
      return true;
    }
    const Impl& impl;
    Vec3 origin;
    Vec3 dir;
    float bestT;
    bool hitTriggers;
    const Slot* best = nullptr;
    Vec3 normal;
  };

  // Sends the pairs that need no contact response (a trigger, or no dynamic body on either side)
  // to an overlap test of their exact shapes instead of Bullet's contact generation; only pairs
  // that push something get manifolds.
  struct PairDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    Impl* impl = nullptr;
  };
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(a, b)) return;
    if (static_cast<PairDispatcher&>(dispatcher).impl->TestWithoutResponse(pair, dispatcher, a, b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  }

  // False when the pair needs Bullet's contacts (it pushes, or its shapes are not covered).
  bool TestWithoutResponse(btBroadphasePair& pair, btCollisionDispatcher& d, const btCollisionObject* a,
                           const btCollisionObject* b) {
    const Slot& sa = SlotOf(a);
    const Slot& sb = SlotOf(b);
    const bool dynamic = sa.kind == BodyKind::Dynamic || sb.kind == BodyKind::Dynamic;
    const bool trigger = sa.isTrigger || sb.isTrigger;
    if (dynamic && !trigger) return false;
    btVector3 point;
    btVector3 normal;
    const OverlapShape shapeA{sa.geometry, a->getWorldTransform(), BoxMargin(sa.geometry)};
    const OverlapShape shapeB{sb.geometry, b->getWorldTransform(), BoxMargin(sb.geometry)};
    const bool wasTouching = pairs.WasTouching({IdOf(sa), sa.serial, sa.userData}, {IdOf(sb), sb.serial, sb.userData});
    Overlap o = TestOverlap(shapeA, shapeB, wasTouching, point, normal);
    if (o == Overlap::Unhandled) return false;
    if (pair.m_algorithm != nullptr) {
      // The pair pushed before (a side changed kind or became a trigger): its manifold goes.
      pair.m_algorithm->~btCollisionAlgorithm();
      d.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    if (o == Overlap::Touching && (sa.hasRigidBody || sb.hasRigidBody)) {
      PhysicsWorldPairs::Contact c;
      c.a = {IdOf(sa), sa.serial, sa.userData};
      c.b = {IdOf(sb), sb.serial, sb.userData};
      c.trigger = trigger;
      c.dynamic = dynamic;
      c.point = FromBt(point);
      c.normal = FromBt(normal);
      overlaps.push_back(c);
    }
    return true;
  }

  Impl() {
    dispatcher.impl = this;
    dispatcher.setNearCallback(&NearCallback);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Sleeping static colliders keep their boxes; teleports refresh them one by one.
    world.setForceUpdateAllAabbs(false);
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // id index starts at one so that zero can represent null
    slots.reserve(256);
    slots.emplace_back();
    contacts.reserve(256);
    overlaps.reserve(256);
    pairs.Reserve(256);
  }

  ~Impl() {
    for (Slot& s : slots) {
      if (s.body == nullptr) continue;
      if (s.active) world.removeRigidBody(s.body);
      delete s.body;
      delete s.shape;
    }
  }

  Slot* Find(ColliderId id) {
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    Slot& s = slots[id.index];
    return s.body != nullptr && s.generation == id.generation ? &s : nullptr;
  }
  const Slot* Find(ColliderId id) const { return const_cast<Impl*>(this)->Find(id); }
  const Slot& SlotOf(const btCollisionObject* object) const { return slots[object->getUserIndex()]; }
  ColliderId IdOf(const Slot& s) const { return {static_cast<uint32_t>(&s - slots.data()), s.generation}; }

  uint32_t AcquireSlot() {
    if (freeHead != 0) {
      uint32_t index = freeHead;
      freeHead = slots[index].nextFree;
      return index;
    }
    slots.emplace_back();
    return static_cast<uint32_t>(slots.size() - 1);
  }

  void ReleaseSlot(uint32_t index) {
    Slot& s = slots[index];
    s.body = nullptr;
    s.shape = nullptr;
    if (++s.generation == 0) s.generation = 1;
    ++s.serial;
    s.nextFree = freeHead;
    freeHead = index;
  }

  static void TakeGeometry(Slot& s, const ColliderDesc& d) {
    s.geometry = ShapeGeometry::From(d);
    s.center = d.center;
    s.isTrigger = d.isTrigger;
  }

  static float BoxMargin(const ShapeGeometry& g) {
    return std::min({kBoxMargin, g.halfExtents.x * 0.5f, g.halfExtents.y * 0.5f, g.halfExtents.z * 0.5f});
  }

  static btCollisionShape* MakeShape(const Slot& s) {
    const ShapeGeometry& g = s.geometry;
    switch (g.type) {
      case ShapeType::Sphere:
        return new btSphereShape(g.radius);
      case ShapeType::Capsule:
        return new btCapsuleShape(g.radius, g.halfSegment * 2.0f);
      case ShapeType::Box:
        break;
    }
    auto* box = new btBoxShape(ToBt(g.halfExtents));
    box->setMargin(BoxMargin(g));
    return box;
  }

  // Writes everything the slot says about the body into Bullet: collision flags, mass and
  // inertia, sleeping, gravity, rotation lock and damping. Velocities are left alone.
  void ApplyBodyState(Slot& s) {
    btRigidBody& b = *s.body;
    if (s.kind == BodyKind::Dynamic) {
      btVector3 inertia(0, 0, 0);
      s.shape->calculateLocalInertia(s.mass, inertia);
      b.setMassProps(s.mass, inertia);
    } else {
      b.setMassProps(0.0f, btVector3(0, 0, 0));
    }
    // setMassProps marks every massless body static; a kinematic one must not be, or the world
    // would leave it out of its list of moving bodies.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (s.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (s.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    // Bodies never sleep, so a velocity set before any step always takes effect.
    if (s.kind != BodyKind::Static) b.forceActivationState(DISABLE_DEACTIVATION);
    ApplyGravity(s);
    b.setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
    ApplyDamping(s);
  }

  void ApplyGravity(Slot& s) {
    btRigidBody& b = *s.body;
    if (s.useGravity) {
      b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      b.setGravity(world.getGravity());
    } else {
      b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      b.setGravity(btVector3(0, 0, 0));
    }
  }

  void ApplyDamping(Slot& s) { s.body->setDamping(DampingFor(s.drag, dampingStep), DampingFor(s.angularDrag, dampingStep)); }

  void AddToWorld(Slot& s) {
    // Colliders without a rigid body never pair with each other.
    bool fixed = !s.hasRigidBody;
    int group = fixed ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
    int mask = fixed ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter : btBroadphaseProxy::AllFilter;
    world.addRigidBody(s.body, group, mask);
  }

  btTransform BodyTransform(const Slot& s, const Vec3& pos, const Quat& rot) const {
    Quat r = rot.Normalized();
    return btTransform(ToBt(r), ToBt(pos + r * s.center));
  }

  void Place(Slot& s, const Vec3& pos, const Quat& rot) {
    btTransform t = BodyTransform(s, pos, rot);
    s.body->setWorldTransform(t);
    s.body->setInterpolationWorldTransform(t);
    if (s.kind == BodyKind::Kinematic) {
      s.body->setLinearVelocity(btVector3(0, 0, 0));
      s.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Only a collider in the world has a broadphase entry to refresh.
    if (s.body->getBroadphaseHandle() != nullptr) world.updateSingleAabb(s.body);
  }

  void ObjectPose(const Slot& s, Vec3& pos, Quat& rot) const {
    const btTransform& t = s.body->getWorldTransform();
    rot = FromBt(t.getRotation());
    pos = FromBt(t.getOrigin()) - rot * s.center;
  }

  // Point in the shape's own frame (centre at the origin, capsule along y).
  Vec3 ToShape(const Slot& s, const Vec3& world) const {
    const btTransform& t = s.body->getWorldTransform();
    return FromBt(t.invXform(ToBt(world)));
  }

  // The pairs that touch after the step, with at least one rigid body among the two sides.
  void CollectContacts() {
    contacts.assign(overlaps.begin(), overlaps.end());
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int deepest = -1;
      float depth = PhysicsWorld::kContactDistance;
      for (int p = 0; p < m->getNumContacts(); ++p) {
        float distance = m->getContactPoint(p).getDistance();
        if (distance <= depth) {
          depth = distance;
          deepest = p;
        }
      }
      if (deepest < 0) continue;
      const Slot& a = SlotOf(m->getBody0());
      const Slot& b = SlotOf(m->getBody1());
      if (!a.hasRigidBody && !b.hasRigidBody) continue;
      const btManifoldPoint& point = m->getContactPoint(deepest);
      PhysicsWorldPairs::Contact c;
      c.a = {IdOf(a), a.serial, a.userData};
      c.b = {IdOf(b), b.serial, b.userData};
      c.trigger = a.isTrigger || b.isTrigger;
      c.dynamic = a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic;
      c.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      c.normal = FromBt(point.m_normalWorldOnB);
      contacts.push_back(c);
    }
  }

  OwnerFilter filter;  // outlives the world, which holds it
  btDefaultCollisionConfiguration config;
  PairDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  PresizedSolver solver;
  FreshBoxWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<Slot> slots;
  uint32_t freeHead = 0;  // first free slot, 0 when none
  size_t liveCount = 0;
  float dampingStep = 0.02f;  // step length the bodies' damping was converted for

  PhysicsWorldPairs pairs;
  std::vector<PhysicsWorldPairs::Contact> contacts;
  std::vector<PhysicsWorldPairs::Contact> overlaps;  // this step's touching pairs without response
};

namespace {

void PushBody(btRigidBody& b, float mass, btVector3 f, ForceMode mode, const btVector3* offset) {
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass;
  bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (instant) {
    offset ? b.applyImpulse(f, *offset) : b.applyCentralImpulse(f);
  } else {
    offset ? b.applyForce(f, *offset) : b.applyCentralForce(f);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  RouteBulletAllocations();
  impl_ = std::make_unique<Impl>();
  events_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::Create(const ColliderDesc& desc, const Vec3& pos, const Quat& rot) {
  uint32_t index = impl_->AcquireSlot();
  Impl::Slot& s = impl_->slots[index];
  Impl::TakeGeometry(s, desc);
  s.hasRigidBody = desc.hasRigidBody || desc.kind != BodyKind::Static;
  // A rigid body never counts as static: one flagged so is placed by teleports, i.e. kinematic.
  s.kind = desc.kind == BodyKind::Static && s.hasRigidBody ? BodyKind::Kinematic : desc.kind;
  s.useGravity = desc.useGravity;
  s.freezeRotation = desc.freezeRotation;
  s.mass = std::max(desc.mass, kMinMass);
  s.drag = desc.drag;
  s.angularDrag = desc.angularDrag;
  s.owner = desc.owner;
  s.userData = desc.userData;
  s.shape = Impl::MakeShape(s);

  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.shape);
  info.m_friction = kFriction;
  s.body = new btRigidBody(info);
  s.body->setUserIndex(static_cast<int>(index));
  impl_->ApplyBodyState(s);
  s.active = true;
  ++s.serial;
  impl_->Place(s, pos, rot);
  impl_->AddToWorld(s);
  ++impl_->liveCount;
  return {index, s.generation};
}

void PhysicsWorld::Destroy(ColliderId id) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr) return;
  if (s->active) impl_->world.removeRigidBody(s->body);
  delete s->body;
  delete s->shape;
  impl_->ReleaseSlot(id.index);
  --impl_->liveCount;
}

bool PhysicsWorld::IsAlive(ColliderId id) const { return impl_->Find(id) != nullptr; }

void PhysicsWorld::SetActive(ColliderId id, bool active) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr || s->active == active) return;
  if (active) {
    s->active = true;
    impl_->AddToWorld(*s);
  } else {
    impl_->world.removeRigidBody(s->body);
    s->body->clearForces();
    s->active = false;
    ++s->serial;
  }
}

bool PhysicsWorld::IsActive(ColliderId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s != nullptr && s->active;
}

void PhysicsWorld::SetTransform(ColliderId id, const Vec3& pos, const Quat& rot) {
  if (Impl::Slot* s = impl_->Find(id)) impl_->Place(*s, pos, rot);
}

void PhysicsWorld::GetTransform(ColliderId id, Vec3& pos, Quat& rot) const {
  pos = Vec3::Zero();
  rot = Quat::Identity();
  if (const Impl::Slot* s = impl_->Find(id)) impl_->ObjectPose(*s, pos, rot);
}

Vec3 PhysicsWorld::GetPosition(ColliderId id) const {
  Vec3 pos;
  Quat rot;
  GetTransform(id, pos, rot);
  return pos;
}

Quat PhysicsWorld::GetRotation(ColliderId id) const {
  Vec3 pos;
  Quat rot;
  GetTransform(id, pos, rot);
  return rot;
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderDesc& desc) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr) return;
  Vec3 pos;
  Quat rot;
  impl_->ObjectPose(*s, pos, rot);
  // Out of the world while the shape changes, so no cached pair keeps the old one.
  if (s->active) impl_->world.removeRigidBody(s->body);
  btCollisionShape* old = s->shape;
  Impl::TakeGeometry(*s, desc);
  s->shape = Impl::MakeShape(*s);
  s->body->setCollisionShape(s->shape);
  impl_->ApplyBodyState(*s);
  impl_->Place(*s, pos, rot);
  if (s->active) impl_->AddToWorld(*s);
  delete old;
}

void PhysicsWorld::SetKinematic(ColliderId id, bool kinematic) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr || s->kind == BodyKind::Static) return;
  BodyKind kind = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  if (s->kind == kind) return;
  s->kind = kind;
  s->body->clearForces();
  s->body->setLinearVelocity(btVector3(0, 0, 0));
  s->body->setAngularVelocity(btVector3(0, 0, 0));
  impl_->ApplyBodyState(*s);
}

bool PhysicsWorld::IsKinematic(ColliderId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s != nullptr && s->kind == BodyKind::Kinematic;
}

void PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr || s->useGravity == useGravity) return;
  s->useGravity = useGravity;
  impl_->ApplyGravity(*s);
}

void PhysicsWorld::SetMass(ColliderId id, float mass) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr) return;
  s->mass = std::max(mass, kMinMass);
  impl_->ApplyBodyState(*s);
}

void PhysicsWorld::SetDrag(ColliderId id, float drag, float angularDrag) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr) return;
  s->drag = drag;
  s->angularDrag = angularDrag;
  impl_->ApplyDamping(*s);
}

void PhysicsWorld::SetFreezeRotation(ColliderId id, bool freeze) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr) return;
  s->freezeRotation = freeze;
  s->body->setAngularFactor(freeze ? 0.0f : 1.0f);
  if (freeze) s->body->setAngularVelocity(btVector3(0, 0, 0));
}

Vec3 PhysicsWorld::GetVelocity(ColliderId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (s == nullptr || s->kind != BodyKind::Dynamic) return Vec3::Zero();
  return FromBt(s->body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(ColliderId id, const Vec3& velocity) {
  Impl::Slot* s = impl_->Find(id);
  if (s != nullptr && s->kind == BodyKind::Dynamic) s->body->setLinearVelocity(ToBt(velocity));
}

Vec3 PhysicsWorld::GetAngularVelocity(ColliderId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (s == nullptr || s->kind != BodyKind::Dynamic) return Vec3::Zero();
  return FromBt(s->body->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, const Vec3& velocity) {
  Impl::Slot* s = impl_->Find(id);
  if (s != nullptr && s->kind == BodyKind::Dynamic) {
    s->body->setAngularVelocity(ToBt(velocity) * s->body->getAngularFactor());
  }
}

void PhysicsWorld::AddForce(ColliderId id, const Vec3& force, ForceMode mode) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr || s->kind != BodyKind::Dynamic || !s->active) return;
  PushBody(*s->body, s->mass, ToBt(force), mode, nullptr);
}

void PhysicsWorld::AddRelativeForce(ColliderId id, const Vec3& force, ForceMode mode) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr || s->kind != BodyKind::Dynamic || !s->active) return;
  btVector3 world = s->body->getWorldTransform().getBasis() * ToBt(force);
  PushBody(*s->body, s->mass, world, mode, nullptr);
}

void PhysicsWorld::AddForceAtPosition(ColliderId id, const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr || s->kind != BodyKind::Dynamic || !s->active) return;
  btVector3 offset = ToBt(worldPoint) - s->body->getCenterOfMassPosition();
  PushBody(*s->body, s->mass, ToBt(force), mode, &offset);
}

void PhysicsWorld::AddTorque(ColliderId id, const Vec3& torque, ForceMode mode) {
  Impl::Slot* s = impl_->Find(id);
  if (s == nullptr || s->kind != BodyKind::Dynamic || !s->active) return;
  btRigidBody& b = *s->body;
  btVector3 t = ToBt(torque);
  // Acceleration and velocity-change modes ignore the inertia: scale by it so Bullet divides it out.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    t = b.getInvInertiaTensorWorld().inverse() * t;
  }
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
    b.applyTorqueImpulse(t);
  } else {
    b.applyTorque(t);
  }
}

void PhysicsWorld::Step(float dt) {
  events_.clear();
  if (!(dt > 0.0f)) return;
  Impl& w = *impl_;
  if (dt != w.dampingStep) {
    w.dampingStep = dt;
    for (Impl::Slot& s : w.slots) {
      if (s.body != nullptr) w.ApplyDamping(s);
    }
  }
  // No sub-steps: exactly one step of dt.
  w.overlaps.clear();
  w.world.stepSimulation(dt, 0);
  // The step moved the bodies after finding their contacts; refresh their boxes so that ray
  // casts made before the next step see them where they are.
  w.world.updateAabbs();
  w.CollectContacts();
  w.pairs.Update(w.contacts, events_);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit& hit,
                           bool hitTriggers) const {
  Vec3 unit = dir.Normalized();
  float length = std::min(maxDistance, kMaxRayDistance);
  if (unit.SqrLength() == 0.0f || !(length > 0.0f)) return false;
  Impl::RayQuery query(*impl_, origin, unit, length, hitTriggers);
  impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + unit * length), query);
  if (query.best == nullptr) return false;
  hit.collider = impl_->IdOf(*query.best);
  hit.userData = query.best->userData;
  hit.distance = query.bestT;
  hit.point = origin + unit * query.bestT;
  hit.normal = query.normal.Normalized();
  return true;
}

Bounds PhysicsWorld::GetBounds(ColliderId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (s == nullptr) return {};
  btVector3 lo;
  btVector3 hi;
  s->shape->getAabb(s->body->getWorldTransform(), lo, hi);
  return {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

Vec3 PhysicsWorld::ClosestPoint(ColliderId id, const Vec3& point) const {
  const Impl::Slot* s = impl_->Find(id);
  if (s == nullptr) return point;
  Vec3 local = impl_->ToShape(*s, point);
  Vec3 closest = s->geometry.ClosestPoint(local);
  if (closest.ExactlyEquals(local)) return point;
  return FromBt(s->body->getWorldTransform() * ToBt(closest));
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  impl_->world.setGravity(ToBt(gravity));
  // The world only updates the bodies it holds; inactive ones pick the gravity up when they return,
  // and bodies without gravity keep none.
  for (Impl::Slot& s : impl_->slots) {
    if (s.body != nullptr && s.kind != BodyKind::Static) impl_->ApplyGravity(s);
  }
}

Vec3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

size_t PhysicsWorld::ColliderCount() const { return impl_->liveCount; }

void PhysicsWorld::Snapshot(std::vector<ColliderState>& out) const {
  out.clear();
  for (const Impl::Slot& s : impl_->slots) {
    if (s.body == nullptr) continue;
    ColliderState state;
    ColliderDesc& d = state.desc;
    d.shape = s.geometry.type;
    d.center = s.center;
    d.size = s.geometry.halfExtents * 2.0f;
    d.radius = s.geometry.radius;
    d.height = 2.0f * (s.geometry.halfSegment + s.geometry.radius);
    d.isTrigger = s.isTrigger;
    d.kind = s.kind;
    d.hasRigidBody = s.hasRigidBody;
    d.mass = s.mass;
    d.useGravity = s.useGravity;
    d.drag = s.drag;
    d.angularDrag = s.angularDrag;
    d.freezeRotation = s.freezeRotation;
    d.owner = s.owner;
    d.userData = s.userData;
    impl_->ObjectPose(s, state.position, state.rotation);
    state.velocity = s.kind == BodyKind::Dynamic ? FromBt(s.body->getLinearVelocity()) : Vec3::Zero();
    state.active = s.active;
    out.push_back(state);
  }
}

}  // namespace sky
