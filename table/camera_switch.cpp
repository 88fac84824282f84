/*
 * Blends a camera from the pose it had when the last switch or turn began to a goal that depends
 * on two flags, the board colour and the screen's aspect. SetBool and SetBoardColor store the new
 * state and call beginMove, which records the start; update works out the goal afresh each frame,
 * so only the start of a move is kept. The free functions at the end set the flags and time the
 * return to the menu with a clock value that the caller holds.
 */
#include "table/camera_switch.h"

#include "platform/view/scene_view.h"
#include "platform/view/screen_size.h"
#include "table/table_cameras.h"

namespace {

float screenAspect(const platform::Runtime& runtime) {
  const platform::ScreenSize* size = runtime.service<platform::ScreenSize>();
  return size && size->height > 0 ? size->width / size->height : 16.0f / 9.0f;
}

}  // namespace

void CameraAnimator::SetBool(std::string_view name, bool value) {
  bool* flag = name == "Game" ? &game_ : name == "HotSeat" ? &hotSeat_ : nullptr;
  // Setting a flag to the value it already has must not restart a move that is halfway through.
  if (!flag || *flag == value) return;
  *flag = value;
  switched_ = true;
  beginMove(kSwitchSeconds, platform::Ease::QuadInOut, false);
}

void CameraAnimator::SetBoardColor(int color) {
  if (color == boardColor_) return;
  boardColor_ = color;
  // In the menu the colour is only stored, and the next switch to the board picks it up.
  if (game_ || hotSeat_) beginMove(kTurnSeconds, platform::Ease::CircInOut, true);
}

bool CameraAnimator::GetBool(std::string_view name) const {
  return name == "Game" ? game_ : name == "HotSeat" ? hotSeat_ : false;
}

void CameraAnimator::beginMove(float seconds, platform::Ease ease, bool orbit) {
  // The start is the live pose, not the last goal, so a move that interrupts another goes on
  // without a jump.
  fromPosition_ = transform().localPosition();
  fromRotation_ = transform().localRotation();
  const auto* camera = object().getComponent<platform::CameraView>();
  fromFieldOfView_ = camera ? camera->fieldOfView : table_cameras::kFieldOfView;
  progress_ = 0;
  seconds_ = seconds;
  ease_ = ease;
  orbit_ = orbit;
}

void CameraAnimator::start() {
  // Read before the early return, so that an idle camera also has its own field of view to come
  // back to.
  if (const auto* camera = object().getComponent<platform::CameraView>()) menuFieldOfView_ = camera->fieldOfView;
  if (idleUntilSwitched) return;
  // The menu pose at once; the board's pose is reached by the switch.
  const platform::Camera pose = table_cameras::menuCamera(screenAspect(runtime()));
  transform().setLocalPosition(pose.position);
  transform().setLocalRotation(pose.rotation);
  if (auto* camera = object().getComponent<platform::CameraView>()) {
    camera->fieldOfView = menuFieldOfView_ = pose.fieldOfView;
    camera->nearPlane = pose.nearPlane;
  }
}

void CameraAnimator::update() {
  if (idleUntilSwitched && !switched_) return;
  // The pose follows the screen's shape even at rest (a window may be resized).
  const float aspect = screenAspect(runtime());
  const platform::Camera goal =
      game_ || hotSeat_ ? table_cameras::boardCamera(boardColor_, aspect) : table_cameras::menuCamera(aspect);
  // Half a second into a two-second switch the progress is 0.25; the clamp at 1 selects the exact
  // goal below.
  if (progress_ < 1) progress_ = std::min(1.0f, progress_ + float(runtime().time().deltaTime()) / seconds_);
  const float t = platform::applyEase(ease_, progress_);
  // The board pose is fitted to its own field of view; the menu keeps the one it was first seen with.
  const float fieldOfView = game_ || hotSeat_ ? goal.fieldOfView : menuFieldOfView_;
  if (auto* camera = object().getComponent<platform::CameraView>())
    camera->fieldOfView = progress_ >= 1 ? fieldOfView : fromFieldOfView_ + (fieldOfView - fromFieldOfView_) * t;
  if (progress_ >= 1) {
    transform().setLocalPosition(goal.position);
    transform().setLocalRotation(goal.rotation);
  } else if (orbit_) {
    // Round the board's middle, ending on the other side's own pose.
    const platform::Quat turn = platform::Quat::euler(0, 180 * t, 0);
    transform().setLocalPosition(lerp(turn * fromPosition_, goal.position, t));
    transform().setLocalRotation(slerp(turn * fromRotation_, goal.rotation, t));
  } else {
    transform().setLocalPosition(lerp(fromPosition_, goal.position, t));
    transform().setLocalRotation(slerp(fromRotation_, goal.rotation, t));
  }
}

void setBoardCamera(CameraAnimator& animator, bool hotSeat) { animator.SetBool(hotSeat ? "HotSeat" : "Game", true); }

void setMenuCamera(CameraAnimator& animator, bool hotSeat, float& cameraStartTime, float now) {
  animator.SetBool(hotSeat ? "HotSeat" : "Game", false);
  cameraStartTime = now;
}

bool CameraIsPlaying(float cameraStartTime, float now) {
  return now - cameraStartTime <= CameraAnimator::kSwitchSeconds;
}
