/*
 * Turns anchors, offsets and transforms into pixel rectangles, and from these decides whether a UI
 * object can be touched at a point and which object lies on top. UiRect::screenRect resolves a
 * rectangle against its parent's, recursively, starting from Canvas::rootRect, with offsets
 * multiplied by Canvas::scale. UiTarget joins that rectangle with walks up the parent chain for
 * visibility and clipping. No result is cached, so a changed anchor, transform or screen size
 * counts from the next call.
 */
#include "platform/view/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/view/screen_size.h"

namespace platform {
namespace {

// Depth bands: canvases by order, objects by drawing position within one.
constexpr float kObjectsPerCanvas = 100000;

// Preorder walk: index grows by one for each node passed before wanted, and the true result stops
// every level at once so that the count stays put. For a root with children A (holding A1) and B,
// B gets 3.
bool countUntil(const SceneObject& node, const SceneObject& wanted, int& index) {
  if (&node == &wanted) return true;
  ++index;
  for (const SceneObject* child : node.children())
    if (countUntil(*child, wanted, index)) return true;
  return false;
}

}  // namespace

Vec2 Canvas::screenSize() const {
  if (screen_) return *screen_;
  if (const ScreenSize* view = runtime().service<ScreenSize>()) return {view->width, view->height};
  return reference_;
}

float Canvas::scale() const {
  const Vec2 screen = screenSize();
  if (reference_.x <= 0 || reference_.y <= 0) return 1;
  // A reserved bottom (a banner) shrinks the layout so that the whole reference height still fits above it.
  float height = screen.y;
  // A size given to setScreenSize switches the reserved strip off. rootRect tests the same
  // condition; the two must agree, or the scale would not match the area laid out.
  if (const ScreenSize* view = runtime().service<ScreenSize>(); view && avoidsReservedArea && !screen_)
    height -= std::clamp(view->reservedBottom, 0.0f, screen.y);
  // With a 1280x720 reference, a 1920x1080 screen and 90 reserved pixels, the ratios are 1.5 and
  // 990 / 720 = 1.375, so 1.375 wins.
  return std::min(screen.x / reference_.x, height / reference_.y);
}

Rect Canvas::rootRect() const {
  const Vec2 screen = screenSize();
  float bottom = safeArea_.bottom;
  // Both insets are measured from the screen's bottom edge and overlap, so the larger one counts,
  // not their sum: 34 and 90 give 90.
  if (const ScreenSize* view = runtime().service<ScreenSize>(); view && avoidsReservedArea && !screen_)
    bottom = std::max(bottom, view->reservedBottom);
  return {safeArea_.left, safeArea_.top, std::max(0.0f, screen.x - safeArea_.left - safeArea_.right),
          std::max(0.0f, screen.y - safeArea_.top - bottom)};
}

RectLayout RectLayout::centredAt(Vec2 anchor, Vec2 size, Vec2 offset) {
  return {anchor, anchor, offset - size * 0.5f, offset + size * 0.5f};
}

RectLayout RectLayout::filling(float margin) { return {{0, 0}, {1, 1}, {margin, margin}, {-margin, -margin}}; }

Rect UiRect::screenRect() const {
  const SceneObject& self = object();
  Canvas* canvas = canvasOf(self);
  if (!canvas) return {};
  const SceneObject* parent = self.parent();
  // The parent's rectangle; a canvas's own object may carry one too (a root
  // panel kept inside the safe area), laid out in the canvas's root rectangle.
  Rect outer = canvas->rootRect();
  // Only the direct parent is asked. If it has no UiRect, the canvas's root rectangle is used,
  // even when an object further up carries one.
  if (parent && parent != &self) {
    if (const auto* parentRect = parent->getComponent<UiRect>()) outer = parentRect->screenRect();
  }
  const float s = canvas->scale();
  const Vec3 shift = self.transform().localPosition();
  // For an outer x of 0 and width of 1920, anchors at 0.5, offsets -100 and 100, a shift of 20 and
  // scale 1.5, left is 960 - 80 * 1.5 = 840 and right is 960 + 120 * 1.5 = 1140.
  const float left = outer.x + anchorMin.x * outer.width + (offsetMin.x + shift.x) * s;
  const float top = outer.y + anchorMin.y * outer.height + (offsetMin.y + shift.y) * s;
  const float right = outer.x + anchorMax.x * outer.width + (offsetMax.x + shift.x) * s;
  const float bottom = outer.y + anchorMax.y * outer.height + (offsetMax.y + shift.y) * s;
  Rect r{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  const Vec3 grow = self.transform().localScale();
  // Children are laid out in the grown rectangle, but their own offsets still use the canvas scale
  // alone. A negative scale counts by its size, so width and height never turn negative.
  if (grow.x != 1 || grow.y != 1) {
    const float w = r.width * std::fabs(grow.x), h = r.height * std::fabs(grow.y);
    r = {r.centerX() - w / 2, r.centerY() - h / 2, w, h};
  }
  return r;
}

Vec2 UiRect::size() const {
  const Rect r = screenRect();
  Canvas* canvas = canvasOf(object());
  const float s = canvas ? canvas->scale() : 1;
  return {r.width / s, r.height / s};
}

Canvas* canvasOf(const SceneObject& object) {
  for (const SceneObject* node = &object; node; node = node->parent())
    if (auto* canvas = node->getComponent<Canvas>()) return canvas;
  return nullptr;
}

bool isShownOnCanvas(const SceneObject& object) {
  if (!object.activeInHierarchy() || object.isGone()) return false;
  // The group is tested before the canvas on each object, so a group on the canvas's own object
  // counts, while those above the nearest canvas do not.
  for (const SceneObject* node = &object; node; node = node->parent()) {
    if (const auto* group = node->getComponent<ViewGroup>(); group && !group->shown()) return false;
    if (const auto* canvas = node->getComponent<Canvas>()) return canvas->enabled();
  }
  return false;
}

bool insideClips(const SceneObject& object, Vec2 point) {
  // The walk starts at the parent: an object's own UiClip does not limit its own touches.
  for (const SceneObject* node = object.parent(); node; node = node->parent())
    if (node->getComponent<UiClip>()) {
      const auto* rect = node->getComponent<UiRect>();
      if (rect && !rect->screenRect().contains(point.x, point.y)) return false;
    }
  return true;
}

int drawingIndex(const SceneObject& object) {
  const SceneObject* root = &object;
  while (root->parent() && !root->getComponent<Canvas>()) root = root->parent();
  int index = 0;
  countUntil(*root, object, index);
  return index;
}

bool UiTarget::containsPoint(Vec2 point) const {
  return blocksTouches && isShownOnCanvas(object()) && screenRect().contains(point.x, point.y) &&
         insideClips(object(), point);
}

float UiTarget::depth() const {
  const Canvas* canvas = canvasOf(object());
  // Order 2 and position 37 give 200037. The bands stay apart as long as positions are below
  // kObjectsPerCanvas.
  return float(canvas ? canvas->order() : 0) * kObjectsPerCanvas + float(drawingIndex(object()));
}

Vec2 UiTarget::pressPoint() const {
  const Rect r = screenRect();
  return {r.centerX(), r.centerY()};
}

Rect UiTarget::screenRect() const {
  const auto* rect = object().getComponent<UiRect>();
  return rect ? rect->screenRect() : Rect{};
}

// Neither the rectangle, the clips nor blocksTouches matter here; being shown is enough.
bool TouchBlocker::containsPoint(Vec2) const { return isShownOnCanvas(object()); }

}  // namespace platform
