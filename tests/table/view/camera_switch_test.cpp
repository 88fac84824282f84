/*
 * Covers the move between the menu and board cameras, the poses it runs between, and the choice of
 * fast rendering. The first test drives a real animator frame by frame to the board and back; the
 * others call the pose and decision functions directly.
 */
#include "table/camera_switch.h"

#include <gtest/gtest.h>

#include "platform/view/scene_view.h"
#include "support/runtime_driver.h"
#include "table/render_speed.h"
#include "table/table_cameras.h"

namespace {

TEST(CameraSwitchTest, TheBoardCameraIsReachedInTwoSecondsAndTheMenuCameraAgainAfterwards) {
  platform::Runtime runtime;
  // 1280 by 720 is 16:9, the aspect the expected poses are computed for; another size would make
  // the position checks compare different poses.
  platform::ScreenSize screen{1280, 720};
  runtime.provide(&screen);
  auto& object = runtime.createObject("Main Camera");
  object.addComponent<platform::CameraView>();
  auto& animator = object.addComponent<CameraAnimator>();
  RuntimeDriver driver(runtime);
  // The first step puts the camera on the menu pose before any switch is asked for.
  driver.step();
  const platform::Camera menu = table_cameras::menuCamera(16.0f / 9), board = table_cameras::boardCamera(0, 16.0f / 9);
  EXPECT_LT(distance(object.transform().position(), menu.position), 1e-4f);

  setBoardCamera(animator, false);
  EXPECT_TRUE(animator.GetBool("Game"));
  EXPECT_FALSE(animator.GetBool("HotSeat"));
  driver.step(60);
  EXPECT_TRUE(animator.Moving()) << "half way after one second";
  const float halfWay = distance(object.transform().position(), board.position);
  EXPECT_GT(halfWay, 0.01f);
  EXPECT_LT(halfWay, distance(menu.position, board.position));
  // With the 60 steps before, this makes 121 frames, one more than two seconds, so that rounding
  // in the summed frame times can't leave the move just short of its end.
  driver.step(61);
  EXPECT_FALSE(animator.Moving());
  EXPECT_LT(distance(object.transform().position(), board.position), 1e-4f);

  float cameraStartTime = 0;
  setMenuCamera(animator, false, cameraStartTime, 10);
  EXPECT_EQ(cameraStartTime, 10);
  EXPECT_FALSE(animator.GetBool("Game"));
  driver.step(121);
  EXPECT_LT(distance(object.transform().position(), menu.position), 1e-4f);
}

TEST(CameraSwitchTest, TheSwitchPlaysUpToExactlyTwoSeconds) {
  EXPECT_TRUE(CameraIsPlaying(5, 5));
  EXPECT_TRUE(CameraIsPlaying(5, 7));
  // The end is inclusive: 7 - 5 is exactly 2 and still counts as playing, 2.001 does not.
  EXPECT_FALSE(CameraIsPlaying(5, 7.001f));
}

TEST(CameraSwitchTest, EachColoursBoardCameraLooksFromItsSideTiltedAndTheMenuCameraLower) {
  for (float aspect : {1280.0f / 720, 844.0f / 390}) {
    const platform::Camera white = table_cameras::boardCamera(0, aspect), black = table_cameras::boardCamera(1, aspect);
    EXPECT_LT(white.position.z, -0.2f) << "white looks from the near side";
    EXPECT_GT(black.position.z, 0.2f) << "black from the far side";
    const platform::Vec3 forward = white.rotation * platform::Vec3::forward();
    // The angle of the view below the horizontal in degrees: a forward.y of -0.819 gives about 55.
    const float tilt = std::asin(-forward.y) * 57.29578f;
    EXPECT_GE(tilt, 50);
    EXPECT_LE(tilt, 60);
    const platform::Camera menu = table_cameras::menuCamera(aspect);
    EXPECT_LT(std::asin(-(menu.rotation * platform::Vec3::forward()).y) * 57.29578f, tilt - 15) << "lower";
  }
}

TEST(RenderSpeedTest, AnyMovementOrWaitAsksForFastRendering) {
  struct Case {
    RenderDemand demand;
    bool fast;
  };
  // Each case after the empty one sets a single flag, which shows that one alone is enough.
  const Case cases[] = {
      {{}, false},
      {{.rolling = true}, true},
      {{.checkerMoving = true}, true},
      {{.matchStarting = true}, true},
      {{.forcedByHub = true}, true},
      {{.directionArrowShown = true}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(WantsFastRendering(c.demand), c.fast);
}

}  // namespace
