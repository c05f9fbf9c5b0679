// The overlap test that stands in for Bullet's contact generation on pairs that push nothing must
// decide "touching" exactly as that contact generation did: each case is also run through a plain
// Bullet collision world and the deepest contact point of its manifolds read as the world reads
// them (touching when some point is at most PhysicsWorld::kContactDistance apart).
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldOverlap.h"

namespace sky {
namespace {

struct Body {
  ShapeGeometry geometry;
  btTransform pose;
};

Body Sphere(float r, const btVector3& at) {
  Body b;
  b.geometry.type = ShapeType::Sphere;
  b.geometry.radius = r;
  b.pose = btTransform(btQuaternion::getIdentity(), at);
  return b;
}

Body Box(const Vec3& half, const btVector3& at, const btQuaternion& turn = btQuaternion::getIdentity()) {
  Body b;
  b.geometry.type = ShapeType::Box;
  b.geometry.halfExtents = half;
  b.pose = btTransform(turn, at);
  return b;
}

float MarginOf(const ShapeGeometry& g) {
  return std::min({0.04f, g.halfExtents.x * 0.5f, g.halfExtents.y * 0.5f, g.halfExtents.z * 0.5f});
}

bool Mine(const Body& a, const Body& b, bool wasTouching) {
  btVector3 point;
  btVector3 normal;
  Overlap o = TestOverlap({a.geometry, a.pose, MarginOf(a.geometry)}, {b.geometry, b.pose, MarginOf(b.geometry)},
                          wasTouching, point, normal);
  EXPECT_NE(o, Overlap::Unhandled);
  return o == Overlap::Touching;
}

std::unique_ptr<btCollisionShape> BulletShape(const ShapeGeometry& g) {
  if (g.type == ShapeType::Sphere) return std::make_unique<btSphereShape>(g.radius);
  auto box = std::make_unique<btBoxShape>(btVector3(g.halfExtents.x, g.halfExtents.y, g.halfExtents.z));
  box->setMargin(MarginOf(g));
  return box;
}

// A new pair as Bullet's contact generation sees it in one collision pass.
bool Bullets(const Body& a, const Body& b) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  std::unique_ptr<btCollisionShape> shapeA = BulletShape(a.geometry);
  std::unique_ptr<btCollisionShape> shapeB = BulletShape(b.geometry);
  btCollisionObject objectA;
  btCollisionObject objectB;
  objectA.setCollisionShape(shapeA.get());
  objectB.setCollisionShape(shapeB.get());
  objectA.setWorldTransform(a.pose);
  objectB.setWorldTransform(b.pose);
  world.addCollisionObject(&objectA);
  world.addCollisionObject(&objectB);
  world.performDiscreteCollisionDetection();
  bool touching = false;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      touching = touching || m->getContactPoint(p).getDistance() <= PhysicsWorld::kContactDistance;
    }
  }
  world.removeCollisionObject(&objectA);
  world.removeCollisionObject(&objectB);
  return touching;
}

const btQuaternion kTilt(btVector3(1, 1, 0).normalized(), 0.7f);
const btQuaternion kEdgeOn(btVector3(0, 0, 1), 0.78539816f);  // 45 degrees: an edge points out

struct Case {
  const char* what;
  Body a;
  Body b;
  bool touching;
};

TEST(PhysicsWorldOverlap, NewPairsTouchAsBulletsContactGenerationSays) {
  const std::vector<Case> cases = {
      {"spheres overlapping", Sphere(1.0f, {0, 0, 0}), Sphere(0.5f, {1.45f, 0, 0}), true},
      {"spheres 5 mm apart", Sphere(1.0f, {0, 0, 0}), Sphere(0.5f, {1.505f, 0, 0}), false},
      {"spheres far apart", Sphere(1.0f, {0, 0, 0}), Sphere(0.5f, {4, 1, 0}), false},
      {"sphere 5 mm off a face", Sphere(0.5f, {0, 1.505f, 0}), Box({1, 1, 1}, {0, 0, 0}), true},
      {"sphere 15 mm off a face", Sphere(0.5f, {0, 1.515f, 0}), Box({1, 1, 1}, {0, 0, 0}), false},
      {"sphere inside a box", Sphere(0.2f, {0.1f, 0.1f, 0}), Box({1, 1, 1}, {0, 0, 0}), true},
      // Off a corner along the diagonal: 5 mm from the sharp corner, but Bullet rounds it.
      {"sphere near a rounded corner", Sphere(0.5f, btVector3(1, 1, 1) + btVector3(1, 1, 1).normalized() * 0.505f),
       Box({1, 1, 1}, {0, 0, 0}), false},
      {"sphere on a corner", Sphere(0.5f, btVector3(1, 1, 1) + btVector3(1, 1, 1).normalized() * 0.47f),
       Box({1, 1, 1}, {0, 0, 0}), true},
      {"sphere off a tilted box", Sphere(0.3f, {0, 2.2f, 0}), Box({1, 1, 1}, {0, 0, 0}, kTilt), false},
      {"boxes overlapping", Box({1, 1, 1}, {0, 0, 0}), Box({0.5f, 0.5f, 0.5f}, {1.45f, 0.2f, 0}), true},
      {"boxes 5 mm apart", Box({1, 1, 1}, {0, 0, 0}), Box({0.5f, 0.5f, 0.5f}, {1.505f, 0, 0}), false},
      {"boxes tilted, overlapping", Box({1, 1, 1}, {0, 0, 0}, kTilt), Box({0.5f, 0.5f, 0.5f}, {1.2f, 0.9f, 0.1f}), true},
      // Two edges crossing: only an edge-edge axis separates them.
      {"edges crossing 3 cm apart", Box({1, 1, 1}, {0, 0, 0}, kEdgeOn),
       Box({1, 1, 1}, {0, 2.0f * 1.41421356f + 0.03f, 0}, btQuaternion(btVector3(0, 1, 0), 0.78539816f) * kEdgeOn),
       false},
      {"edges crossing, overlapping", Box({1, 1, 1}, {0, 0, 0}, kEdgeOn),
       Box({1, 1, 1}, {0, 2.0f * 1.41421356f - 0.03f, 0}, btQuaternion(btVector3(0, 1, 0), 0.78539816f) * kEdgeOn),
       true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bullets(c.a, c.b), c.touching) << c.what << " (the case itself is off)";
    EXPECT_EQ(Mine(c.a, c.b, false), c.touching) << c.what;
    EXPECT_EQ(Mine(c.b, c.a, false), c.touching) << c.what << ", sides swapped";
  }
}

TEST(PhysicsWorldOverlap, ABoxPairThatTouchedStaysTouchingWithinTheContactDistance) {
  const Body big = Box({1, 1, 1}, {0, 0, 0});
  EXPECT_TRUE(Mine(big, Box({0.5f, 0.5f, 0.5f}, {1.505f, 0, 0}), true));
  EXPECT_FALSE(Mine(big, Box({0.5f, 0.5f, 0.5f}, {1.515f, 0, 0}), true));
  // Spheres keep no such contact: apart is apart.
  EXPECT_FALSE(Mine(Sphere(1.0f, {0, 0, 0}), Sphere(0.5f, {1.505f, 0, 0}), true));
}

// Random spheres against random boxes and spheres, placed around the touching distance.
TEST(PhysicsWorldOverlap, RandomSpherePairsAgreeWithBullet) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  int compared = 0;
  for (int i = 0; i < 400; ++i) {
    btQuaternion turn(btVector3(unit(random), unit(random), unit(random) + 2.0f).normalized(), unit(random) * 3.0f);
    Vec3 half{0.2f + std::fabs(unit(random)) * 2.0f, 0.2f + std::fabs(unit(random)) * 2.0f, 0.05f + std::fabs(unit(random))};
    Body other = i % 3 == 0 ? Sphere(0.2f + std::fabs(unit(random)), {0, 0, 0}) : Box(half, {0, 0, 0}, turn);
    float radius = 0.1f + std::fabs(unit(random));
    btVector3 direction = btVector3(unit(random), unit(random), unit(random) + 1e-3f).normalized();
    // Start far out and come in until the sphere is near the other shape's surface.
    btVector3 centre = direction * 10.0f;
    for (int step = 0; step < 60; ++step) {
      Body probe = Sphere(radius, centre);
      if (Mine(probe, other, false)) break;
      centre -= direction * 0.25f;
    }
    centre += direction * (0.25f * std::fabs(unit(random)));
    Body sphere = Sphere(radius, centre);
    // Exact gap of the pair by the rule; cases within 0.1 mm of the deciding distance are left out.
    ShapeGeometry core = other.geometry;
    float grow = 0.0f;
    float limit = 0.0f;
    if (core.type == ShapeType::Box) {
      grow = MarginOf(core);
      core.halfExtents = core.halfExtents - Vec3{grow, grow, grow};
      limit = PhysicsWorld::kContactDistance;
    }
    btVector3 local = other.pose.invXform(centre);
    Vec3 q = core.ClosestPoint({local.x(), local.y(), local.z()});
    float gap = (local - btVector3(q.x, q.y, q.z)).length() - grow - radius;
    if (std::fabs(gap - limit) < 1e-4f) continue;
    ++compared;
    EXPECT_EQ(Mine(sphere, other, false), Bullets(sphere, other)) << "case " << i << " gap " << gap;
  }
  EXPECT_GT(compared, 300);
}

}  // namespace
}  // namespace sky
