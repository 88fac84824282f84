/*
 * Drives one side's turn clock from the simulation's frames. Init picks the mode, then Step takes
 * the limit and the used ticks from each frame, decides whether the clock shows, and calls Set to
 * redraw when the ticks differ. Times are in simulation ticks and become seconds only for the
 * text.
 */
#include "table/turn_clock.h"

#include <string>

#include "config/globals.h"
#include "shell/hub/match_flags.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"
#include "table/board.h"
#include "table/game_pictures.h"

// Online play ignores the time setting. Offline, setting 3 gives 600 seconds per game, 1 and 2
// give 40 and 90 seconds per move, and any other value leaves the clock off.
TimerChoice ChooseTimerMode(bool online, bool hotseatOrOfflineClock, int timeSetting) {
  if (online) return {TimerMode::timerPerMove, Globals::TIME_MULTIPLAYER * Globals::SIMULATION_RATE};
  if (!hotseatOrOfflineClock) return {};
  switch (timeSetting) {
    case 3: return {TimerMode::timerPerGame, 600 * Globals::SIMULATION_RATE};
    case 1: return {TimerMode::timerPerMove, 40 * Globals::SIMULATION_RATE};
    case 2: return {TimerMode::timerPerMove, 90 * Globals::SIMULATION_RATE};
    default: return {};
  }
}

int SecondsLeft(int maxTime, int used) { return (maxTime - used) / Globals::SIMULATION_RATE; }

bool WarningDue(int warned, int remaining, int maxTime) {
  static constexpr int kPercent[3] = {30, 20, 10};
  if (warned < 0 || warned > 2) return false;
  // With maxTime 1000 the warnings fall due below 300, 200 and 100 ticks left. The product is
  // taken in long long so that a large limit cannot overflow.
  return remaining < static_cast<int>(static_cast<long long>(maxTime) * kPercent[warned] / 100);
}

void Timer::Init() {
  const bool offlineClock = GameData::isHotseatGame() || Globals::MIT_TIMER_OFFLINE;
  const TimerChoice choice = ChooseTimerMode(WorldMatchFlags::multiplayer, offlineClock, Prefs::time_);
  mode = choice.mode;
  maxTime = choice.maxTime;
  active = false;
  time = 0;
}

void Timer::setViews(bool shown) {
  for (platform::SceneObject* part : {textSec.get(), shadow.get()})
    if (part) part->setActive(shown);
  if (platform::ImageView* ring = image.get()) ring->object().setActive(shown);
  if (platform::TextView* text = tmp.get()) text->object().setActive(shown);
}

void Timer::Show() {
  if (active) return;
  active = true;
  setViews(true);
  time = 0;
  lastVal = -1;
  Set();
}

void Timer::Hide() {
  if (!active) return;
  active = false;
  setViews(false);
  time = 0;
  lastVal = -1;
}

void Timer::Set() {
  // Also guards the division by maxTime for the ring below.
  if (!active || maxTime <= 0) return;
  const int remaining = maxTime - time;
  if (platform::TextView* text = tmp.get()) text->setText(std::to_string(SecondsLeft(maxTime, time)));
  const bool meOnMove = [] {
    const Vestra::Player* me = GameData::GetMe();
    return me && me->color == Engine::currentColor;
  }();
  const bool warns =
      WorldMatchFlags::multiplayer || GameData::isHotseatGame() || (Globals::MIT_TIMER_OFFLINE && meOnMove);
  // At most one warning sounds per call. If the time jumps past two thresholds at once, the second
  // follows on the next call. Show and Hide leave warned alone, so a new turn does not bring the
  // warnings back.
  if (warns && warned < 3 && WarningDue(warned, remaining, maxTime)) {
    ++warned;
    ++warningsSounded;
    lastVal = remaining;
    if (World* world = World::getInstance()) world->playSound(Sounds::Warning);
  }
  if (platform::ImageView* ring = image.get()) {
    const float share = 1.0f - static_cast<float>(time) / static_cast<float>(maxTime);
    ring->setImage(game_pictures::RingShare(ring->image().width(), 12, share));
  }
}

void Timer::Step(const sim::Frame& f) {
  const sim::_globals_& g = f.global();
  // The frame's limit replaces the one Init chose, from the first step on.
  maxTime = g.TurnTime;
  const Board* board = Board::getInstance();
  if (g.FirstRoll || mode == TimerMode::timerOff ||
      (g.CurrentTurn.Status == sim::TurnStatus::Rolling && board && board->BlackWhite)) {
    Hide();
    return;
  }
  const Vestra::Player* me = GameData::GetMe();
  if (!me) return;
  const bool opponentOnMove = g.Position.CurrentColor != me->color;
  // The two flags differ in just the wanted cases: the local player's clock while the opponent is
  // not on move, and the other clock while the opponent is.
  if (PlayerTimer != opponentOnMove) Show();
  else Hide();
  if (!active) return;
  if (g.CurrentTurn.Ticks != time) {
    // Capping at maxTime keeps the seconds and the ring's share from going below zero.
    time = g.CurrentTurn.Ticks > maxTime ? maxTime : g.CurrentTurn.Ticks;
    Set();
  }
}
