#pragma once
// Mesh shapes of the table's models beyond the platform's boxes and
// cylinders: a box with rounded edges whose faces map to atlas cells, a
// revolved profile (checkers), flat rings and discs lying on the table.
#include <array>
#include <vector>

#include "platform/view/mesh.h"

namespace table_models {

// One face of a rounded box: its outward normal, the direction that is up in
// its picture, and the atlas cell [u0, u1] x [v0, v1] it shows.
struct BoxFace {
  platform::Vec3 normal, up;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// A cube of edge size with edges rounded by radius, centred on the origin.
platform::Mesh roundedCube(float size, float radius, const std::array<BoxFace, 6>& faces);

// A body turned about the y axis: profile points (distance from the axis, y)
// from the top centre round the rim to the bottom centre. Texture coordinates
// are the top view (u along x, v against z) over the body's full width.
platform::Mesh revolved(const std::vector<platform::Vec2>& profile, int segments);

// A flat ring lying in the x-z plane, facing up.
platform::Mesh flatRing(float innerRadius, float outerRadius, int segments);
// A flat disc lying in the x-z plane, facing up.
platform::Mesh flatDisc(float radius, int segments);
// A flat square lying in the x-z plane, facing up, with the whole texture on it.
platform::Mesh flatSquare(float size);
// A flat quad lying in the x-z plane, facing up, corners given anticlockwise seen from above.
platform::Mesh flatQuad(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, platform::Vec3 d);
// A flat triangle lying in the x-z plane, facing up.
void addFlatTriangle(platform::Mesh& mesh, platform::Vec3 a, platform::Vec3 b, platform::Vec3 c);

}  // namespace table_models
