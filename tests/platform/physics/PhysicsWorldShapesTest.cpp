/*
 * Checks the ray and closest-point geometry of single shapes in their own local frame, with no
 * world or pose involved. Shapes are built through ShapeGeometry::From, so the step from a
 * collider description with full sizes to stored half sizes is tested along with the queries. The
 * first two tests run tables of hand-worked cases through one loop; the last feeds in sizes that
 * are negative, zero or too short and looks at the stored result.
 */
#include "platform/physics/PhysicsWorldShapes.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

ShapeGeometry Box(Vec3 size) {
  ColliderDesc d;
  d.size = size;
  return ShapeGeometry::From(d);
}

// Height includes both caps: radius 0.5 and height 3 leave a core segment of half length 3 / 2 -
// 0.5 = 1. A sphere is built with height 0.
ShapeGeometry Round(ShapeType type, float radius, float height) {
  ColliderDesc d;
  d.shape = type;
  d.radius = radius;
  d.height = height;
  return ShapeGeometry::From(d);
}

struct RayCase {
  const char* name;
  ShapeGeometry shape;
  Vec3 origin;
  Vec3 dir;
  bool hits;
  float t;
  Vec3 normal;
};

TEST(PhysicsWorldShapesTest, RaysHitTheExactSurface) {
  const ShapeGeometry box = Box({2, 4, 6});
  const ShapeGeometry ball = Round(ShapeType::Sphere, 1.0f, 0.0f);
  const ShapeGeometry pill = Round(ShapeType::Capsule, 0.5f, 3.0f);  // core segment y in [-1, 1]
  const RayCase cases[] = {
      {"box face x", box, {-5, 0, 0}, {1, 0, 0}, true, 4.0f, {-1, 0, 0}},
      {"box face -y", box, {0.5f, 9, 1}, {0, -1, 0}, true, 7.0f, {0, 1, 0}},
      {"box face z at an angle", box, {-1, 0, -5}, Vec3(0.6f, 0, 0.8f), true, 2.0f / 0.8f, {0, 0, -1}},
      {"box passed beside", box, {-5, 2.01f, 0}, {1, 0, 0}, false, 0, {}},
      {"box behind the origin", box, {5, 0, 0}, {1, 0, 0}, false, 0, {}},
      {"box too far", box, {-5, 0, 0}, {1, 0, 0}, false, 3.9f, {}},
      {"box from inside", box, {0.9f, 0, 0}, {1, 0, 0}, false, 0, {}},
      {"sphere off axis", ball, {0.6f, 0, -10}, {0, 0, 1}, true, 9.2f, {0.6f, 0, -0.8f}},
      {"sphere grazed past", ball, {1.01f, 0, -10}, {0, 0, 1}, false, 0, {}},
      {"sphere from inside", ball, {0, 0, 0.5f}, {0, 0, 1}, false, 0, {}},
      {"sphere far away", ball, {0, 0.6f, -5000}, {0, 0, 1}, true, 4999.2f, {0, 0.6f, -0.8f}},
      {"capsule side", pill, {-4, 0.7f, 0}, {1, 0, 0}, true, 3.5f, {-1, 0, 0}},
      {"capsule top cap", pill, {0, 6, 0}, {0, -1, 0}, true, 4.5f, {0, 1, 0}},
      {"capsule cap off axis", pill, {0.3f, -6, 0}, {0, 1, 0}, true, 5.0f - 0.4f, {0.6f, -0.8f, 0}},
      {"capsule from inside", pill, {0, 1.2f, 0}, {1, 0, 0}, false, 0, {}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    float t = -1.0f;
    Vec3 normal;
    float maxT = c.hits ? 1e4f : (c.t > 0.0f ? c.t : 1e4f);  // a miss case with t set tests the length limit
    // A mismatch ends the whole test here, because t and normal are only worth comparing after a
    // hit. In the "too far" case the face is 4 away and the ray may go 3.9.
    ASSERT_EQ(c.shape.Raycast(c.origin, c.dir.Normalized(), maxT, t, normal), c.hits);
    if (!c.hits) continue;
    // The angled box ray has 2 units of z to cover at 0.8 per unit, so t is 2.5. The off-axis
    // capsule ray at x 0.3 meets the cap sqrt(0.25 - 0.09) = 0.4 below the cap's centre.
    EXPECT_NEAR(t, c.t, 1e-3f);
    EXPECT_NEAR(normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(normal.z, c.normal.z, 1e-3f);
  }
}

TEST(PhysicsWorldShapesTest, ClosestPointsClampToTheSolid) {
  const ShapeGeometry box = Box({2, 2, 2});
  const ShapeGeometry pill = Round(ShapeType::Capsule, 0.5f, 3.0f);
  struct Case {
    const ShapeGeometry* shape;
    Vec3 point;
    Vec3 expected;
  };
  const Case cases[] = {
      {&box, {5, 0.5f, -7}, {1, 0.5f, -1}},
      {&box, {0.2f, -0.3f, 0.9f}, {0.2f, -0.3f, 0.9f}},  // inside: unchanged
      {&pill, {0, -4, 0}, {0, -1.5f, 0}},
      {&pill, {0, 1.1f, 0.3f}, {0, 1.1f, 0.3f}},  // inside the top cap
      {&pill, {2, 0, 0}, {0.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    Vec3 got = c.shape->ClosestPoint(c.point);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
  }
}

TEST(PhysicsWorldShapesTest, DegenerateSizesBecomeSmallSolids) {
  ShapeGeometry flat = Box({-3, 0, 2});
  // The sign is dropped before halving: -3 gives 1.5.
  EXPECT_FLOAT_EQ(flat.halfExtents.x, 1.5f);
  EXPECT_GT(flat.halfExtents.y, 0.0f);
  ShapeGeometry stubby = Round(ShapeType::Capsule, 1.0f, 1.0f);  // shorter than its caps: a sphere
  EXPECT_EQ(stubby.halfSegment, 0.0f);
}

}  // namespace
}  // namespace sky
