#include "table/table_cameras.h"

#include <algorithm>

#include "table/board_geometry.h"
#include "table/table_dimensions.h"

namespace table_cameras {

using platform::Camera;
using platform::Quat;
using platform::Vec3;

BoardBounds boardBounds() {
  namespace bg = board_geometry;
  const float left = -bg::kFieldHalfWidth - bg::kFrameWidth;
  const float right = bg::kFieldHalfWidth + 2 * bg::kFrameWidth + bg::kTrayWidth;
  const float depth = bg::kFieldHalfDepth + bg::kFrameWidth;
  return {{left, -0.02f, -depth}, {right, 0.03f, depth}};  // up to the height of a die standing on the field
}

namespace {

// The screen box (fractions of the width and height) the board's corners take for a camera.
struct ScreenBox {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

ScreenBox projectBounds(const Camera& camera, float aspect) {
  const BoardBounds b = boardBounds();
  ScreenBox box;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    const auto p = camera.project(corner, aspect * 1000, 1000);
    if (!p) return {-1, -1, 2, 2};
    box.x0 = std::min(box.x0, p->x / (aspect * 1000));
    box.x1 = std::max(box.x1, p->x / (aspect * 1000));
    box.y0 = std::min(box.y0, p->y / 1000);
    box.y1 = std::max(box.y1, p->y / 1000);
  }
  return box;
}

// A camera turned by rotation, moved back from the board until its bounds fill the screen
// up to the margins, and then shifted so that they sit in the middle.
Camera fitted(Quat rotation, float aspect, float marginX, float marginY) {
  Camera camera;
  camera.rotation = rotation;
  camera.fieldOfView = kFieldOfView;
  camera.nearPlane = 0.01f;
  const BoardBounds b = boardBounds();
  Vec3 target = (b.min + b.max) * 0.5f;
  target.y = 0;
  const Vec3 forward = rotation * Vec3::forward(), right = rotation * Vec3::right(), up = rotation * Vec3::up();
  float distance = 1;
  for (int round = 0; round < 3; ++round) {
    float near = 0.05f, far = 20;
    for (int i = 0; i < 40; ++i) {
      distance = (near + far) / 2;
      camera.position = target - forward * distance;
      const ScreenBox box = projectBounds(camera, aspect);
      const bool fits = box.x0 >= marginX && box.x1 <= 1 - marginX && box.y0 >= marginY && box.y1 <= 1 - marginY;
      (fits ? far : near) = distance;
    }
    distance = far;
    camera.position = target - forward * distance;
    // Centre the board's screen box by moving the camera across the view.
    const ScreenBox box = projectBounds(camera, aspect);
    const float offsetX = (box.x0 + box.x1) / 2 - 0.5f, offsetY = (box.y0 + box.y1) / 2 - 0.5f;
    const float visibleHeight = 2 * distance * std::tan(kFieldOfView * 3.14159265f / 360);
    target = target + right * (offsetX * visibleHeight * aspect) - up * (offsetY * visibleHeight);
  }
  camera.position = target - forward * distance;
  return camera;
}

}  // namespace

float controlsShare(float aspect) {
  // The game scene is scaled by the smaller of its two ratios to the screen: the columns take
  // their share of the layout's width, or more of a screen wider than the layout.
  namespace td = table_dimensions;
  const float layoutAspect = td::kLayoutWidth / td::kLayoutHeight;
  const float scaledWidth = aspect > layoutAspect ? td::kLayoutHeight * aspect : td::kLayoutWidth;
  return td::kControlColumn / scaledWidth;
}

Camera boardCamera(int color, float aspect) {
  // The board fills the space the controls leave at the sides, with a little room at the top and bottom.
  const float marginX = controlsShare(aspect > 0 ? aspect : 16.0f / 9) + 0.008f;
  return fitted(Quat::euler(kBoardTilt, color == 0 ? 0 : 180, 0), aspect, marginX, 0.03f);
}

Camera menuCamera(float aspect) { return fitted(Quat::euler(kMenuTilt, kMenuYaw, 0), aspect, 0.02f, 0.10f); }

platform::Light tableLight(int color) {
  platform::Light light;
  light.direction = Quat::euler(0, color == 0 ? 0 : 180, 0) * Vec3{0.35f, -1.0f, 0.45f}.normalized();
  light.ambient = 0.5f;
  light.diffuse = 0.55f;
  return light;
}

}  // namespace table_cameras
