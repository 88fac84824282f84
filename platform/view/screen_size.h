#pragma once
// The size in pixels a view draws its runtime at, provided to the runtime as
// a service by the View (canvases and 3D touch targets read it).
namespace platform {

struct ScreenSize {
  float width = 1280, height = 720;
  // Pixels at the bottom that an overlay keeps for itself (the ad banner):
  // the 3D scene, its touch targets and the canvases that avoid it stay above.
  float reservedBottom = 0;
};

}  // namespace platform
