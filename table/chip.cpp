#include "table/chip.h"

#include <utility>

#include "platform/base/log.h"
#include "platform/view/ui_tweens.h"
#include "shell/settings/prefs.h"

namespace {

constexpr float kLift = 0.02f;
constexpr float kArc = 0.3f;
constexpr float kStandardLift = 0.08f;   // seconds
constexpr float kStandardFlight = 0.4f;  // seconds

// A leg's time under the animation setting.
float scaled(float seconds) {
  if (Prefs::chipAnimation == Prefs::ANIMATION_INSTANT) return 0.001f;
  if (Prefs::chipAnimation == Prefs::ANIMATION_FAST) return seconds / 2;
  return seconds;
}

}  // namespace

std::function<platform::Vec3()> Chip::getter() {
  platform::Ref<platform::SceneObject> self(&object());
  return [self] { auto* o = self.get(); return o ? o->transform().position() : platform::Vec3{}; };
}

std::function<void(platform::Vec3)> Chip::setter() {
  platform::Ref<platform::SceneObject> self(&object());
  return [self](platform::Vec3 p) {
    if (auto* o = self.get()) o->transform().setPosition(p);
  };
}

platform::TweenHandle Chip::run(std::vector<platform::TweenLeg> legs) {
  Destroy();
  auto* service = runtime().service<platform::TweenService>();
  if (!service) {
    // Without a tween service the checker lands at once.
    platform::log::write(platform::log::Level::Warning, "Chip: no tween service; the flight is skipped");
    return nullptr;
  }
  chainMove = service->tweener().start(std::move(legs));
  return chainMove;
}

void Chip::Move(platform::Vec3 to, bool homeMove, float speedDiff, platform::Ease ease, int soundType) {
  sound = soundType;
  atHome = homeMove;
  const platform::Vec3 from = object().transform().position();
  const float lift = scaled(speedDiff == 0 ? kStandardLift : speedDiff + 0.1f);
  const float flight = scaled(speedDiff == 0 ? kStandardFlight : speedDiff + 0.5f);
  const platform::Vec3 up{0, kLift, 0};
  const platform::Vec3 mid = (from + to) * 0.5f + platform::Vec3{0, kArc, 0};
  std::vector<platform::TweenLeg> legs;
  legs.push_back(platform::TweenLeg(lift, ease).move(getter(), setter(), from + up));
  legs.push_back(platform::TweenLeg(flight, ease).moveAlong(platform::Spline({from + up, mid, to + up}), setter()));
  legs.push_back(platform::TweenLeg(lift, ease).move(getter(), setter(), to));
  if (!run(std::move(legs))) object().transform().setPosition(to);
}

void Chip::MoveFromHome(platform::Vec3 to, float speedDiff, platform::Ease ease, int soundType) {
  sound = soundType;
  atHome = false;
  const platform::Vec3 from = object().transform().position();
  const float lift = scaled(speedDiff == 0 ? kStandardLift : speedDiff + 0.024f);
  const float flight = scaled(speedDiff == 0 ? kStandardFlight : speedDiff + 0.096f);
  const platform::Vec3 up{0, kLift, 0};
  const platform::Vec3 mid = (from + to) * 0.5f + platform::Vec3{0, kArc, 0};
  std::vector<platform::TweenLeg> legs;
  legs.push_back(platform::TweenLeg(lift, ease).move(getter(), setter(), from + up));
  legs.push_back(platform::TweenLeg(flight, ease).moveAlong(platform::Spline({from + up, mid, to + up}), setter()));
  legs.push_back(platform::TweenLeg(scaled(0.05f), ease).move(getter(), setter(), to));
  if (!run(std::move(legs))) object().transform().setPosition(to);
}

void Chip::Jump(float speeddiff) {
  const platform::Vec3 at = object().transform().position();
  std::vector<platform::TweenLeg> legs;
  legs.push_back(platform::TweenLeg(scaled(speeddiff), platform::Ease::QuadInOut)
                     .move(getter(), setter(), at + platform::Vec3{0, 0.08f, 0}));
  legs.push_back(platform::TweenLeg(scaled(speeddiff), platform::Ease::QuadInOut).move(getter(), setter(), at));
  run(std::move(legs));
}

void Chip::Blink(bool selected) {
  blinking = true;
  selectedMarker = selected;
}

void Chip::Stop() {
  blinking = false;
  selectedMarker = false;
}

void Chip::Destroy() {
  if (chainMove) chainMove->destroy();
  chainMove.reset();
}
