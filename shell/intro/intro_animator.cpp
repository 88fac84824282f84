/*
 * Moves the camera along the intro flight and reports its start and end through callbacks. SetBool
 * starts the flight, Fly builds the tween with its callbacks, and update steps it with the frame
 * time, so without updates the camera stays where it is.
 */
#include "shell/intro/intro_animator.h"

#include "config/debug.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

void IntroAnimator::awake() { Place(kStartPose); }

void IntroAnimator::SetBool(std::string_view name, bool value) {
  if (name == "START") {
    // Only a change from false to true starts a flight: repeating true does nothing, and false
    // leaves a running flight alone but lets the next true start another.
    const bool starting = value && !start_;
    start_ = value;
    if (starting) Fly();
  } else if (name == "Promo") {
    promo_ = value;
  } else {
    Debug::LogWarning(std::string("Intro animator has no bool ") + std::string(name));
  }
}

bool IntroAnimator::GetBool(std::string_view name) const {
  if (name == "START") return start_;
  if (name == "Promo") return promo_;
  return false;
}

void IntroAnimator::Place(const Pose& pose) {
  platform::Transform& t = object().transform();
  t.setLocalPosition(pose.position);
  t.setLocalRotation(platform::Quat::lookRotation(pose.lookAt - pose.position));
}

void IntroAnimator::Fly() {
  Place(kStartPose);
  platform::Ref<platform::SceneObject> camera(object());
  auto get = [camera] { return camera.get() ? camera->transform().localPosition() : kMenuPose.position; };
  auto set = [camera](platform::Vec3 p) {
    if (!camera.get()) return;
    camera->transform().setLocalPosition(p);
    // Keep looking at a point that glides from the table's centre to the menu's view point.
    const float share = (kStartPose.position.y - p.y) / (kStartPose.position.y - kMenuPose.position.y);
    // share runs from 0 at height 2.2 to 1 at 0.52; at 1.36 it is 0.84 / 1.68 = 0.5, so the camera
    // looks at (0, -0.03, 0.01).
    const platform::Vec3 look = kStartPose.lookAt + (kMenuPose.lookAt - kStartPose.lookAt) * share;
    camera->transform().setLocalRotation(platform::Quat::lookRotation(look - p));
  };
  platform::TweenLeg leg(kFlightSeconds, platform::Ease::QuadInOut);
  leg.action(
      [this] {
        if (onIntroStart) onIntroStart();
      },
      [](float) {});
  leg.move(get, set, kMenuPose.position);
  flight_ = tweener_.start(std::move(leg));
  flight_->onComplete([this] {
    if (onIntroEnd) onIntroEnd();
  });
}

void IntroAnimator::update() {
  const platform::FrameTime& time = runtime().time();
  tweener_.update(float(time.deltaTime()), float(time.unscaledDeltaTime()));
}
