/*
 * Draws two cameras at their own reduced rates: both start disabled, lateUpdate enables one when
 * its period has passed, and EndCameraRendering disables it again once it has drawn.
 */
#include "table/camera_renderer.h"

void CameraRenderer::SetSlowCam(float fps) {
  elapsedSlow = 0;
  FPS_SLOW = fps;
}

void CameraRenderer::SetFastCam(float fps) {
  elapsedFast = 0;
  FPS_FAST = fps;
}

void CameraRenderer::RenderSlow() {
  if (auto* camera = slowCam.get()) camera->setEnabled(true);
}

void CameraRenderer::RenderFast() {
  if (auto* camera = fastCam.get()) camera->setEnabled(true);
}

void CameraRenderer::EndCameraRendering(platform::CameraView& camera) {
  if (&camera == slowCam.get() || &camera == fastCam.get()) camera.setEnabled(false);
}

void CameraRenderer::start() {
  // Both draw over what is already there, only when their period comes.
  if (auto* camera = slowCam.get()) camera->setEnabled(false);
  if (auto* camera = fastCam.get()) camera->setEnabled(false);
}

void CameraRenderer::lateUpdate() {
  const float frame = float(runtime().time().deltaTime());
  elapsedSlow += frame;
  // A rate of zero or less never fires and is kept out of the division. At 10 with frames of 0.03
  // s, the fourth frame fires (0.12 > 0.1).
  if (FPS_SLOW > 0 && elapsedSlow > 1 / FPS_SLOW) {
    elapsedSlow = 0;
    RenderSlow();
  }
  elapsedFast += frame;
  if (FPS_FAST > 0 && elapsedFast > 1 / FPS_FAST) {
    elapsedFast = 0;
    RenderFast();
  }
}
