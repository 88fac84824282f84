/*
 * Adds up elapsed milliseconds frame by frame and shows what is left of maxTime as a shrinking
 * ring. Pause keeps the time used so far for Continue, while stopping a running timer sets it back
 * to zero.
 */
#include "table/turn_timer.h"

#include "table/game_pictures.h"

float TurnTimer::nowMs() const { return static_cast<float>(runtime().time().time() * 1000.0); }

void TurnTimer::Run() {
  if (active) return;
  active = true;
  if (platform::SceneObject* view = timerObj.get()) view->setActive(true);
  lasttime = nowMs();
}

void TurnTimer::Stop() {
  if (!active) return;
  active = false;
  if (platform::SceneObject* view = timerObj.get()) view->setActive(false);
  time = 0;
  Set();
}

void TurnTimer::Init() {
  active = false;
  time = 0;
  Set();
}

void TurnTimer::Pause() {
  active = false;
  if (platform::SceneObject* view = timerObj.get()) view->setActive(false);
}

void TurnTimer::Continue() {
  active = true;
  if (platform::SceneObject* view = timerObj.get()) view->setActive(true);
  // Restarting the measurement here keeps the paused span out of time.
  lasttime = nowMs();
}

void TurnTimer::Set() {
  if (platform::ImageView* ring = image.get(); ring && !ring->image().empty())
    ring->setImage(game_pictures::RingShare(ring->image().width(), 10, 1.0f - time / maxTime));
}

void TurnTimer::update() {
  if (!active) return;
  const float now = nowMs();
  time += now - lasttime;
  lasttime = now;
  if (time > maxTime) time = maxTime;
  Set();
  if (time < maxTime) return;
  // Stopping first leaves the timer idle and at zero, so onExpired can start it again.
  Stop();
  if (onExpired) onExpired();
}
