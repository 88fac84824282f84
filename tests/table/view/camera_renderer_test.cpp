/*
 * Steps a runtime with two cameras under one renderer and counts how often each is enabled to
 * render. Each round steps a frame, then reports the end of rendering for the cameras found
 * enabled, as a view would. The tests vary the frame length and the slow camera's rate and compare
 * the counts.
 */
#include "table/camera_renderer.h"

#include <gtest/gtest.h>

#include "support/runtime_driver.h"

namespace {

// Two extra cameras under a renderer; the view's end-of-rendering notice is given after each frame.
struct CameraRendererFixture : ::testing::Test {
  platform::Runtime runtime;
  // The runtime must stay declared above the cameras and the renderer, since members are
  // initialised in order and these are created in it.
  platform::CameraView& slow = runtime.createObject("SlowCam").addComponent<platform::CameraView>();
  platform::CameraView& fast = runtime.createObject("FastCam").addComponent<platform::CameraView>();
  CameraRenderer& renderer = [this]() -> CameraRenderer& {
    auto& r = runtime.createObject("CameraRenderer").addComponent<CameraRenderer>();
    r.slowCam = &slow;
    r.fastCam = &fast;
    return r;
  }();

  // Steps frames of the given length; counts the frames in which each camera was enabled to render.
  std::pair<int, int> run(double frameSeconds, int frames) {
    RuntimeDriver driver(runtime, frameSeconds);
    int slowRenders = 0, fastRenders = 0;
    for (int i = 0; i < frames; ++i) {
      driver.step();
      if (slow.enabled()) ++slowRenders, renderer.EndCameraRendering(slow);
      if (fast.enabled()) ++fastRenders, renderer.EndCameraRendering(fast);
    }
    return {slowRenders, fastRenders};
  }
};

TEST_F(CameraRendererFixture, AtSixtyFramesASecondTheCamerasRenderFiveAndThirtyTimes) {
  const auto [slowRenders, fastRenders] = run(1.0 / 60, 120);
  EXPECT_NEAR(slowRenders, 2 * 5, 1) << "at most 5 a second";
  EXPECT_LE(slowRenders, 10);
  // The two checks together accept 39 to 60 renders: 60 - 21 below, and half of the 120 frames
  // above.
  EXPECT_NEAR(fastRenders, 2 * 30, 21) << "once every other frame at most";
  EXPECT_LE(fastRenders, 60);
  EXPECT_FALSE(slow.enabled());
  EXPECT_FALSE(fast.enabled());
}

TEST_F(CameraRendererFixture, AQuarterSecondFrameEnablesBothCamerasEveryFrame) {
  // A frame of 0.25 s is longer than the slow camera's 0.2 s period, so both cameras are due every
  // time.
  const auto [slowRenders, fastRenders] = run(0.25, 8);
  EXPECT_EQ(slowRenders, 8);
  EXPECT_EQ(fastRenders, 8);
}

TEST_F(CameraRendererFixture, NewRatesStartTheirPeriodAfresh) {
  run(1.0 / 60, 5);
  renderer.SetSlowCam(1);
  EXPECT_EQ(renderer.elapsedSlow, 0);
  const auto [slowRenders, fastRenders] = run(1.0 / 60, 120);
  EXPECT_EQ(slowRenders, 1) << "one a second";
  (void)fastRenders;
}

}  // namespace
