#pragma once
// Tween legs for UI objects and a runtime service that steps a Tweener
// every frame with the runtime's scaled and unscaled time. The legs hold
// weak references: an object destroyed while it moves is simply left alone.
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"

namespace platform {

class TweenService {
 public:
  // Provides itself to the runtime; tweens advance in the frame-hook phase.
  explicit TweenService(Runtime& runtime);
  ~TweenService();
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;
  Tweener& tweener() { return tweener_; }

 private:
  Runtime& runtime_;
  Tweener tweener_;
  int hook_;
};

// The group's alpha to a value.
TweenLeg fadeLeg(ViewGroup& group, float to, float seconds, Ease ease = Ease::Linear);
// An image's alpha to a value.
TweenLeg fadeLeg(ImageView& image, float to, float seconds, Ease ease = Ease::Linear);
// The object's local position to a point (reference units for UI objects).
TweenLeg moveLeg(SceneObject& object, Vec3 to, float seconds, Ease ease = Ease::Linear);
TweenLeg rotateLeg(SceneObject& object, Quat to, float seconds, Ease ease = Ease::Linear);
TweenLeg scaleLeg(SceneObject& object, Vec3 to, float seconds, Ease ease = Ease::Linear);

}  // namespace platform
