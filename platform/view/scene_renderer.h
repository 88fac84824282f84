#pragma once
// Draws meshes seen by a camera: each triangle is placed in the world,
// turned away faces are skipped, the rest are cut at the near plane, shaded
// by one directional light, sorted back to front and drawn in batches.
// Sorting is by layer first (lower layers below), then by triangle depth:
// large surfaces that others stand on (a table top) go in a lower layer,
// since the depth of one of their big triangles says little about what is
// in front of what.
#include <span>
#include <vector>

#include "platform/runtime/vec_math.h"
#include "platform/view/camera.h"
#include "platform/view/mesh.h"
#include "platform/view/painter.h"

namespace platform {

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Vec3 position;
  Quat rotation = Quat::identity();
  Vec3 scale = Vec3::one();
  int layer = 0;
};

struct Light {
  Vec3 direction = Vec3{0.3f, -1.0f, 0.4f}.normalized();  // the way the light travels
  float ambient = 0.45f;
  float diffuse = 0.55f;
};

class SceneRenderer {
 public:
  // Draws into the whole target, or into viewport (pixels) when given.
  void draw(Painter& painter, const Camera& camera, std::span<const DrawItem> items, const Light& light = {},
            const Rect* viewport = nullptr);
  std::size_t lastTriangleCount() const { return drawn_; }

  // Layers below layer are drawn once into a cached picture of the viewport and
  // reused while the camera, light, viewport and their items stay the same
  // (scenery that never moves, such as a table). The picture keeps what was
  // under the viewport when it was made. Without a call everything is drawn
  // every time.
  void cacheLayersBelow(int layer);
  // Drops the cached picture (what lay under the viewport has changed).
  void dropCache() { cacheKey_.clear(); }
  // The cached picture is drawn at factor times the resolution and reduced, so that its edges
  // are smooth (1: drawn as it is). The first picture is drawn smooth at once; after a change
  // it is drawn plainly (quick while a camera moves or checkers land) and drawn smooth again on
  // the first draw that allows it (see allowRefining).
  void setCacheSupersampling(int factor) { supersampling_ = factor < 1 ? 1 : factor; }
  // Whether the next draws may draw a plain cached picture smooth: the view allows it on a frame
  // in which nothing else moves, so that the longer drawing stops no animation.
  void allowRefining(bool allowed) { refineAllowed_ = allowed; }
  // Whether the cached picture waits to be drawn smooth: the view draws a frame for it even
  // when nothing else has changed.
  bool refining() const { return caching_ && supersampling_ > 1 && cacheRough_ && !cacheKey_.empty(); }

 private:
  struct CachedItem {
    const Mesh* mesh;
    const Material* material;
    Color color;
    const void* texture;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    int layer;
    friend bool operator==(const CachedItem&, const CachedItem&) = default;
  };
  // Transforms, shades and sorts the items' triangles and draws them.
  void drawItems(Painter& painter, const Camera& camera, std::span<const DrawItem> items, const Light& light,
                 const Rect& area);
  std::vector<float> viewKey(const Painter& painter, const Camera& camera, const Light& light, const Rect& area) const;
  // Draws the cached layers at supersampling_ times the resolution over what painter's target
  // holds, and makes the reduced picture the cache.
  void drawSmoothCache(Painter& painter, const Camera& camera, const Light& light, const Rect& area);

  int cacheBelow_ = 0;
  bool caching_ = false;
  std::vector<float> cacheView_;
  std::vector<CachedItem> cacheKey_, key_;
  std::vector<DrawItem> below_, above_;
  Image cache_;
  int supersampling_ = 1;
  bool refineAllowed_ = true;
  bool cacheRough_ = false;  // the cache was drawn plainly after a change
  bool cacheBuilt_ = false;  // a cached picture was drawn at all

  struct Triangle {
    Vertex corners[3];
    int layer;
    float depth;
    std::size_t order;
    const Image* texture;
  };
  std::vector<Triangle> triangles_;
  std::vector<Vertex> batch_;
  std::size_t drawn_ = 0;
};

}  // namespace platform
