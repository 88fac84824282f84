#include "platform/view/scene_renderer.h"

#include <algorithm>

#include "platform/view/render_target.h"

namespace platform {
namespace {

struct ClipVertex {
  Vec3 view;
  float u, v;
};

// Cuts a polygon at the near plane (keeps z >= nearPlane).
int clipNear(const ClipVertex* in, int count, float nearPlane, ClipVertex* out) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % count];
    const bool aIn = a.view.z >= nearPlane, bIn = b.view.z >= nearPlane;
    if (aIn) out[n++] = a;
    if (aIn != bIn) {
      const float t = (nearPlane - a.view.z) / (b.view.z - a.view.z);
      out[n++] = {lerp(a.view, b.view, t), a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
    }
  }
  return n;
}

}  // namespace

void SceneRenderer::cacheLayersBelow(int layer) {
  if (caching_ && cacheBelow_ == layer) return;
  caching_ = true;
  cacheBelow_ = layer;
  cacheKey_.clear();
}

std::vector<float> SceneRenderer::viewKey(const Painter& painter, const Camera& camera, const Light& light,
                                          const Rect& area) const {
  return {camera.position.x,
          camera.position.y,
          camera.position.z,
          camera.rotation.x,
          camera.rotation.y,
          camera.rotation.z,
          camera.rotation.w,
          camera.fieldOfView,
          camera.nearPlane,
          camera.farPlane,
          light.direction.x,
          light.direction.y,
          light.direction.z,
          light.ambient,
          light.diffuse,
          area.x,
          area.y,
          area.width,
          area.height,
          float(painter.width()),
          float(painter.height())};
}

void SceneRenderer::draw(Painter& painter, const Camera& camera, std::span<const DrawItem> items, const Light& light,
                         const Rect* viewport) {
  const Rect area = viewport ? *viewport : Rect{0, 0, float(painter.width()), float(painter.height())};
  if (area.empty()) return;
  if (!caching_) {
    drawItems(painter, camera, items, light, area);
    return;
  }
  below_.clear();
  above_.clear();
  key_.clear();
  for (const DrawItem& item : items) {
    if (!item.mesh || !item.material) continue;
    if (item.layer >= cacheBelow_) {
      above_.push_back(item);
      continue;
    }
    below_.push_back(item);
    key_.push_back({item.mesh, item.material, item.material->color, item.material->texture.surface(), item.position,
                    item.rotation, item.scale, item.layer});
  }
  std::vector<float> view = viewKey(painter, camera, light, area);
  std::size_t drawn = 0;
  if (cache_.empty() || key_.empty() || key_ != cacheKey_ || view != cacheView_) {
    drawItems(painter, camera, below_, light, area);
    drawn = drawn_;
    painter.releaseTexture(cache_);
    cache_ = painter.target().capture();
    cacheKey_ = key_;
    cacheView_ = std::move(view);
  } else {
    painter.drawImageOpaque(cache_, area, area);
  }
  drawItems(painter, camera, above_, light, area);
  drawn_ += drawn;
}

void SceneRenderer::drawItems(Painter& painter, const Camera& camera, std::span<const DrawItem> items,
                              const Light& light, const Rect& area) {
  const float f = camera.focalLength(area.height);
  const float cx = area.centerX(), cy = area.centerY();
  const Vec3 towardsLight = -light.direction.normalized();
  triangles_.clear();

  std::size_t order = 0;
  for (const DrawItem& item : items) {
    if (!item.mesh || !item.material) continue;
    const Material& material = *item.material;
    const bool mirrored = item.scale.x * item.scale.y * item.scale.z < 0;
    const Image* texture = material.texture.empty() ? nullptr : &material.texture;
    for (const auto& t : item.mesh->triangles) {
      Vec3 world[3];
      ClipVertex corners[3];
      for (int k = 0; k < 3; ++k) {
        const MeshVertex& mv = item.mesh->vertices[t[k]];
        world[k] = item.position + item.rotation * scaled(mv.position, item.scale);
        corners[k] = {camera.toView(world[k]), mv.u, mv.v};
      }
      Vec3 normal = cross(world[1] - world[0], world[2] - world[0]);
      if (mirrored) normal = -normal;
      if (dot(normal, world[0] - camera.position) >= 0) {
        if (!material.doubleSided) continue;
        normal = -normal;
      }
      float brightness = 1;
      if (material.lit)
        brightness = light.ambient + light.diffuse * std::max(0.0f, dot(normal.normalized(), towardsLight));
      const Color color = material.color.shaded(brightness);

      ClipVertex clipped[4];
      const int count = clipNear(corners, 3, camera.nearPlane, clipped);
      if (count < 3) continue;
      float depth = 0;
      Vertex screen[4];
      for (int k = 0; k < count; ++k) {
        const Vec3& v = clipped[k].view;
        screen[k] = {cx + v.x / v.z * f, cy - v.y / v.z * f, color, clipped[k].u, clipped[k].v};
        depth += v.z;
      }
      depth /= float(count);
      if (depth > camera.farPlane) continue;
      for (int k = 1; k + 1 < count; ++k)
        triangles_.push_back({{screen[0], screen[k], screen[k + 1]}, item.layer, depth, order++, texture});
    }
  }

  std::sort(triangles_.begin(), triangles_.end(), [](const Triangle& a, const Triangle& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });

  const std::optional<Rect> previousClip = painter.clip();
  painter.setClip(previousClip ? previousClip->intersection(area) : area);
  for (std::size_t i = 0; i < triangles_.size();) {
    const Image* texture = triangles_[i].texture;
    batch_.clear();
    for (; i < triangles_.size() && triangles_[i].texture == texture; ++i)
      batch_.insert(batch_.end(), std::begin(triangles_[i].corners), std::end(triangles_[i].corners));
    painter.drawTriangles(batch_, texture);
  }
  painter.setClip(previousClip);
  drawn_ = triangles_.size();
}

}  // namespace platform
