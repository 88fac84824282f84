#pragma once
// The table's two dice: the replay of a recorded throw by the die's body on
// the table (`Dice3D`), and the 2D value beside the board that fades when its
// die has been used. Without a body (or a recording) the die waits a fixed
// time instead.
#include <string>

#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "table/dice3d.h"

class Dice : public platform::Behaviour {
 public:
  static constexpr float kReplaySeconds = 1.5f;

  int value = 0;         // the value shown, 0 while none
  int color = 0;         // 0 white die, 1 black die
  int sample = 0;        // the recorded throw replayed (1..10)
  bool rolling = false;  // the replay runs
  bool shown = false;    // the die stands on the table
  bool faded = false;    // the 2D value is shown as used

  platform::Ref<Dice3D> body;  // the die on the table

  // Replays recorded throw `throwNr` of the recordings of `recordingColor` (white's during the
  // opening roll) for a die of `dieColor` that ends showing `drawn`.
  void Replay(int drawn, int throwNr, int dieColor, int recordingColor);
  // The replay has ended (or none is running).
  bool landed() const { return !rolling; }
  // Takes the die off the table.
  void HideDie();
  // The die as text: its value, with "used" when faded; empty when not shown.
  std::string Text() const;

  void update() override;

 private:
  static float speed();
  double elapsed_ = 0;
};
