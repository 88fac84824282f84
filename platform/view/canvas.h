#pragma once
// The UI canvas on scene objects. A Canvas on a root object lays out its
// descendants in a reference resolution scaled to the screen (the smaller
// of the two ratios, so the reference area always fits), inside the safe
// area. Every UI object carries a UiRect: min and max anchors (0..1 of the
// parent's rectangle, origin top left, y down) and offsets in reference
// units; the object's local position (x, y) shifts it further, so tweens
// that move transforms slide panels too, and its local scale grows it about
// its centre. A UiRect on the canvas's own object (a root panel) places the
// whole content within the canvas's root rectangle.
//
// A ViewGroup shows or hides everything below it: shown, it is drawn and
// takes touches; hidden, it is not drawn and lets touches through, while its
// objects stay active. Its alpha fades what it holds.
//
// Controls that take touches are runtime PointerTargets (UiTarget): the one
// drawn last under the pointer gets it; a higher canvas order is on top.
#include <optional>
#include <vector>

#include "platform/runtime/input.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/frame_key.h"
#include "platform/view/rect.h"

namespace platform {

class Painter;
class TextRenderer;

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

class Canvas : public Behaviour {
 public:
  Canvas(float referenceWidth = 1280, float referenceHeight = 720) : reference_{referenceWidth, referenceHeight} {}

  Vec2 referenceSize() const { return reference_; }
  // The screen in pixels: the one set here, else the attached view's, else
  // the reference size.
  Vec2 screenSize() const;
  void setScreenSize(Vec2 pixels) { screen_ = pixels; }
  // Pixels of the screen edges that the device covers (notches, rounded corners).
  void setSafeArea(Insets pixels) { safeArea_ = pixels; }
  Insets safeArea() const { return safeArea_; }
  // Whether the children keep the screen's reserved bottom (ScreenSize) free;
  // an overlay that draws there itself turns it off.
  bool avoidsReservedArea = true;
  // Drawn and touched above canvases of a lower order.
  int order() const { return order_; }
  void setOrder(int order) { order_ = order; }

  // Pixels per reference unit: the reference fits the screen, above its reserved bottom when the canvas avoids it.
  float scale() const;
  // The rectangle the canvas's children are laid out in (the safe area).
  Rect rootRect() const;
  // The whole screen.
  Rect screenRect() const { return {0, 0, screenSize().x, screenSize().y}; }

 private:
  Vec2 reference_;
  std::optional<Vec2> screen_;
  Insets safeArea_;
  int order_ = 0;
};

// Where a rectangle sits in its parent's (see UiRect).
struct RectLayout {
  Vec2 anchorMin{0, 0}, anchorMax{1, 1};
  Vec2 offsetMin{0, 0}, offsetMax{0, 0};

  // A box of a fixed size whose centre sits at an anchor point of the parent.
  static RectLayout centredAt(Vec2 anchor, Vec2 size, Vec2 offset = {});
  // Stretched over the whole parent, inset by margin on every side.
  static RectLayout filling(float margin = 0);
};

class UiRect : public Component, public RectLayout {
 public:
  UiRect() = default;
  explicit UiRect(const RectLayout& layout) : RectLayout(layout) {}
  UiRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {}, Vec2 offsetMax = {})
      : RectLayout{anchorMin, anchorMax, offsetMin, offsetMax} {}

  // Its rectangle on the screen in pixels (empty outside a canvas).
  Rect screenRect() const;
  // Its size in reference units.
  Vec2 size() const;
};

class ViewGroup : public Component {
 public:
  explicit ViewGroup(bool shown = true) : shown_(shown) {}
  bool shown() const { return shown_; }
  void show() { shown_ = true; }
  void hide() { shown_ = false; }
  void setShown(bool shown) { shown_ = shown; }
  float alpha() const { return alpha_; }
  void setAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }

 private:
  bool shown_;
  float alpha_ = 1;
};

// What UI components draw through.
struct UiPaint {
  Painter& painter;
  TextRenderer* text;  // nullptr: texts are not drawn
  float scale;         // canvas pixels per reference unit
  float alpha;         // of the groups above
  double realTime;     // unscaled seconds, for animated indicators
};

// Components that draw themselves on a canvas.
class UiDrawable {
 public:
  virtual ~UiDrawable() = default;
  virtual void draw(UiPaint& paint, const Rect& rect) = 0;
  // Adds what the drawing depends on besides its rectangle and alpha; by default
  // the drawing counts as new on every frame.
  virtual void addToKey(FrameKey& key) const { key.changesEveryFrame(); }
};

// The canvas an object is drawn on, and whether it is visible there (active,
// on an enabled canvas, no hidden group above it).
Canvas* canvasOf(const SceneObject& object);
bool isShownOnCanvas(const SceneObject& object);
// Whether a screen point is inside every clipping rectangle above the object
// (scroll list viewports).
bool insideClips(const SceneObject& object, Vec2 point);

// A control that takes touches inside its rectangle.
class UiTarget : public PointerTarget {
 public:
  bool containsPoint(Vec2 point) const override;
  float depth() const override;
  Vec2 pressPoint() const override;
  Rect screenRect() const;
  // Touches pass through while false (a button that is shown but not there to press).
  bool blocksTouches = true;
};

// A full-screen touch block, drawn as a dim colour (clear by default): every
// touch below it in the drawing order is swallowed while it is shown.
class TouchBlocker : public UiTarget, public UiDrawable {
 public:
  bool containsPoint(Vec2 point) const override;
  void draw(UiPaint& paint, const Rect& rect) override;
  void addToKey(FrameKey& key) const override { key.add(dim); }
  std::uint8_t dim = 0;  // alpha of a black veil
};

// Clips drawing and touches of its descendants to its rectangle.
class UiClip : public Component {};

// Preorder drawing position of an object within its canvas (for depth).
int drawingIndex(const SceneObject& object);

}  // namespace platform
