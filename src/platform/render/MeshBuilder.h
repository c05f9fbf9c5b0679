#pragma once

#include <array>

#include "platform/render/Mesh.h"

namespace sky {

// Shapes for MeshLibrary. Faces get their own 0..1 texture coordinates, so textures and the
// edge glow follow each face; curved shapes wrap the coordinates around.
class MeshBuilder {
 public:
  // A planar four-corner face: p0->p1 is its u axis, p0->p3 its v axis; the normal is v x u
  // (outward for the corner orders used here).
  static void AddFace(Mesh& mesh, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float edge);
  static void AddBox(Mesh& mesh, const Vec3& center, const Vec3& size, float edge = 1.0f);
  // A six-faced solid from 8 corners: bottom face 0..3 then top face 4..7, both in the order
  // (-x,-z), (+x,-z), (+x,+z), (-x,+z).
  static void AddHexahedron(Mesh& mesh, const std::array<Vec3, 8>& c, float edge = 1.0f);

  static Mesh Box();
  static Mesh Sphere(int rings, int segments);
  static Mesh Cylinder(int segments);
  static Mesh Cone(int segments);
  static Mesh Torus(float radius, float tube, int segments, int sides);
  static Mesh Quad();
  static Mesh Plane();
  static Mesh Road();
  // Car body variants 0..3: proportions of hull, cabin, side pods and wing differ.
  static Mesh Car(int variant);
};

}  // namespace sky
