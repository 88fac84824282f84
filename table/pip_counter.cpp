/*
 * Runs a shown number towards its target one pip at a time: set stores the target and the time per
 * pip, and update moves the display through show, with a click for each step. The first set, a
 * forced one and reset change the display at once.
 */
#include "table/pip_counter.h"

#include <cstdlib>
#include <string>

#include "shell/hub/world.h"

namespace {

constexpr int kStartPips = 167;
constexpr float kCountSeconds = 0.8f;

}  // namespace

float PipCounter::now() const { return static_cast<float>(runtime().time().time()); }

void PipCounter::show(int pip) {
  currentPip = pip;
  if (platform::TextView* text = tmpText.get()) text->setText(pip == 0 ? std::string() : std::to_string(pip));
  if (platform::SceneObject* symbol = label.get()) symbol->setActive(pip != 0);
}

void PipCounter::set(int pip, bool force) {
  if (!initialized || force) {
    initialized = true;
    active = false;
    sollPip = pip;
    show(pip);
    return;
  }
  sollPip = pip;
  // A fresh start count appears at once instead of ticking up from an empty display.
  if (pip == kStartPips && currentPip == 0) {
    active = false;
    show(pip);
    return;
  }
  if (sollPip == currentPip) return;
  active = true;
  lastTime = now();
  // The difference is not zero here, as equal values returned above. Eight pips give 0.1 s each.
  tickTime = kCountSeconds / static_cast<float>(std::abs(sollPip - currentPip));
}

void PipCounter::reset() {
  active = false;
  sollPip = 0;
  show(0);
  initialized = true;
}

void PipCounter::update() {
  if (!active) return;
  const float t = now();
  if (t - lastTime < tickTime) return;
  show(currentPip + (sollPip > currentPip ? 1 : -1));
  // Keeps the cadence: a late frame does not stretch the count.
  lastTime += tickTime;
  ++clicks;
  if (World* world = World::getInstance()) world->playSound(Sounds::PipClick);
  if (currentPip == sollPip) active = false;
}
