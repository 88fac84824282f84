#pragma once
// The states of the roll/commit button and of the cube that the in-game
// controls show and the table's gates read, computed from the turn shown.
#include "table/table_status.h"

struct RollButtonInputs {
  bool setupComplete = false;   // Status::SetupComplete
  bool offerWaiting = false;    // the turn waits for the answer to a cube offer
  bool rolled = false;          // Status::Rolled
  bool moverIsLocal = false;    // the seat of the colour on move is played on this device
  bool commitAllowed = false;   // the gate "Commit"
};

struct CubeInputs {
  bool turnWorking = false;
  bool doubling = false;  // the cube is in play in this match
  bool rolled = false;    // the dice of the turn are thrown
  int multiplier = 1;
  int cubeColor = -1;     // owner; -1 centred
  int crawford = 0;
  int myColor = -1;       // the colour that would offer (the local player's)
};

// Hidden before set-up or during an offer; Roll before the dice; EndOfTurn when a commit is possible.
ButtonStatus GetRollButtonStatus(const RollButtonInputs& in);
// Available when the local player may offer the cube now, else Deactivated.
ButtonStatus GetCubeStatus(const CubeInputs& in);
