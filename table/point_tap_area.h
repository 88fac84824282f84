#pragma once
// Where a point or tray takes taps: a thin box on the floor of the area its
// checkers stand on, hit by the ray of the active camera through the touch, so
// that taps follow the camera (either colour's board camera, the switch
// between them, either window shape). Below every canvas.
#include <functional>

#include "platform/runtime/input.h"

class PointTapArea : public platform::PointerTarget {
 public:
  // The box of point nr (or of a tray) on the board.
  PointTapArea(int nr, bool home);
  platform::Vec3 centre;  // in the board's space
  platform::Vec3 size;
  std::function<void()> onClicked;

  bool containsPoint(platform::Vec2 point) const override;
  float depth() const override;
  // The screen point of the area's centre under the active camera.
  platform::Vec2 pressPoint() const override;
  void onClick(const platform::PointerEvent&) override {
    if (onClicked) onClicked();
  }

 private:
  platform::Vec3 worldCentre() const;
};
