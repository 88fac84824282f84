/*
 * Builds tween legs that read and write an object's alpha, position, rotation or scale through
 * weakly held getter and setter pairs, and steps a Tweener from a runtime frame hook. The leg
 * functions share one pattern: guarded wraps two small lambdas around the target, and the pair
 * goes to a TweenLeg together with the end value.
 */
#include "platform/view/ui_tweens.h"

namespace platform {

// The hook captures this, so the service has to stay at one address until the destructor removes
// the hook. tweener_ is declared before hook_ and therefore exists before the hook is registered.
TweenService::TweenService(Runtime& runtime)
    : runtime_(runtime), hook_(runtime.addFrameHook([this] {
        const FrameTime& time = runtime_.time();
        tweener_.update(float(time.deltaTime()), float(time.unscaledDeltaTime()));
      })) {
  runtime.provide<TweenService>(this);
}

// Unhooks first, so that no later frame steps a destroyed tweener, then withdraws the service
// pointer.
TweenService::~TweenService() {
  runtime_.removeHook(hook_);
  runtime_.provide<TweenService>(nullptr);
}

namespace {

// A getter and setter pair on a component or object that may go away.
template <class T, class Value, class Get, class Set>
std::pair<std::function<Value()>, std::function<void(Value)>> guarded(T& target, Get get, Set set) {
  // Both lambdas hold a copy of the Ref and test it at every call. Once the target is gone the
  // getter returns a value-initialised Value (0 for an alpha) and the setter does nothing.
  Ref<T> ref(target);
  return {[ref, get]() -> Value { return ref ? get(*ref) : Value{}; },
          [ref, set](Value v) {
            if (ref) set(*ref, v);
          }};
}

}  // namespace

TweenLeg fadeLeg(ViewGroup& group, float to, float seconds, Ease ease) {
  auto [get, set] = guarded<ViewGroup, float>(
      group, [](ViewGroup& g) { return g.alpha(); }, [](ViewGroup& g, float a) { g.setAlpha(a); });
  return std::move(TweenLeg(seconds, ease).fade(get, set, to));
}

TweenLeg fadeLeg(ImageView& image, float to, float seconds, Ease ease) {
  auto [get, set] = guarded<ImageView, float>(
      image, [](ImageView& i) { return i.alpha(); }, [](ImageView& i, float a) { i.setAlpha(a); });
  return std::move(TweenLeg(seconds, ease).fade(get, set, to));
}

TweenLeg moveLeg(SceneObject& object, Vec3 to, float seconds, Ease ease) {
  auto [get, set] = guarded<SceneObject, Vec3>(
      object, [](SceneObject& o) { return o.transform().localPosition(); },
      [](SceneObject& o, Vec3 p) { o.transform().setLocalPosition(p); });
  return std::move(TweenLeg(seconds, ease).move(get, set, to));
}

TweenLeg rotateLeg(SceneObject& object, Quat to, float seconds, Ease ease) {
  auto [get, set] = guarded<SceneObject, Quat>(
      object, [](SceneObject& o) { return o.transform().localRotation(); },
      [](SceneObject& o, Quat q) { o.transform().setLocalRotation(q); });
  return std::move(TweenLeg(seconds, ease).rotate(get, set, to));
}

TweenLeg scaleLeg(SceneObject& object, Vec3 to, float seconds, Ease ease) {
  auto [get, set] = guarded<SceneObject, Vec3>(
      object, [](SceneObject& o) { return o.transform().localScale(); },
      [](SceneObject& o, Vec3 s) { o.transform().setLocalScale(s); });
  return std::move(TweenLeg(seconds, ease).scale(get, set, to));
}

}  // namespace platform
