#include "table/camera_switch.h"

#include "platform/tween/easing.h"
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
  if (!flag || *flag == value) return;
  *flag = value;
  beginMove();
}

bool CameraAnimator::GetBool(std::string_view name) const {
  return name == "Game" ? game_ : name == "HotSeat" ? hotSeat_ : false;
}

void CameraAnimator::beginMove() {
  fromPosition_ = transform().localPosition();
  fromRotation_ = transform().localRotation();
  progress_ = 0;
}

void CameraAnimator::start() {
  // The menu pose at once; the board's pose is reached by the switch.
  const platform::Camera pose = table_cameras::menuCamera(screenAspect(runtime()));
  transform().setLocalPosition(pose.position);
  transform().setLocalRotation(pose.rotation);
  if (auto* camera = object().getComponent<platform::CameraView>()) {
    camera->fieldOfView = pose.fieldOfView;
    camera->nearPlane = pose.nearPlane;
  }
}

void CameraAnimator::update() {
  // The pose follows the screen's shape even at rest (a window may be resized).
  const float aspect = screenAspect(runtime());
  const platform::Camera goal =
      game_ || hotSeat_ ? table_cameras::boardCamera(0, aspect) : table_cameras::menuCamera(aspect);
  if (progress_ < 1) progress_ = std::min(1.0f, progress_ + float(runtime().time().deltaTime()) / kSwitchSeconds);
  const float t = platform::applyEase(platform::Ease::QuadInOut, progress_);
  transform().setLocalPosition(progress_ < 1 ? lerp(fromPosition_, goal.position, t) : goal.position);
  transform().setLocalRotation(progress_ < 1 ? slerp(fromRotation_, goal.rotation, t) : goal.rotation);
}

void setBoardCamera(CameraAnimator& animator, bool hotSeat) { animator.SetBool(hotSeat ? "HotSeat" : "Game", true); }

void setMenuCamera(CameraAnimator& animator, bool hotSeat, float& cameraStartTime, float now) {
  animator.SetBool(hotSeat ? "HotSeat" : "Game", false);
  cameraStartTime = now;
}

bool CameraIsPlaying(float cameraStartTime, float now) { return now - cameraStartTime <= CameraAnimator::kSwitchSeconds; }
