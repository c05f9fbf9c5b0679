#pragma once

#include <LinearMath/btTransform.h>

#include "platform/physics/PhysicsWorldShapes.h"

namespace sky {

enum class Overlap { Apart, Touching, Unhandled };

struct OverlapShape {
  const ShapeGeometry& geometry;
  const btTransform& transform;  // of the shape centre
  float boxMargin;               // the rounding Bullet gives a box's edges and corners
};

// Whether two shapes touch, tested directly on their geometry: boxes by separating axes, a sphere
// against anything by the closest point. This is all a pair that needs no contact response (a
// trigger, or no dynamic body on either side) has to know, and it costs a fraction of Bullet's
// contact generation. The rules are the ones Bullet's own contact generation comes to, so a pair
// touches in the same steps either way: two spheres and two boxes touch when they overlap, and a
// pair of boxes that touched at the step before stays touching until it is more than
// PhysicsWorld::kContactDistance apart (Bullet keeps a box pair's contact points that long); a
// sphere touches a box whose edges are rounded by its margin, or a capsule, within that distance.
// A touching pair gets a point between the two surfaces and a normal from b toward a. Pairs of a
// capsule with a box or a capsule are not covered (Unhandled).
Overlap TestOverlap(const OverlapShape& a, const OverlapShape& b, bool wasTouching, btVector3& point,
                    btVector3& normal);

}  // namespace sky
