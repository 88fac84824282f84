#pragma once
// Two extra cameras drawn at fixed low rates whatever the display rate: each
// is enabled for one rendering per period (slow 5, fast 30 a second) and
// disabled again when its rendering has ended.
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/view/scene_view.h"

class CameraRenderer : public platform::Behaviour {
 public:
  float FPS_SLOW = 5;
  float FPS_FAST = 30;
  platform::Ref<platform::CameraView> slowCam, fastCam;
  float elapsedSlow = 0, elapsedFast = 0;

  // New rates; that camera's period starts afresh.
  void SetSlowCam(float fps);
  void SetFastCam(float fps);
  // Enables the camera for one rendering.
  void RenderSlow();
  void RenderFast();
  // The view's notice that a camera has rendered: it is disabled until its next period.
  void EndCameraRendering(platform::CameraView& camera);

  void start() override;
  // After every other per-frame step: counts the periods.
  void lateUpdate() override;
};
