#pragma once
// Triangle meshes of the 3D scene and their materials. Triangles wind so
// that cross(b - a, c - a) points out of the body (that side is drawn).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/runtime/vec_math.h"
#include "platform/view/color.h"
#include "platform/view/image.h"

namespace platform {

struct MeshVertex {
  Vec3 position;
  float u = 0, v = 0;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::array<std::uint32_t, 3>> triangles;

  // Centred on the origin.
  static Mesh box(Vec3 size);
  // Upright along y, centred on the origin; segments around (at least 3).
  static Mesh cylinder(float radius, float height, int segments = 24);
  // In the x-y plane facing -z (towards a camera that looks along +z).
  static Mesh quad(float width, float height);
  // A cube whose faces map to the six cells of dieAtlas(): 1 on +y, 6 on -y,
  // 5 on +x, 2 on -x, 4 on +z, 3 on -z (opposite faces add up to seven).
  static Mesh die(float size);

  void addQuad(MeshVertex a, MeshVertex b, MeshVertex c, MeshVertex d);  // a b c d around the outside
};

// The picture of a die's faces: a 3 x 2 atlas, cell n - 1 (row major) shows n pips.
Image dieAtlas(int cellSize = 64, Color face = Color::white(), Color pip = Color::black());

struct Material {
  Color color = Color::white();
  Image texture;    // empty: plain colour
  bool lit = true;  // shaded by the scene's light
  bool doubleSided = false;
};

}  // namespace platform
