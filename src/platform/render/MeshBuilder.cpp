/*
 * Generates the vertices, normals, texture coordinates and indices of the built-in shapes. Flat
 * shapes go through AddFace, directly or by way of AddBox and AddHexahedron; curved ones pass a
 * surface function to AddGrid. These helpers append to the mesh they are given, so several parts
 * can share one mesh. They leave the bounds alone, so each shape calls RecalculateBounds after its
 * last part.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace sky {

namespace {

uint32_t AddVertex(Mesh& mesh, const Vec3& p, const Vec3& n, Vec2 uv, float edge) {
  mesh.vertices.push_back({p, n, uv, edge});
  return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
  mesh.indices.push_back(a);
  mesh.indices.push_back(b);
  mesh.indices.push_back(c);
}

// Grid of (rows+1) x (cols+1) vertices from a surface function; wraps nothing (seams duplicated).
template <class F>
void AddGrid(Mesh& mesh, int rows, int cols, float edge, F&& surface) {
  // Indices count from the start of the whole mesh, so vertices already present must be added as
  // an offset. Rows and cols must be at least 1, because u and v divide by them.
  uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= cols; ++c) {
      float u = static_cast<float>(c) / static_cast<float>(cols);
      float v = static_cast<float>(r) / static_cast<float>(rows);
      Vec3 p;
      Vec3 n;
      surface(u, v, p, n);
      AddVertex(mesh, p, n, {u, v}, edge);
    }
  }
  // One row holds cols + 1 vertices, since the closing column is stored again with u = 1. A sphere
  // of 16 x 24 gets 17 * 25 = 425 vertices.
  uint32_t stride = static_cast<uint32_t>(cols + 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // With base 0, 24 columns, r = 1 and c = 2, the cell's corners are i0 = 27, i1 = 28, i2 = 53
      // and i3 = 52.
      uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
      uint32_t i1 = i0 + 1;
      uint32_t i2 = i0 + stride + 1;
      uint32_t i3 = i0 + stride;
      AddTriangle(mesh, i0, i1, i2);
      AddTriangle(mesh, i0, i2, i3);
    }
  }
}

}  // namespace

void Mesh::RecalculateBounds() {
  // Without this check an empty mesh would read vertices[0] out of range.
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box unless the mesh
  // reaches it.
  Vec3 lo = vertices[0].position;
  Vec3 hi = lo;
  for (const MeshVertex& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  // Extents are half sizes. The road spans x -5.2..5.2, y 0..0.3 and z 0..50, giving centre (0,
  // 0.15, 25) and extents (5.2, 0.15, 25).
  bounds.center = (lo + hi) * 0.5f;
  bounds.extents = (hi - lo) * 0.5f;
}

void MeshBuilder::AddFace(Mesh& mesh, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float edge) {
  // This normal uses the two edges that meet at p0 and is shared by all four corners, so the face
  // is shaded flat. For a top face, v = +z and u = +x give +y.
  Vec3 n = Vec3::Cross(p3 - p0, p1 - p0).Normalized();
  if (n.SqrLength() == 0.0f) n = Vec3::Cross(p2 - p1, p0 - p1).Normalized();
  // Corners are not shared with neighbouring faces, because each face needs its own normal and its
  // own 0..1 coordinates. A hexahedron therefore has 24 vertices, not 8.
  uint32_t a = AddVertex(mesh, p0, n, {0, 0}, edge);
  uint32_t b = AddVertex(mesh, p1, n, {1, 0}, edge);
  uint32_t c = AddVertex(mesh, p2, n, {1, 1}, edge);
  uint32_t d = AddVertex(mesh, p3, n, {0, 1}, edge);
  AddTriangle(mesh, a, b, c);
  AddTriangle(mesh, a, c, d);
}

void MeshBuilder::AddHexahedron(Mesh& mesh, const std::array<Vec3, 8>& c, float edge) {
  // Faces seen from outside, counter-clockwise in a y-up, z-forward, x-right frame.
  AddFace(mesh, c[4], c[5], c[6], c[7], edge);  // top (+y)
  AddFace(mesh, c[3], c[2], c[1], c[0], edge);  // bottom (-y)
  AddFace(mesh, c[0], c[1], c[5], c[4], edge);  // back (-z)
  AddFace(mesh, c[2], c[3], c[7], c[6], edge);  // front (+z)
  AddFace(mesh, c[1], c[2], c[6], c[5], edge);  // right (+x)
  AddFace(mesh, c[3], c[0], c[4], c[7], edge);  // left (-x)
}

void MeshBuilder::AddBox(Mesh& mesh, const Vec3& center, const Vec3& size, float edge) {
  Vec3 h = size * 0.5f;
  // Maps signs to a corner: for size (2, 4, 6) around the origin, at(1, -1, 1) is (1, -2, 3). The
  // calls below must keep the corner order that AddHexahedron expects.
  auto at = [&](float sx, float sy, float sz) { return center + Vec3{h.x * sx, h.y * sy, h.z * sz}; };
  AddHexahedron(mesh,
                {at(-1, -1, -1), at(1, -1, -1), at(1, -1, 1), at(-1, -1, 1), at(-1, 1, -1), at(1, 1, -1), at(1, 1, 1),
                 at(-1, 1, 1)},
                edge);
}

Mesh MeshBuilder::Box() {
  Mesh m;
  m.name = "box";
  AddBox(m, {}, {1, 1, 1});
  m.RecalculateBounds();
  return m;
}

Mesh MeshBuilder::Sphere(int rings, int segments) {
  Mesh m;
  m.name = "sphere";
  AddGrid(m, rings, segments, 0.0f, [](float u, float v, Vec3& p, Vec3& n) {
    // u runs around the y axis starting at +z, and v runs from the bottom pole (phi = -90 degrees)
    // to the top one. At the poles a whole row of vertices falls on one point, each with its own
    // u.
    float theta = u * 2.0f * mathf::kPi;
    float phi = (v - 0.5f) * mathf::kPi;
    n = {std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta)};
    p = n * 0.5f;
  });
  m.RecalculateBounds();
  return m;
}

Mesh MeshBuilder::Cylinder(int segments) {
  Mesh m;
  m.name = "cylinder";
  AddGrid(m, 1, segments, 0.0f, [](float u, float v, Vec3& p, Vec3& n) {
    float theta = u * 2.0f * mathf::kPi;
    n = {std::sin(theta), 0.0f, std::cos(theta)};
    // The body has radius 0.5 and height 2, from y = -1 to y = 1.
    p = {n.x * 0.5f, v * 2.0f - 1.0f, n.z * 0.5f};
  });
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? -1.0f : 1.0f;
    Vec3 n{0, y, 0};
    // Caps get their own vertices even where they touch the side, because their normals point
    // along y; sharing them would shade the rim as if it were rounded. The centre has edge 0 and
    // the rim edge 1.
    uint32_t center = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f}, 0.0f);
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      float theta = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * mathf::kPi;
      Vec3 p{std::sin(theta) * 0.5f, y, std::cos(theta) * 0.5f};
      AddVertex(m, p, n, {0.5f + p.x, 0.5f + p.z}, 1.0f);
    }
    for (int s = 0; s < segments; ++s) {
      uint32_t a = first + static_cast<uint32_t>(s);
      // Seen from above and from below, the angle turns in opposite directions. Swapping two
      // indices on the bottom cap keeps both caps wound like the side when seen from outside.
      if (cap == 0) {
        AddTriangle(m, center, a + 1, a);
      } else {
        AddTriangle(m, center, a, a + 1);
      }
    }
  }
  m.RecalculateBounds();
  return m;
}

Mesh MeshBuilder::Cone(int segments) {
  Mesh m;
  m.name = "cone";
  // The side rises 1 while moving inward by 0.5, so its direction is (-0.5, 1) in radius and
  // height. The vector (1, 0.5) is perpendicular to it, which is why slope becomes the normal's y
  // part. It must change with the radius or height.
  float slope = 0.5f;  // radius over height
  AddGrid(m, 1, segments, 0.0f, [slope](float u, float v, Vec3& p, Vec3& n) {
    float theta = u * 2.0f * mathf::kPi;
    // The radius shrinks from 0.5 at y = 0 to 0 at the tip. No cap is added, so the base is open.
    float r = 0.5f * (1.0f - v);
    n = Vec3{std::sin(theta), slope, std::cos(theta)}.Normalized();
    p = {std::sin(theta) * r, v, std::cos(theta) * r};
  });
  m.RecalculateBounds();
  return m;
}

Mesh MeshBuilder::Torus(float radius, float tube, int segments, int sides) {
  Mesh m;
  m.name = "torus";
  AddGrid(m, sides, segments, 0.0f, [radius, tube](float u, float v, Vec3& p, Vec3& n) {
    float a = u * 2.0f * mathf::kPi;
    float b = v * 2.0f * mathf::kPi;
    // The ring lies in the xy plane around the z axis. A tube angle of 0 points away from the
    // centre and 90 degrees points along +z, so radius 0.5 and tube 0.05 reach 0.55 outward.
    Vec3 ring{std::cos(a), std::sin(a), 0.0f};
    n = ring * std::cos(b) + Vec3{0, 0, std::sin(b)};
    p = ring * radius + n * tube;
  });
  m.RecalculateBounds();
  return m;
}

Mesh MeshBuilder::Quad() {
  Mesh m;
  m.name = "quad";
  // With u = +x and v = +y, the normal v x u points to -z.
  AddFace(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, 1.0f);
  m.RecalculateBounds();
  return m;
}

Mesh MeshBuilder::Plane() {
  Mesh m;
  m.name = "plane";
  AddFace(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, 0.0f);
  m.RecalculateBounds();
  return m;
}

Mesh MeshBuilder::Road() {
  Mesh m;
  m.name = "road";
  // The deck has no edge glow: pieces of road meet end to end, and a glowing border on
  // the deck's ends would draw a bright bar across the road at every seam. Its texture
  // draws the side lines; the rails glow along their length.
  AddFace(m, {-5, 0, 0}, {5, 0, 0}, {5, 0, 50}, {-5, 0, 50}, 0.0f);
  // Side rails.
  AddBox(m, {-5.1f, 0.15f, 25.0f}, {0.2f, 0.3f, 50.0f});
  // Each rail is 0.2 wide and centred at 5.1, so its inner side sits exactly on the deck's edge at
  // x = 5.
  AddBox(m, {5.1f, 0.15f, 25.0f}, {0.2f, 0.3f, 50.0f});
  m.RecalculateBounds();
  return m;
}

Mesh MeshBuilder::Car(int variant) {
  struct Shape {
    float width, length, hullHeight, noseDrop, cabinWidth, cabinLength, cabinHeight, cabinBack, podWidth, wing;
  };
  static constexpr Shape kShapes[4] = {
      {2.0f, 4.4f, 0.45f, 0.25f, 1.3f, 1.8f, 0.45f, -0.9f, 0.35f, 0.5f},
      {2.1f, 4.6f, 0.55f, 0.15f, 1.5f, 2.2f, 0.5f, -0.6f, 0.45f, 0.0f},
      {1.8f, 4.2f, 0.35f, 0.3f, 1.0f, 1.4f, 0.4f, -1.1f, 0.3f, 0.7f},
      {2.2f, 4.8f, 0.5f, 0.2f, 1.2f, 1.6f, 0.55f, -1.2f, 0.55f, 0.4f},
  };
  // The clamp keeps the table index in range: variant 7 uses the last shape.
  const Shape& s = kShapes[mathf::Clamp(variant, 0, 3)];
  Mesh m;
  m.name = variant == 0 ? "car" : std::string("car_") + static_cast<char>('a' + variant);
  float hw = s.width * 0.5f;
  float hl = s.length * 0.5f;
  // The nose is 60% as wide as the rear. In the table noseDrop stays below hullHeight, or the top
  // of the nose would sink through the bottom; the third shape leaves 0.35 - 0.3 = 0.05.
  float nose = hw * 0.6f;
  // Hull: a wedge that narrows and drops toward the nose.
  AddHexahedron(m, {Vec3{-hw, 0, -hl}, Vec3{hw, 0, -hl}, Vec3{nose, 0, hl}, Vec3{-nose, 0, hl},
                    Vec3{-hw, s.hullHeight, -hl}, Vec3{hw, s.hullHeight, -hl},
                    Vec3{nose, s.hullHeight - s.noseDrop, hl}, Vec3{-nose, s.hullHeight - s.noseDrop, hl}});
  // Cabin: a sloped canopy on top of the hull.
  float cw = s.cabinWidth * 0.5f;
  // The roof starts 0.3 after the cabin's back and ends 0.7 before its front, so cabinLength must
  // exceed 1 or the roof turns inside out. The first shape's cabin spans z -0.9..0.9 and its roof
  // -0.6..0.2.
  float cz0 = s.cabinBack;
  float cz1 = s.cabinBack + s.cabinLength;
  float y0 = s.hullHeight;
  float y1 = s.hullHeight + s.cabinHeight;
  AddHexahedron(m, {Vec3{-cw, y0, cz0}, Vec3{cw, y0, cz0}, Vec3{cw, y0 - 0.05f, cz1}, Vec3{-cw, y0 - 0.05f, cz1},
                    Vec3{-cw * 0.8f, y1, cz0 + 0.3f}, Vec3{cw * 0.8f, y1, cz0 + 0.3f},
                    Vec3{cw * 0.7f, y1, cz1 - 0.7f}, Vec3{-cw * 0.7f, y1, cz1 - 0.7f}});
  // Side pods (thrusters) under the hull's sides.
  for (float side : {-1.0f, 1.0f}) {
    // The pod's centre lies 0.3 of its width outside the hull's rear half width, so it overlaps
    // the hull there. The first shape's pod covers x 0.93..1.28 and reaches down to y = -0.075,
    // which lowers the mesh bounds below 0.
    AddBox(m, {side * (hw + s.podWidth * 0.3f), 0.1f, -0.3f}, {s.podWidth, s.podWidth, s.length * 0.7f});
  }
  // Rear wing on two struts.
  if (s.wing > 0.0f) {
    float wy = s.hullHeight + s.wing;
    AddBox(m, {0, wy, -hl + 0.25f}, {s.width * 0.95f, 0.06f, 0.45f});
    // Struts are centred halfway between hull top and wing. For the first shape the wing is at
    // 0.95, so a strut centred at 0.70 with height 0.5 spans 0.45..0.95.
    for (float side : {-1.0f, 1.0f}) AddBox(m, {side * hw * 0.6f, (s.hullHeight + wy) * 0.5f, -hl + 0.25f}, {0.08f, s.wing, 0.2f});
  }
  m.RecalculateBounds();
  return m;
}

}  // namespace sky
