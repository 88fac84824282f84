/*
 * Flies a checker as a chain of three tween legs (lift, arc, settle) and changes its shadow, layer
 * and sounds as the legs end. Move and MoveFromHome set sound and atHome first, because the leg
 * callbacks read them when they fire, and then hand the legs to run. That ends any earlier chain
 * before it starts the new one; when it returns no chain, the caller puts the checker into its
 * final pose itself.
 */
#include "table/chip.h"

#include <cmath>
#include <utility>

#include "config/globals.h"
#include "platform/base/log.h"
#include "platform/view/ui_tweens.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"
#include "table/board.h"
#include "table/models/table_models.h"

namespace {

using platform::Quat;
using platform::TweenLeg;
using platform::Vec3;
namespace models = table_models;

// A leg's time under the animation setting.
float scaled(float seconds, int animation) {
  // A millisecond rather than nothing: an instant move still goes through its legs and their
  // completion steps.
  if (animation == Prefs::ANIMATION_INSTANT) return 0.001f;
  if (animation == Prefs::ANIMATION_FAST) return seconds / 2;
  return seconds;
}

// The turn that faces `to` from `from` at the checker's own height.
Quat facing(Vec3 from, Vec3 to) {
  const Vec3 direction{to.x - from.x, 0, to.z - from.z};
  // With `to` straight above, below or at `from` there is no heading to look along, so the checker
  // keeps the identity turn.
  if (std::fabs(direction.x) + std::fabs(direction.z) < 1e-6f) return Quat::identity();
  return Quat::lookRotation(direction);
}

}  // namespace

// A speedDiff of 0.2 gives 0.3 s, 0.7 s and 0.3 s at normal speed, and 0.15 s, 0.35 s and 0.15 s
// when fast.
Chip::Durations Chip::MoveDurations(float speedDiff, int animation) {
  const float lift = scaled(speedDiff == 0 ? Globals::SPEED1 : speedDiff + 0.1f, animation);
  const float flight = scaled(speedDiff == 0 ? Globals::SPEED2 : speedDiff + 0.5f, animation);
  return {lift, flight, lift};
}

// A speedDiff of 0.2 gives a lift of 0.224 s and a flight of 0.296 s; the settle stays at 0.05 s
// whatever the animation setting.
Chip::Durations Chip::MoveFromHomeDurations(float speedDiff, int animation) {
  const float lift = scaled(speedDiff == 0 ? Globals::SPEED1 : speedDiff + 0.024f, animation);
  const float flight = scaled(speedDiff == 0 ? Globals::SPEED2 : speedDiff + 0.096f, animation);
  return {lift, flight, 0.05f};
}

// The accessors look the object up on each call, so a tween that outlives it reads a default and
// writes nothing. Positions are in world space, while the angle and rotation accessors below are
// local.
std::function<Vec3()> Chip::getter() {
  platform::Ref<platform::SceneObject> self(&object());
  return [self] {
    auto* o = self.get();
    return o ? o->transform().position() : Vec3{};
  };
}

std::function<void(Vec3)> Chip::setter() {
  platform::Ref<platform::SceneObject> self(&object());
  return [self](Vec3 p) {
    if (auto* o = self.get()) o->transform().setPosition(p);
  };
}

std::function<Vec3()> Chip::angleGetter() {
  platform::Ref<platform::SceneObject> self(&object());
  return [self] {
    auto* o = self.get();
    return o ? o->transform().localEulerAngles() : Vec3{};
  };
}

std::function<void(Vec3)> Chip::angleSetter() {
  platform::Ref<platform::SceneObject> self(&object());
  return [self](Vec3 degrees) {
    if (auto* o = self.get()) o->transform().setLocalEulerAngles(degrees);
  };
}

std::function<Quat()> Chip::rotationGetter() {
  platform::Ref<platform::SceneObject> self(&object());
  return [self] {
    auto* o = self.get();
    return o ? o->transform().localRotation() : Quat::identity();
  };
}

std::function<void(Quat)> Chip::rotationSetter() {
  platform::Ref<platform::SceneObject> self(&object());
  return [self](Quat r) {
    if (auto* o = self.get()) o->transform().setLocalRotation(r);
  };
}

// The step is given the chip when it fires, so it sees the fields as they are then, not as they
// were when the leg was built.
std::function<void()> Chip::guarded(std::function<void(Chip&)> step) {
  platform::Ref<Chip> self(this);
  return [self, step = std::move(step)] {
    if (Chip* chip = self.get()) step(*chip);
  };
}

// Stop asks for the shadow without knowing where the checker lies; the atHome test keeps it hidden
// in a tray.
void Chip::showShadow(bool shown) {
  if (platform::SceneObject* shadow = object().child(models::kShadow))
    models::TableModels::setShown(*shadow, shown && !atHome);
}

// The stack layer is read at the time of the call, so a stackLayer changed during a flight takes
// effect on landing.
void Chip::setFlying(bool flying) {
  models::TableModels::setLayer(object(),
                                flying ? models::kLayerFlying : models::TableModels::checkerLayer(stackLayer));
}

void Chip::play(Sounds s) const {
  if (World* world = World::getInstance()) world->playSound(s);
}

// The impact is heard for both sound types; a second sound follows only for type 1. A home count
// of 15 on either side takes precedence over whose colour is moving, and without a known player
// the opponent's sound is used.
void Chip::playHomeSounds() const {
  play(Sounds::Impact);
  if (sound != 1) return;
  const Board* board = Board::getInstance();
  const Position* p = board ? board->E.P.get() : nullptr;
  const Vestra::Player* me = GameData::GetMe();
  if (p && (p->home[0] == 15 || p->home[1] == 15)) play(Sounds::HomeLast);
  else if (me && me->color == Engine::currentColor) play(Sounds::Home);
  else play(Sounds::HomeOpp);
}

platform::TweenHandle Chip::run(std::vector<TweenLeg> legs) {
  // Must come before setFlying(true): ending an active chain puts the checker back on its stack
  // layer, and two chains would otherwise write to the same transform.
  Destroy();
  auto* service = runtime().service<platform::TweenService>();
  if (!service) {
    // Without a tween service the checker lands at once.
    platform::log::write(platform::log::Level::Warning, "Chip: no tween service; the flight is skipped");
    return nullptr;
  }
  setFlying(true);
  chainMove = service->tweener().start(std::move(legs));
  return chainMove;
}

void Chip::Move(Vec3 to, bool homeMove, float speedDiff, platform::Ease ease, int soundType) {
  sound = soundType;
  atHome = homeMove;
  const Vec3 from = object().transform().position();
  const Durations d = MoveDurations(speedDiff, Prefs::chipAnimation);
  const bool instant = Prefs::chipAnimation == Prefs::ANIMATION_INSTANT;
  const Quat q = facing(from, to);
  const Vec3 faceEuler = q.eulerAngles();
  const Vec3 up{0, kLift, 0};
  // Between two points at height 0 the arc starts and ends at 0.02 and has its middle point at
  // 0.3.
  const Vec3 mid = (from + to) * 0.5f + Vec3{0, kArc, 0};
  std::vector<TweenLeg> legs;
  legs.push_back(
      TweenLeg(d.lift, ease).move(getter(), setter(), from + up).rotate(rotationGetter(), rotationSetter(), q));
  legs.back().onComplete(guarded([instant](Chip& c) {
    c.showShadow(false);
    if (c.sound != 0 && !instant) c.play(Sounds::Whoosh);
  }));
  // Into a tray the checker tips to 90 degrees and stays on its edge; on the board it turns over
  // by 180 degrees and keeps its heading.
  const Vec3 flightTurn = homeMove ? Vec3{90, 0, 0} : Vec3{faceEuler.x + 180, faceEuler.y, faceEuler.z};
  legs.push_back(TweenLeg(d.flight, ease)
                     .moveAlong(platform::Spline({from + up, mid, to + up}), setter())
                     .rotateEuler(angleGetter(), angleSetter(), flightTurn));
  legs.back().onComplete(guarded([homeMove](Chip& c) {
    if (!homeMove) c.showShadow(true);
  }));
  TweenLeg settle(d.settle, ease);
  settle.move(getter(), setter(), to);
  if (!homeMove) settle.rotateEuler(angleGetter(), angleSetter(), {0, 360 - q.y, -180});
  settle.onComplete(guarded([homeMove](Chip& c) {
    c.setFlying(false);
    // A checker in a tray returns here, before the rotation is cleared, because it has to keep
    // standing on its edge.
    if (homeMove) {
      if (c.sound != 0) c.playHomeSounds();
      return;
    }
    c.object().transform().setLocalRotation(Quat::identity());
    if (c.sound != 0) c.play(Sounds::Impact);
  }));
  legs.push_back(std::move(settle));
  // Without a chain no completion step runs, so the end pose and the shadow are set here, and the
  // flight makes no sound.
  if (!run(std::move(legs))) {
    object().transform().setPosition(to);
    object().transform().setLocalEulerAngles(homeMove ? Vec3{90, 0, 0} : Vec3{});
    showShadow(!homeMove);
  }
}

void Chip::MoveFromHome(Vec3 to, float speedDiff, platform::Ease ease, int soundType) {
  sound = soundType;
  // Cleared before the legs are built, or showShadow(true) at the end of the arc would still be
  // refused.
  atHome = false;
  const Vec3 from = object().transform().position();
  const Durations d = MoveFromHomeDurations(speedDiff, Prefs::chipAnimation);
  const Quat q = facing(from, to);
  const Vec3 up{0, kLift, 0};
  const Vec3 mid = (from + to) * 0.5f + Vec3{0, kArc, 0};
  // Read before the flight because the arc adds a quarter turn to it: from 90 the tilt goes to
  // 180, which is flat again, and the last step then sets the identity.
  const float standing = object().transform().localEulerAngles().x;
  showShadow(false);
  std::vector<TweenLeg> legs;
  legs.push_back(TweenLeg(d.lift, ease).move(getter(), setter(), from + up));
  legs.back().onComplete(guarded([](Chip& c) {
    c.showShadow(false);
    if (c.sound != 0) c.play(Sounds::Whoosh);
  }));
  legs.push_back(TweenLeg(d.flight, ease)
                     .moveAlong(platform::Spline({from + up, mid, to + up}), setter())
                     .rotateEuler(angleGetter(), angleSetter(), {standing + 90, q.y, q.z}));
  legs.back().onComplete(guarded([](Chip& c) {
    c.showShadow(true);
    if (c.sound != 0) c.play(Sounds::Impact);
  }));
  legs.push_back(TweenLeg(d.settle, ease).move(getter(), setter(), to));
  legs.back().onComplete(guarded([](Chip& c) {
    c.setFlying(false);
    c.object().transform().setLocalRotation(Quat::identity());
    if (c.sound != 0) c.play(Sounds::Impact);
  }));
  if (!run(std::move(legs))) {
    object().transform().setPosition(to);
    object().transform().setLocalRotation(Quat::identity());
    showShadow(true);
  }
}

// Each leg takes speeddiff, so the hop lasts twice that, whatever the animation setting. It comes
// back to the position read here, so the checker should be at rest when it starts.
void Chip::Jump(float speeddiff) {
  const Vec3 at = object().transform().position();
  std::vector<TweenLeg> legs;
  legs.push_back(TweenLeg(speeddiff, platform::Ease::QuadInOut).move(getter(), setter(), at + Vec3{0, 0.08f, 0}));
  legs.push_back(TweenLeg(speeddiff, platform::Ease::QuadInOut).move(getter(), setter(), at));
  legs.back().onComplete(guarded([](Chip& c) { c.setFlying(false); }));
  run(std::move(legs));
}

void Chip::Blink(bool selected) {
  blinking = true;
  selectedMarker = selected;
  if (platform::SceneObject* ring = object().child(models::kRing)) {
    models::TableModels::shared().setRingSelected(object(), selected);
    models::TableModels::setShown(*ring, true);
  }
  showShadow(false);
}

void Chip::Stop() {
  blinking = false;
  selectedMarker = false;
  if (platform::SceneObject* ring = object().child(models::kRing)) {
    models::TableModels::shared().setRingSelected(object(), false);
    models::TableModels::setShown(*ring, false);
  }
  showShadow(true);
}

void Chip::Destroy() {
  if (chainMove) {
    // Asked while the chain still exists: a flight cut short has not reached the last step that
    // restores the layer, whereas a completed one has.
    if (chainMove->isActive()) setFlying(false);
    chainMove->destroy();
  }
  chainMove.reset();
}
