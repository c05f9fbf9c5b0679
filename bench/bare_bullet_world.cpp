/*
 * Builds one Bullet rigid body per collider state and keeps it at the same index, so later states
 * reach their bodies by position in the list alone. Construction leaves the bodies outside the
 * world and ends with a call to Follow, which adds the active ones and places them. From then on
 * Follow copies poses in and Step simulates from them, so Follow has to come first whenever the
 * source world has moved.
 */
#include "bare_bullet_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace sky::bench {
namespace {

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

btCollisionShape* MakeShape(const ColliderDesc& d) {
  switch (d.shape) {
    case ShapeType::Sphere: return new btSphereShape(d.radius);
    // Bullet measures a capsule's height between the centres of its two end spheres, so both radii
    // come off: height 2 with radius 0.5 passes 1. A height below the diameter clamps to 0.
    case ShapeType::Capsule: return new btCapsuleShape(d.radius, std::max(0.0f, d.height - 2.0f * d.radius));
    case ShapeType::Box: break;
  }
  auto* box = new btBoxShape(ToBt(d.size * 0.5f));
  // btBoxShape takes half extents, but this margin comes from full sides: a smallest side of 0.1
  // gives 0.025, and from 0.16 upwards the cap of 0.04 holds.
  box->setMargin(std::min(0.04f, 0.25f * std::min({d.size.x, d.size.y, d.size.z})));
  return box;
}

}  // namespace

struct BareBulletWorld::Impl {
  struct Body {
    btRigidBody* body;
    btCollisionShape* shape;
    Vec3 center;
    uint64_t owner;
    bool fixed;
    bool inWorld;
  };
  // Colliders of one owner never pair, as in the game's world.
  struct OwnerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
      if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
      auto owner = [](btBroadphaseProxy* p) {
        return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex2();
      };
      // Owner 0 means no owner and pairs with anything. Testing p0 is enough, since a zero on p1
      // alone already differs from p0.
      return owner(p0) == 0 || owner(p0) != owner(p1);
    }
  };

  void Add(Body& b) {
    int group = b.fixed ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
    // Fixed bodies leave their own group out of the mask, so two of them never form a pair.
    int mask = b.fixed ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter : btBroadphaseProxy::AllFilter;
    world.addRigidBody(b.body, group, mask);
    b.inWorld = true;
  }

  OwnerFilter filter;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Declared after the parts it points to, so it is built after them and destroyed before them.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<Body> bodies;
};

BareBulletWorld::BareBulletWorld(const std::vector<PhysicsWorld::ColliderState>& colliders)
    : impl_(std::make_unique<Impl>()) {
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  // With this off, Bullet refreshes the bounds of active bodies only, so Follow updates each moved
  // body's bounds itself.
  impl_->world.setForceUpdateAllAabbs(false);
  // Owners are 64-bit keys; the filter compares small numbers given to each distinct one.
  std::vector<uint64_t> owners;
  for (const PhysicsWorld::ColliderState& c : colliders) {
    const ColliderDesc& d = c.desc;
    btCollisionShape* shape = MakeShape(d);
    float mass = d.kind == BodyKind::Dynamic ? d.mass : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = 0.6f;
    auto* body = new btRigidBody(info);
    // Bullet marks a body of zero mass as static; the mark is cleared so that the collider's kind
    // alone decides.
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    if (d.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (d.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (d.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    if (d.kind != BodyKind::Static) body->forceActivationState(DISABLE_DEACTIVATION);
    if (!d.useGravity) {
      // Adding a body to the world gives it the world's gravity unless this flag is set, so it
      // must be in place before Follow adds the body.
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }
    if (d.freezeRotation) body->setAngularFactor(0.0f);
    int owner = 0;
    if (d.owner != 0) {
      auto it = std::find(owners.begin(), owners.end(), d.owner);
      if (it == owners.end()) it = owners.insert(owners.end(), d.owner);
      // Numbers start at 1 because 0 stands for no owner: owners 900, 0, 900, 77 become 1, 0, 1,
      // 2.
      owner = static_cast<int>(it - owners.begin()) + 1;
    }
    body->setUserIndex2(owner);
    impl_->bodies.push_back({body, shape, d.center, d.owner, !d.hasRigidBody, false});
  }
  Follow(colliders);
}

BareBulletWorld::~BareBulletWorld() {
  for (Impl::Body& b : impl_->bodies) {
    // Bodies leave the world before they are deleted, and each shape outlives the body that points
    // to it.
    if (b.inWorld) impl_->world.removeRigidBody(b.body);
    delete b.body;
    delete b.shape;
  }
}

void BareBulletWorld::Follow(const std::vector<PhysicsWorld::ColliderState>& colliders) {
  size_t count = std::min(colliders.size(), impl_->bodies.size());
  for (size_t i = 0; i < count; ++i) {
    const PhysicsWorld::ColliderState& c = colliders[i];
    Impl::Body& b = impl_->bodies[i];
    if (c.active != b.inWorld) {
      if (c.active) {
        impl_->Add(b);
      } else {
        impl_->world.removeRigidBody(b.body);
        b.inWorld = false;
      }
    }
    Quat r = c.rotation.Normalized();
    // The body's origin is the collider's centre, so the offset is turned with the rotation before
    // it is added to the position.
    btTransform t(ToBt(r), ToBt(c.position + r * b.center));
    b.body->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms;
    // setting both alike makes it zero.
    b.body->setInterpolationWorldTransform(t);
    if (c.desc.kind == BodyKind::Dynamic) b.body->setLinearVelocity(ToBt(c.velocity));
    // A body outside the world has no broadphase proxy to update.
    if (b.inWorld) impl_->world.updateSingleAabb(b.body);
  }
}

// Zero sub-steps makes Bullet simulate exactly dt in one go instead of saving up time for fixed
// steps.
void BareBulletWorld::Step(float dt) { impl_->world.stepSimulation(dt, 0); }

int BareBulletWorld::ActiveCount() const {
  return static_cast<int>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                        [](const Impl::Body& b) { return b.inWorld; }));
}

// A manifold can exist for a pair whose bounds overlap without touching, so this may exceed the
// number of real contacts.
int BareBulletWorld::ManifoldCount() const { return impl_->dispatcher.getNumManifolds(); }

}  // namespace sky::bench
