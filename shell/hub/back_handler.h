#pragma once
// A screen or popup that the back key can close: the hub finds it in the
// screen's scene and calls OnBack.
#include "platform/runtime/component.h"

class BackHandler : public platform::Behaviour {
 public:
  virtual void OnBack() = 0;
};

// The in-game controls: the back key asks them to leave the game.
class GameLeaveHandler : public platform::Behaviour {
 public:
  // Against the computer: return to the main menu without asking.
  virtual void BackToMainmenuRequested() = 0;
  // The answer of the "Exit_Text" alert online and in a hot-seat game.
  virtual void LeaveCheck(int answer) = 0;
};
