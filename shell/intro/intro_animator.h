#pragma once
// The main camera's intro animation: once the bool "START" is set, the camera
// flies from high above the table down to the menu view, raising the
// animation's events at its start and at its end. "Promo" is set when the menu
// is shown. The flight is a tween chain stepped with the frame time.
#include <functional>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/vec_math.h"
#include "platform/tween/tween.h"

class IntroAnimator : public platform::Behaviour {
 public:
  static constexpr float kFlightSeconds = 2.5f;

  // The camera's pose before the intro and the menu view it ends in.
  struct Pose {
    platform::Vec3 position;
    platform::Vec3 lookAt;
  };
  static constexpr Pose kStartPose{{0.0f, 2.2f, -0.6f}, {0.0f, 0.0f, 0.0f}};
  static constexpr Pose kMenuPose{{0.0f, 0.52f, -0.78f}, {0.0f, -0.06f, 0.02f}};

  // The animator's bools "START" and "Promo".
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // The animation's events (bound by the camera manager).
  std::function<void()> onIntroStart, onIntroEnd, onGameExit;

  bool flying() const { return flight_ && flight_->isActive(); }

  void awake() override;
  void update() override;

 private:
  void Place(const Pose& pose);
  void Fly();
  bool start_ = false, promo_ = false;
  platform::Tweener tweener_;
  platform::TweenHandle flight_;
};
