#pragma once
// The main camera's animator and the table's switch between the menu camera
// and the board camera: setting "Game" or "HotSeat" moves the camera to the
// board pose, clearing them back to the menu pose, each in two seconds. The
// board pose is that of the colour the board is turned to; a turn to the
// other colour circles the board in one second. On the way to the board the
// camera's field of view goes to the board pose's (which is fitted to it), and
// back to the camera's own on the way to the menu.
#include <string>
#include <string_view>

#include "platform/runtime/runtime.h"
#include "platform/tween/easing.h"

class CameraAnimator : public platform::Behaviour {
 public:
  static constexpr float kSwitchSeconds = 2;
  static constexpr float kTurnSeconds = 1;

  // Leaves the camera alone until the first switch (another animator flies the intro).
  bool idleUntilSwitched = false;

  // The animator's bools "Game" and "HotSeat"; any other name is ignored.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // True while the camera is on its way.
  bool Moving() const { return progress_ < 1; }
  // Turns the board camera to a colour's side (0 white, 1 black).
  void SetBoardColor(int color);
  int BoardColor() const { return boardColor_; }

  void start() override;
  void update() override;

 private:
  void beginMove(float seconds, platform::Ease ease, bool orbit);
  bool game_ = false, hotSeat_ = false, switched_ = false, orbit_ = false;
  int boardColor_ = 0;
  float progress_ = 1, seconds_ = kSwitchSeconds;
  platform::Ease ease_ = platform::Ease::QuadInOut;
  platform::Vec3 fromPosition_;
  platform::Quat fromRotation_ = platform::Quat::identity();
  float fromFieldOfView_ = 0;
  float menuFieldOfView_ = 30;  // the camera's own at start: the menu is seen with it
};

// The board camera (match start): "HotSeat" in a hot-seat game, else "Game", set true.
void setBoardCamera(CameraAnimator& animator, bool hotSeat);
// The menu camera (return to the main menu): the same bool set false; the switch time is now.
void setMenuCamera(CameraAnimator& animator, bool hotSeat, float& cameraStartTime, float now);
// True while no more than two seconds have passed since the switch to the menu camera.
bool CameraIsPlaying(float cameraStartTime, float now);
