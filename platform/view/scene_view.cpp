/*
 * Turns scene objects into the plain camera and draw items the renderer takes, and finds where a
 * touch meets a box by sending a ray from the active camera through the touched pixel. The camera
 * is looked up again on each call and nothing is cached here, so results follow the current poses.
 */
#include "platform/view/scene_view.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace platform {

Camera CameraView::camera() const {
  Camera c;
  c.position = transform().position();
  c.rotation = transform().rotation();
  c.fieldOfView = fieldOfView;
  c.nearPlane = nearPlane;
  c.farPlane = farPlane;
  return c;
}

CameraView* activeCamera(const Runtime& runtime) {
  for (CameraView* camera : runtime.findAll<CameraView>())
    if (camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

std::vector<DrawItem> sceneItems(const Runtime& runtime) {
  std::vector<DrawItem> items;
  for (MeshView* view : runtime.findAll<MeshView>()) {
    if (!view->isActiveAndEnabled() || !view->visible || !view->mesh || !view->material) continue;
    const Transform& t = view->transform();
    // The item holds raw pointers into the view's shared mesh and material, so it must not outlive
    // them.
    items.push_back({view->mesh.get(), view->material.get(), t.position(), t.rotation(), t.lossyScale(), view->layer});
  }
  return items;
}

namespace {

// The area the 3D scene is drawn in: the screen above its reserved bottom.
ScreenSize screenOf(const Runtime& runtime) {
  const ScreenSize* size = runtime.service<ScreenSize>();
  ScreenSize area = size ? *size : ScreenSize{};
  // With height 720 and 100 reserved the scene is 620 high; a reserve larger than the screen
  // leaves 0, not a negative height.
  area.height -= std::clamp(area.reservedBottom, 0.0f, area.height);
  return area;
}

}  // namespace

std::optional<float> BoxTarget::hitDistance(Vec2 point) const {
  const CameraView* camera = activeCamera(runtime());
  if (!camera) return std::nullopt;
  const ScreenSize screen = screenOf(runtime());
  if (point.y >= screen.height) return std::nullopt;  // under an overlay's reserved bottom
  const Ray ray = camera->camera().screenRay(point.x, point.y, screen.width, screen.height);
  const Transform& t = transform();
  return intersectBox(ray, t.position(), t.rotation(), scaled(size, t.lossyScale()));
}

bool BoxTarget::containsPoint(Vec2 point) const { return hitDistance(point).has_value(); }

float BoxTarget::depth() const {
  // Below every canvas; of two boxes the nearer one is on top.
  const CameraView* camera = activeCamera(runtime());
  const float d = camera ? distance(camera->transform().position(), transform().position()) : 0;
  // A box 5 away gets -1000005 and one 8 away -1000008, so the nearer box has the greater depth.
  return -1e6f - d;
}

Vec2 BoxTarget::pressPoint() const {
  const CameraView* camera = activeCamera(runtime());
  if (!camera) return {};
  const ScreenSize screen = screenOf(runtime());
  const auto p = camera->camera().project(transform().position(), screen.width, screen.height);
  // A centre that cannot be projected gives the same zero point as having no camera.
  return p ? Vec2{p->x, p->y} : Vec2{};
}

}  // namespace platform
