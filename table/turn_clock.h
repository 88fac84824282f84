#pragma once
// A turn clock of the game scene: while its side is on move it shows the
// seconds left of the turn limit the verified frame reports, with a shrinking
// ring and three warning sounds per clock for the life of the scene.
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "simulation/game.h"

enum class TimerMode : int { timerOff = 0, timerPerMove = 1, timerPerGame = 2 };

struct TimerChoice {
  TimerMode mode = TimerMode::timerOff;
  int maxTime = -1;  // ticks
};

// The clock's mode and limit for a game: online, hot-seat (or against the computer with
// the offline switch) by the time setting, else off.
TimerChoice ChooseTimerMode(bool online, bool hotseatOrOfflineClock, int timeSetting);
// Whole seconds left, truncated towards zero.
int SecondsLeft(int maxTime, int used);
// The warning due at `remaining` ticks after `warned` warnings (0..2): true when it sounds now.
bool WarningDue(int warned, int remaining, int maxTime);

class Timer : public platform::Behaviour {
 public:
  TimerMode mode = TimerMode::timerOff;
  platform::Ref<platform::SceneObject> textSec, shadow;
  platform::Ref<platform::ImageView> image;
  platform::Ref<platform::TextView> tmp;
  bool PlayerTimer = false;  // the local player's clock
  bool active = false;
  int time = 0;
  int maxTime = -1;
  int warned = 0;
  int lastVal = -1;
  int warningsSounded = 0;  // diagnostics: every warning this clock gave

  // Chooses the mode from the running game's settings; the game scene calls it at its start.
  void Init();
  // One frame's step from the verified frame (the table calls it through the controls).
  void Step(const sim::Frame& f);
  void Show();
  void Hide();
  void Set();

  void awake() override { Init(); }

 private:
  void setViews(bool shown);
};
