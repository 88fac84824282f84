/*
 * Projects mesh triangles to the screen on the CPU and paints them without a depth buffer, sorted
 * by layer and then far to near. After cacheLayersBelow, draw splits the items at that layer: the
 * lower ones are drawn and captured from the target, then copied back in later frames while their
 * key and the view key stay equal, and the upper ones are drawn over them each time. With
 * supersampling, drawSmoothCache can make the cached picture at a larger size and reduce it.
 * Working lists are members reused across calls, and drawItems overwrites triangles_ and drawn_.
 */
#include "platform/view/scene_renderer.h"

#include <algorithm>
#include <iterator>

#include "platform/view/image_reduce.h"
#include "platform/view/render_target.h"

namespace platform {
namespace {

struct ClipVertex {
  Vec3 view;
  float u, v;
};

// A plane in view space: a point v lies on its kept side when a.x * v.x + a.y * v.y + a.z * v.z + d >= 0.
struct ClipPlane {
  Vec3 a;
  float d;
  float distance(Vec3 v) const { return a.x * v.x + a.y * v.y + a.z * v.z + d; }
};

// Cuts a polygon at a plane, keeping the part on its kept side.
int clipBy(const ClipVertex* in, int count, const ClipPlane& plane, ClipVertex* out) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % count];
    const float da = plane.distance(a.view), db = plane.distance(b.view);
    if (da >= 0) out[n++] = a;
    if ((da >= 0) != (db >= 0)) {
      // The signs differ here, so da - db is never zero: da 3 and db -1 give t 0.75, three
      // quarters of the way from a to b.
      const float t = da / (da - db);
      out[n++] = {lerp(a.view, b.view, t), a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
    }
  }
  return n;
}

// The most corners a triangle has after its five cuts.
constexpr int kMaxClipped = 8;

// Cuts a triangle to what lies beyond the near plane and within the view, widened by a tenth on
// each side (slopes x / z and y / z of its edges): a large surface close to the camera would
// otherwise reach far outside the screen, where the rasteriser's numbers do not hold.
int clipToView(const ClipVertex* corners, float nearPlane, float slopeX, float slopeY, ClipVertex* out) {
  // Each cut of a convex polygon adds at most one corner, so 3 corners grow to at most 3 + 5 = 8.
  // The near cut keeps z at nearPlane or more, which the later division by z relies on, given a
  // positive nearPlane.
  const ClipPlane planes[] = {
      {{0, 0, 1}, -nearPlane}, {{1, 0, slopeX}, 0}, {{-1, 0, slopeX}, 0}, {{0, 1, slopeY}, 0}, {{0, -1, slopeY}, 0}};
  ClipVertex buffers[2][kMaxClipped];
  const ClipVertex* in = corners;
  int n = 3;
  for (std::size_t i = 0; i < std::size(planes) && n >= 3; ++i) {
    ClipVertex* next = buffers[i % 2];
    n = clipBy(in, n, planes[i], next);
    in = next;
  }
  if (n < 3) return 0;
  std::copy(in, in + n, out);
  return n;
}

}  // namespace

void SceneRenderer::cacheLayersBelow(int layer) {
  if (caching_ && cacheBelow_ == layer) return;
  caching_ = true;
  cacheBelow_ = layer;
  // An emptied key equals no filled one, so the next draw with lower items makes the picture anew.
  cacheKey_.clear();
}

std::vector<float> SceneRenderer::viewKey(const Painter& painter, const Camera& camera, const Light& light,
                                          const Rect& area) const {
  // The cached picture holds finished screen pixels, so the camera, light, viewport and target
  // size behind them are all compared as exact numbers.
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
    // Colour and texture surface are stored beside the material's address, so changing either in
    // place is noticed; a new item order also counts as a change.
    key_.push_back({item.mesh, item.material, item.material->color, item.material->texture.surface(), item.position,
                    item.rotation, item.scale, item.layer});
  }
  std::vector<float> view = viewKey(painter, camera, light, area);
  std::size_t drawn = 0;
  const bool changed = cache_.empty() || key_.empty() || key_ != cacheKey_ || view != cacheView_;
  // With supersampling the first picture is made smooth; later changes get a plain one at once,
  // replaced by a smooth one when a frame finds nothing changed and refining is allowed.
  const bool smooth = supersampling_ > 1 && (changed ? !cacheBuilt_ : cacheRough_ && refineAllowed_);
  if (smooth) {
    drawSmoothCache(painter, camera, light, area);
    drawn = drawn_;
    cacheRough_ = false;
  } else if (changed) {
    drawItems(painter, camera, below_, light, area);
    drawn = drawn_;
    // Released while cache_ still names the old picture, since the painter finds the texture by
    // its image.
    painter.releaseTexture(cache_);
    cache_ = painter.target().capture();
    cacheRough_ = supersampling_ > 1;
  } else {
    painter.drawImageOpaque(cache_, area, area);
  }
  if (changed) {
    cacheBuilt_ = true;
    cacheKey_ = key_;
    cacheView_ = std::move(view);
  }
  // Runs after the capture, so the upper layers stay out of the cached picture. It overwrites
  // drawn_, hence the count saved for the lower layers is added afterwards.
  drawItems(painter, camera, above_, light, area);
  drawn_ += drawn;
}

void SceneRenderer::drawSmoothCache(Painter& painter, const Camera& camera, const Light& light, const Rect& area) {
  const int f = supersampling_;
  const int w = painter.width(), h = painter.height();
  // The larger target lives for this picture only: it holds f * f times the screen's pixels.
  const std::unique_ptr<RenderTarget> fine = RenderTarget::offscreen(w * f, h * f);
  painter.releaseTexture(cache_);
  if (!fine) {  // no room for the larger picture: a plain one
    drawItems(painter, camera, below_, light, area);
    cache_ = painter.target().capture();
    return;
  }
  {
    Painter finePainter(*fine);
    // What lies under the viewport, enlarged, then the layers at the larger size.
    const Image under = painter.target().capture();
    // The result is later copied back with alpha ignored, so the background has to be part of it.
    finePainter.drawImageOpaque(under, {0, 0, float(w), float(h)}, {0, 0, float(w * f), float(h * f)});
    const Rect fineArea{area.x * float(f), area.y * float(f), area.width * float(f), area.height * float(f)};
    drawItems(finePainter, camera, below_, light, fineArea);
  }
  cache_ = reduceByBlocks(fine->capture(), f);
  painter.drawImageOpaque(cache_, area, area);
}

void SceneRenderer::drawItems(Painter& painter, const Camera& camera, std::span<const DrawItem> items,
                              const Light& light, const Rect& area) {
  const float f = camera.focalLength(area.height);
  const float cx = area.centerX(), cy = area.centerY();
  // A point with x / z equal to width / 2 / f lands on the viewport's edge; the factor 1.1 puts
  // the cut a tenth beyond it.
  const float slopeX = area.width / 2 * 1.1f / f, slopeY = area.height / 2 * 1.1f / f;
  const Vec3 towardsLight = -light.direction.normalized();
  triangles_.clear();

  std::size_t order = 0;
  for (const DrawItem& item : items) {
    if (!item.mesh || !item.material) continue;
    const Material& material = *item.material;
    // An odd number of negative factors reverses the winding: scale (-1, 1, 1) gives -1, and the
    // normal is flipped back below.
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
      // Zero or more means the triangle is edge-on or faces away; a double-sided one is kept with
      // its normal turned round, so the lighting suits the visible side.
      if (dot(normal, world[0] - camera.position) >= 0) {
        if (!material.doubleSided) continue;
        normal = -normal;
      }
      float brightness = 1;
      if (material.lit)
        brightness = light.ambient + light.diffuse * std::max(0.0f, dot(normal.normalized(), towardsLight));
      const Color color = material.color.shaded(brightness);

      ClipVertex clipped[kMaxClipped];
      const int count = clipToView(corners, camera.nearPlane, slopeX, slopeY, clipped);
      if (count < 3) continue;
      float depth = 0;
      Vertex screen[kMaxClipped];
      for (int k = 0; k < count; ++k) {
        const Vec3& v = clipped[k].view;
        screen[k] = {cx + v.x / v.z * f, cy - v.y / v.z * f, color, clipped[k].u, clipped[k].v};
        depth += v.z;
      }
      depth /= float(count);
      if (depth > camera.farPlane) continue;
      // Splits the convex polygon into a fan round corner 0: 5 corners make 3 triangles, all
      // sharing one depth.
      for (int k = 1; k + 1 < count; ++k)
        triangles_.push_back({{screen[0], screen[k], screen[k + 1]}, item.layer, depth, order++, texture});
    }
  }

  // std::sort does not keep equal elements in place, so order settles ties in item order.
  std::sort(triangles_.begin(), triangles_.end(), [](const Triangle& a, const Triangle& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });

  const std::optional<Rect> previousClip = painter.clip();
  painter.setClip(previousClip ? previousClip->intersection(area) : area);
  for (std::size_t i = 0; i < triangles_.size();) {
    const Image* texture = triangles_[i].texture;
    batch_.clear();
    // Joins only neighbours with the same texture: gathering them from across the list would break
    // the far-to-near order.
    for (; i < triangles_.size() && triangles_[i].texture == texture; ++i)
      batch_.insert(batch_.end(), std::begin(triangles_[i].corners), std::end(triangles_[i].corners));
    painter.drawTriangles(batch_, texture);
  }
  painter.setClip(previousClip);
  drawn_ = triangles_.size();
}

}  // namespace platform
