/*
 * Builds the basic bodies of the scene and the picture that goes on a die. The solid builders lay
 * down faces without relying on their winding and finish with orientOutwards(), which needs a
 * convex body around the origin. Texture v grows downwards, as image rows do, so v = 0 is the top
 * of a picture. die() and dieAtlas() share one cell layout, three columns by two rows, and must be
 * changed together.
 */
#include "platform/view/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Splits the quad along the diagonal from a to c. The four vertices are new each time, so
// neighbouring faces can have different texture coordinates at a common corner. The base index has
// to be read before the insert.
void Mesh::addQuad(MeshVertex a, MeshVertex b, MeshVertex c, MeshVertex d) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  triangles.push_back({base, base + 1, base + 2});
  triangles.push_back({base, base + 2, base + 3});
}

namespace {

// Turns every triangle of a convex mesh around the origin to face outwards.
void orientOutwards(Mesh& mesh) {
  for (auto& t : mesh.triangles) {
    const Vec3 a = mesh.vertices[t[0]].position, b = mesh.vertices[t[1]].position, c = mesh.vertices[t[2]].position;
    // The sum of the corners points from the origin towards the triangle's middle. A normal with a
    // negative dot product against it looks inwards, and swapping two indices reverses it.
    if (dot(cross(b - a, c - a), a + b + c) < 0) std::swap(t[1], t[2]);
  }
}

// One face of an axis-aligned cube of half size h, given by its outward
// normal axis; the texture cell spans [u0, u1] x [v0, v1].
void addCubeFace(Mesh& mesh, Vec3 normal, Vec3 up, float h, float u0, float v0, float u1, float v1) {
  const Vec3 right = cross(normal, up);  // left-handed: the viewer's right, looking at the face from outside
  const Vec3 centre = normal * h;
  auto corner = [&](float sx, float sy, float u, float v) {
    return MeshVertex{centre + right * (sx * h) + up * (sy * h), u, v};
  };
  mesh.addQuad(corner(-1, -1, u0, v1), corner(-1, 1, u0, v0), corner(1, 1, u1, v0), corner(1, -1, u1, v1));
}

}  // namespace

Mesh Mesh::box(Vec3 size) {
  Mesh mesh;
  const Vec3 h = size * 0.5f;
  auto face = [&](Vec3 normal, Vec3 up, float half) { addCubeFace(mesh, normal, up, half, 0, 0, 1, 1); };
  // A unit cube, scaled per axis afterwards.
  face(Vec3::up(), Vec3::forward(), 1);
  face(-Vec3::up(), -Vec3::forward(), 1);
  face(Vec3::right(), Vec3::up(), 1);
  face(-Vec3::right(), Vec3::up(), 1);
  face(Vec3::forward(), Vec3::up(), 1);
  face(-Vec3::forward(), Vec3::up(), 1);
  // The cube reaches from -1 to 1, so it is scaled by half the size: for a size of (2, 4, 6) the
  // corner (1, 1, 1) moves to (1, 2, 3).
  for (MeshVertex& v : mesh.vertices) v.position = scaled(v.position, h);
  orientOutwards(mesh);
  return mesh;
}

Mesh Mesh::die(float size) {
  Mesh mesh;
  const float h = size / 2;
  auto cell = [&](int value, Vec3 normal, Vec3 up) {
    const int index = value - 1;
    // Value 5 has index 4, hence column 1 and row 1: its cell starts at u = 1/3, v = 1/2.
    const float u0 = float(index % 3) / 3.0f, v0 = float(index / 3) / 2.0f;
    addCubeFace(mesh, normal, up, h, u0, v0, u0 + 1.0f / 3.0f, v0 + 0.5f);
  };
  cell(1, Vec3::up(), Vec3::forward());
  cell(6, -Vec3::up(), -Vec3::forward());
  cell(5, Vec3::right(), Vec3::up());
  cell(2, -Vec3::right(), Vec3::up());
  cell(4, Vec3::forward(), Vec3::up());
  cell(3, -Vec3::forward(), Vec3::up());
  orientOutwards(mesh);
  return mesh;
}

Mesh Mesh::cylinder(float radius, float height, int segments) {
  Mesh mesh;
  // Fewer than three sides would enclose no volume.
  segments = std::max(3, segments);
  const float h = height / 2;
  const float step = 2 * std::numbers::pi_v<float> / float(segments);
  auto rim = [&](int i, float y) {
    const float a = step * float(i);
    return Vec3{radius * std::cos(a), y, radius * std::sin(a)};
  };
  const auto top = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0, h, 0}, 0.5f, 0.5f});
  const auto bottom = top + 1;
  mesh.vertices.push_back({{0, -h, 0}, 0.5f, 0.5f});
  for (int i = 0; i < segments; ++i) {
    // The last segment ends at a full turn instead of going back to the first vertices, so u can
    // reach 1 at the seam rather than jump back to 0.
    const Vec3 a = rim(i, h), b = rim(i + 1, h), c = rim(i + 1, -h), d = rim(i, -h);
    const float u0 = float(i) / float(segments), u1 = float(i + 1) / float(segments);
    mesh.addQuad({a, u0, 0}, {b, u1, 0}, {c, u1, 1}, {d, u0, 1});
    const auto n = static_cast<std::uint32_t>(mesh.vertices.size());
    // Lays the cap flat over the picture: the centre is at (0.5, 0.5), x = radius gives u = 1 and
    // z = radius gives v = 0. The rim points are added again because their side vertices carry
    // other coordinates.
    auto capUv = [&](Vec3 p) { return MeshVertex{p, 0.5f + p.x / (2 * radius), 0.5f - p.z / (2 * radius)}; };
    mesh.vertices.insert(mesh.vertices.end(), {capUv(a), capUv(b), capUv(c), capUv(d)});
    // From n on the vertices are a, b, c, d, so the top cap uses n and n + 1 and the bottom cap n
    // + 2 and n + 3.
    mesh.triangles.push_back({top, n + 1, n});
    mesh.triangles.push_back({bottom, n + 3, n + 2});
  }
  orientOutwards(mesh);
  return mesh;
}

Mesh Mesh::quad(float width, float height) {
  Mesh mesh;
  const float w = width / 2, h = height / 2;
  // Facing -z: seen from the camera side the corners run bottom left, top left, top right, bottom right.
  mesh.addQuad({{-w, -h, 0}, 0, 1}, {{-w, h, 0}, 0, 0}, {{w, h, 0}, 1, 0}, {{w, -h, 0}, 1, 1});
  for (auto& t : mesh.triangles) {
    const Vec3 a = mesh.vertices[t[0]].position, b = mesh.vertices[t[1]].position, c = mesh.vertices[t[2]].position;
    // The quad's plane passes through the origin, where the test in orientOutwards() would always
    // come out as zero, so the sign of the normal's z decides instead.
    if (cross(b - a, c - a).z > 0) std::swap(t[1], t[2]);
  }
  return mesh;
}

Image dieAtlas(int cellSize, Color face, Color pip) {
  Image atlas(cellSize * 3, cellSize * 2, face);
  // Pip positions on a 3 x 3 grid (0..2 each way) for each value.
  static const std::vector<std::pair<int, int>> kPips[6] = {{{1, 1}},
                                                            {{0, 0}, {2, 2}},
                                                            {{0, 0}, {1, 1}, {2, 2}},
                                                            {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
                                                            {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
                                                            {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};
  const float radius = float(cellSize) * 0.09f;
  for (int value = 1; value <= 6; ++value) {
    // With cells of 64 pixels, value 5 starts at (64, 64).
    const int ox = ((value - 1) % 3) * cellSize, oy = ((value - 1) / 3) * cellSize;
    // A thin border marks the cell's edge on the cube.
    for (int i = 0; i < cellSize; ++i)
      for (int edge : {0, cellSize - 1}) {
        atlas.setPixel(ox + i, oy + edge, face.shaded(0.8f));
        atlas.setPixel(ox + edge, oy + i, face.shaded(0.8f));
      }
    for (auto [gx, gy] : kPips[value - 1]) {
      // Grid steps 0, 1 and 2 fall on a quarter, a half and three quarters of the cell: 16, 32 and
      // 48 for a cell of 64.
      const float cx = float(ox) + float(cellSize) * (0.25f + 0.25f * float(gx));
      const float cy = float(oy) + float(cellSize) * (0.25f + 0.25f * float(gy));
      // The scanned square is a pixel wider than the pip on each side, so truncating to int cuts
      // nothing off. A pixel is painted when its centre, half a pixel in, lies within the radius.
      for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
        for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x)
          if ((float(x) + 0.5f - cx) * (float(x) + 0.5f - cx) + (float(y) + 0.5f - cy) * (float(y) + 0.5f - cy) <=
              radius * radius)
            atlas.setPixel(x, y, pip);
    }
  }
  return atlas;
}

}  // namespace platform
