#include "table/point_tap_area.h"

#include "platform/runtime/runtime.h"
#include "platform/view/scene_view.h"
#include "platform/view/screen_size.h"
#include "table/board_geometry.h"

namespace {

platform::ScreenSize screenOf(const platform::Runtime& runtime) {
  const platform::ScreenSize* size = runtime.service<platform::ScreenSize>();
  return size ? *size : platform::ScreenSize{};
}

constexpr float kAreaHeight = 0.002f;  // a thin slab on the floor: a slanted ray meets one area only

}  // namespace

PointTapArea::PointTapArea(int nr, bool home) {
  using namespace board_geometry;
  if (home) {
    const float z = kFieldHalfDepth - kTrayLength / 2;
    centre = {kTrayX, kAreaHeight / 2, nr == 25 ? -z : z};
    size = {kTrayWidth, kAreaHeight, kTrayLength};
  } else if (nr == 0 || nr == 25) {
    // Each colour's half of the bar, from the frame to the middle.
    const float length = kFieldHalfDepth - 0.005f;
    centre = {0, kAreaHeight / 2, nr == 0 ? length / 2 + 0.005f : -length / 2 - 0.005f};
    size = {kBarWidth, kAreaHeight, length};
  } else {
    const float z = kFieldHalfDepth - kPointLength / 2;
    centre = {pointPosition(nr).x, kAreaHeight / 2, nr <= 12 ? z : -z};
    size = {kPointWidth, kAreaHeight, kPointLength};
  }
}

platform::Vec3 PointTapArea::worldCentre() const {
  const platform::SceneObject* board = object().parent();
  return board ? board->transform().position() + board->transform().rotation() * centre : centre;
}

bool PointTapArea::containsPoint(platform::Vec2 point) const {
  const platform::CameraView* camera = platform::activeCamera(runtime());
  if (!camera) return false;
  const platform::ScreenSize screen = screenOf(runtime());
  const platform::Ray ray = camera->camera().screenRay(point.x, point.y, screen.width, screen.height);
  const platform::Quat turn =
      object().parent() ? object().parent()->transform().rotation() : platform::Quat::identity();
  return platform::intersectBox(ray, worldCentre(), turn, size).has_value();
}

float PointTapArea::depth() const {
  // Below every canvas and every other 3D target.
  return -2e6f;
}

platform::Vec2 PointTapArea::pressPoint() const {
  const platform::CameraView* camera = platform::activeCamera(runtime());
  if (!camera) return {};
  const platform::ScreenSize screen = screenOf(runtime());
  const platform::Vec3 at = worldCentre();
  // The floor of the area: the middle of where its checkers stand.
  const auto p = camera->camera().project(at - platform::Vec3{0, size.y / 2, 0}, screen.width, screen.height);
  return p ? platform::Vec2{p->x, p->y} : platform::Vec2{};
}
