#pragma once
// The 3D scene on scene objects: a CameraView looks from its object's world
// position and rotation, MeshViews are drawn at their objects' world
// transforms, and a BoxTarget takes touches on a box around its object
// (always below the UI canvases).
#include <memory>
#include <vector>

#include "platform/runtime/input.h"
#include "platform/view/camera.h"
#include "platform/view/mesh.h"
#include "platform/view/scene_renderer.h"
#include "platform/view/screen_size.h"

namespace platform {

class Runtime;

class CameraView : public Behaviour {
 public:
  float fieldOfView = 60;
  float nearPlane = 0.05f;
  float farPlane = 1000;
  // The camera at this object's world pose.
  Camera camera() const;
};

class MeshView : public Behaviour {
 public:
  MeshView() = default;
  MeshView(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, int layer = 0)
      : mesh(std::move(mesh)), material(std::move(material)), layer(layer) {}
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
  int layer = 0;
  // Hidden meshes are skipped (the object stays active).
  bool visible = true;
};

class BoxTarget : public PointerTarget {
 public:
  explicit BoxTarget(Vec3 size = Vec3::one()) : size(size) {}
  Vec3 size;  // in the object's space, centred on it
  std::function<void()> onClicked;

  bool containsPoint(Vec2 point) const override;
  float depth() const override;
  Vec2 pressPoint() const override;
  void onClick(const PointerEvent&) override {
    if (onClicked) onClicked();
  }

 private:
  std::optional<float> hitDistance(Vec2 point) const;
};

// The first active camera, or none.
CameraView* activeCamera(const Runtime& runtime);
// Draw items for every visible mesh of the runtime's active objects.
std::vector<DrawItem> sceneItems(const Runtime& runtime);

}  // namespace platform
