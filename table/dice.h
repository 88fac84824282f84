#pragma once
// The table's two dice: a replay of a recorded throw that shows the drawn
// value once it has run its course, and the 2D value beside the board that
// fades when its die has been used.
#include <string>

#include "platform/runtime/runtime.h"

class Dice : public platform::Behaviour {
 public:
  static constexpr float kReplaySeconds = 1.5f;

  int value = 0;        // the value shown, 0 while none
  int color = 0;        // 0 white die, 1 black die
  int sample = 0;       // the recorded throw replayed (1..10)
  bool rolling = false;  // the replay runs
  bool shown = false;   // the die stands on the table
  bool faded = false;   // the 2D value is shown as used

  // Replays recorded throw `throwNr` for a die of `dieColor` that ends showing `drawn`.
  void Replay(int drawn, int throwNr, int dieColor);
  // The replay has ended (or none is running).
  bool landed() const { return !rolling; }
  // Takes the die off the table.
  void HideDie();
  // The die as text: its value, with "used" when faded; empty when not shown.
  std::string Text() const;

  void update() override;

 private:
  double elapsed_ = 0;
};
