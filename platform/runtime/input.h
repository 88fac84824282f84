#pragma once
// Player input of one runtime. The frame loop queues events between frames;
// the runtime hands them out at the start of the next frame's input phase.
//
// Pointer events (screen pixels, origin top left, y down) go to the topmost
// PointerTarget under the pointer: the one with the greatest depth, and of
// equal depths the one added last. Down goes to that target, up to the target
// that got the down, click to it as well when the pointer is released over it.
// A TouchBlock is a target that covers the whole screen and swallows every
// pointer event below its depth.
//
// Keys, the back key (Escape on the desktop) and typed text are read by
// polling during the frame they arrived in: Input::backPressed() and so on.
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/vec_math.h"

namespace platform {

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;
};

// Implemented by everything that takes touches (the view layer's controls;
// ScreenRect until then).
class PointerTarget : public Behaviour {
 public:
  virtual bool containsPoint(Vec2 screenPoint) const = 0;
  virtual float depth() const = 0;      // greater is nearer the viewer
  virtual Vec2 pressPoint() const = 0;  // a point that hits this target (for test drivers)
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onClick(const PointerEvent&) {}
};

struct ScreenRectangle {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
  }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

// A pointer target over a fixed screen rectangle with callbacks.
class ScreenRect : public PointerTarget {
 public:
  ScreenRect(ScreenRectangle rectangle, float depth) : rectangle_(rectangle), depth_(depth) {}
  bool containsPoint(Vec2 point) const override { return rectangle_.contains(point); }
  float depth() const override { return depth_; }
  Vec2 pressPoint() const override { return rectangle_.center(); }
  void onPointerDown(const PointerEvent& event) override {
    if (onDown) onDown(event);
  }
  void onPointerUp(const PointerEvent& event) override {
    if (onUp) onUp(event);
  }
  void onClick(const PointerEvent& event) override {
    if (onClicked) onClicked(event);
  }

  void setRectangle(ScreenRectangle rectangle) { rectangle_ = rectangle; }
  void setDepth(float depth) { depth_ = depth; }
  const ScreenRectangle& rectangle() const { return rectangle_; }

  std::function<void(const PointerEvent&)> onDown, onUp, onClicked;

 private:
  ScreenRectangle rectangle_;
  float depth_;
};

// Swallows every pointer event while its object is active.
class TouchBlock : public PointerTarget {
 public:
  explicit TouchBlock(float depth = std::numeric_limits<float>::max()) : depth_(depth) {}
  bool containsPoint(Vec2) const override { return true; }
  float depth() const override { return depth_; }
  Vec2 pressPoint() const override { return {0, 0}; }

 private:
  float depth_;
};

enum class InputKind { PointerDown, PointerUp, Back, Key, Text };

struct InputEvent {
  InputKind kind = InputKind::PointerDown;
  PointerEvent pointer;
  int key = 0;       // for Key: a lower-case ASCII letter or digit, or a code of the window layer
  std::string text;  // for Text: UTF-8
};

class Input {
 public:
  // Queued by the frame loop (or a test); handled in the next input phase.
  void pointerDown(Vec2 position, int pointerId = 0) { push({InputKind::PointerDown, {pointerId, position}, 0, {}}); }
  void pointerUp(Vec2 position, int pointerId = 0) { push({InputKind::PointerUp, {pointerId, position}, 0, {}}); }
  void back() { push({InputKind::Back, {}, 0, {}}); }
  void key(int code) { push({InputKind::Key, {}, code, {}}); }
  void text(std::string utf8) { push({InputKind::Text, {}, 0, std::move(utf8)}); }
  void push(InputEvent event) { queued_.push_back(std::move(event)); }

  // A layer above the game (an advertisement, its dialog) that sees the back
  // key first: when it returns true the key is taken and backPressed() stays
  // false for the frame. One taker; an empty function removes it.
  void setBackTaker(std::function<bool()> taker) { backTaker_ = std::move(taker); }

  // Polling during a frame.
  bool backPressed() const { return backPressed_; }
  bool keyPressed(int code) const;
  const std::string& typedText() const { return typedText_; }
  bool anyPointerDown() const { return !pressed_.empty(); }

  // The runtime's input phase: dispatches the queued events.
  void dispatch(const std::vector<PointerTarget*>& targets);
  // The topmost target at a point (nullptr when none).
  static PointerTarget* topmostAt(const std::vector<PointerTarget*>& targets, Vec2 point);

 private:
  std::vector<InputEvent> queued_;
  std::map<int, Ref<PointerTarget>> pressed_;  // pointer id -> target that got the down
  bool backPressed_ = false;
  std::function<bool()> backTaker_;
  std::vector<int> keys_;
  std::string typedText_;
};

}  // namespace platform
