/*
 * Computes vertices, texture coordinates and triangles for the solid and flat shapes of the
 * table's models. The builders add corners without caring for their turning sense, and a last pass
 * swaps indices where a triangle faces the wrong way: away from the origin for solids, upwards for
 * flat shapes. Each builder fills a mesh of its own and returns it, while addFlatTriangle appends
 * to the caller's mesh and orients just its own triangle. No state is kept between calls.
 */
#include "table/models/mesh_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace table_models {

using platform::Mesh;
using platform::MeshVertex;
using platform::Vec2;
using platform::Vec3;

namespace {

// Turns every triangle of a convex mesh around the origin to face outwards.
void orientOutwards(Mesh& mesh) {
  for (auto& t : mesh.triangles) {
    const Vec3 a = mesh.vertices[t[0]].position, b = mesh.vertices[t[1]].position, c = mesh.vertices[t[2]].position;
    // The sum a + b + c points from the origin towards the triangle's centre. A negative product
    // with the normal means that the triangle looks inwards, which holds only while the origin
    // lies inside the body.
    if (dot(cross(b - a, c - a), a + b + c) < 0) std::swap(t[1], t[2]);
  }
}

// Turns every triangle to face up (+y).
void orientUp(Mesh& mesh) {
  for (auto& t : mesh.triangles) {
    const Vec3 a = mesh.vertices[t[0]].position, b = mesh.vertices[t[1]].position, c = mesh.vertices[t[2]].position;
    if (cross(b - a, c - a).y < 0) std::swap(t[1], t[2]);
  }
}

}  // namespace

Mesh roundedCube(float size, float radius, const std::array<BoxFace, 6>& faces) {
  Mesh mesh;
  // The radius is held between 0 and half the edge; at the upper end inner becomes 0 and the cube
  // turns into a ball. Size 2 with radius 0.5 gives h = 1, inner = 0.5 and grid lines at -1, -0.5,
  // 0.5 and 1.
  const float h = size / 2, r = std::clamp(radius, 0.0f, h), inner = h - r;
  const float grid[] = {-h, -inner, inner, h};
  constexpr int kCells = 3;
  for (const BoxFace& face : faces) {
    const Vec3 right = cross(face.normal, face.up);  // the viewer's right, looking at the face from outside
    auto corner = [&](int i, int j) {
      const float a = grid[i], b = grid[j];
      const Vec3 p = face.normal * h + right * a + face.up * b;
      // The nearest point of the inner cube; the corner is then set at distance r from it. With
      // size 2 and radius 0.5, (1, 1, 1) has core (0.5, 0.5, 0.5) and lands near 0.789 on each
      // axis. In the flat middle this changes nothing.
      const Vec3 core{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner), std::clamp(p.z, -inner, inner)};
      const Vec3 offset = p - core;
      // With radius 0 the offset is zero and has no direction, so the point stays where it is.
      const Vec3 position = offset.length() > 1e-9f ? core + offset.normalized() * r : p;
      // Taken from the flat grid, not the rounded position, so the picture fills its cell evenly.
      // v runs downwards: the top edge, b = h, gets v0.
      const float u = face.u0 + (a + h) / (2 * h) * (face.u1 - face.u0);
      const float v = face.v1 - (b + h) / (2 * h) * (face.v1 - face.v0);
      return MeshVertex{position, u, v};
    };
    for (int i = 0; i < kCells; ++i)
      for (int j = 0; j < kCells; ++j)
        mesh.addQuad(corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j));
  }
  orientOutwards(mesh);
  return mesh;
}

Mesh revolved(const std::vector<Vec2>& profile, int segments) {
  Mesh mesh;
  float width = 0;
  // The widest profile point scales the texture, so at least one point must lie off the axis.
  for (Vec2 p : profile) width = std::max(width, p.x);
  const float step = 2 * std::numbers::pi_v<float> / float(segments);
  auto vertex = [&](Vec2 p, int i) {
    // The remainder brings the last segment back to angle 0, so the seam closes on exactly equal
    // positions.
    const float angle = step * float(i % segments);
    const Vec3 position{p.x * std::cos(angle), p.y, p.x * std::sin(angle)};
    return MeshVertex{position, 0.5f + position.x / (2 * width), 0.5f - position.z / (2 * width)};
  };
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    const Vec2 a = profile[k], b = profile[k + 1];
    for (int i = 0; i < segments; ++i) {
      const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
      // A point on the axis is the same for all angles, so a quad would have an empty half; one
      // triangle is added instead, taking its third corner from the end off the axis.
      if (a.x < 1e-9f || b.x < 1e-9f) {  // a fan round the axis
        mesh.vertices.insert(mesh.vertices.end(), {vertex(a, i), vertex(b, i), vertex(a.x < 1e-9f ? b : a, i + 1)});
        mesh.triangles.push_back({base, base + 1, base + 2});
      } else {
        mesh.addQuad(vertex(a, i), vertex(a, i + 1), vertex(b, i + 1), vertex(b, i));
      }
    }
  }
  orientOutwards(mesh);
  return mesh;
}

Mesh flatRing(float innerRadius, float outerRadius, int segments) {
  Mesh mesh;
  const float step = 2 * std::numbers::pi_v<float> / float(segments);
  auto at = [&](float radius, int i) {
    const float angle = step * float(i);
    const Vec3 p{radius * std::cos(angle), 0, radius * std::sin(angle)};
    // Measured against the outer radius, so the ring cuts its part out of a picture of the whole
    // disc: at half the outer radius and angle 0, u is 0.75.
    return MeshVertex{p, 0.5f + p.x / (2 * outerRadius), 0.5f - p.z / (2 * outerRadius)};
  };
  for (int i = 0; i < segments; ++i)
    mesh.addQuad(at(innerRadius, i), at(outerRadius, i), at(outerRadius, i + 1), at(innerRadius, i + 1));
  orientUp(mesh);
  return mesh;
}

Mesh flatDisc(float radius, int segments) {
  Mesh mesh;
  const float step = 2 * std::numbers::pi_v<float> / float(segments);
  mesh.vertices.push_back({{0, 0, 0}, 0.5f, 0.5f});
  for (int i = 0; i < segments; ++i) {
    const float angle = step * float(i);
    // The rim has the same texture point as the centre, so the whole disc takes one colour.
    mesh.vertices.push_back({{radius * std::cos(angle), 0, radius * std::sin(angle)}, 0.5f, 0.5f});
  }
  // Vertex 0 is the centre and the rim starts at 1. With 8 segments the last triangle is 0, 8, 1,
  // which closes the disc.
  for (int i = 0; i < segments; ++i)
    mesh.triangles.push_back({0, std::uint32_t(1 + i), std::uint32_t(1 + (i + 1) % segments)});
  orientUp(mesh);
  return mesh;
}

Mesh flatSquare(float size) {
  const float h = size / 2;
  return flatQuad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h});
}

Mesh flatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  Mesh mesh;
  // Texture: u along a -> b, v from the far edge (d, c) to the near one (a, b).
  mesh.addQuad({a, 0, 1}, {b, 1, 1}, {c, 1, 0}, {d, 0, 0});
  orientUp(mesh);
  return mesh;
}

void addFlatTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c) {
  // Read before the insertion, so that it is the index of the first new vertex.
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {{a, 0, 0}, {b, 0, 0}, {c, 0, 0}});
  if (cross(b - a, c - a).y < 0) mesh.triangles.push_back({base, base + 2, base + 1});
  else mesh.triangles.push_back({base, base + 1, base + 2});
}

}  // namespace table_models
