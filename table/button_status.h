#pragma once
// The states of the roll/commit button and of the cube that the in-game
// controls show and the table's gates read, computed from the turn shown.
#include "shell/match/table_status.h"

struct RollButtonInputs {
  bool setupComplete = false;  // Status::SetupComplete
  bool offerWaiting = false;   // the turn waits for the answer to a cube offer
  bool rolled = false;         // Status::Rolled
  bool moverIsLocal = false;   // the seat of the colour on move is played on this device
  bool commitAllowed = false;  // the gate "Commit"
};

struct CubeInputs {
  bool turnWorking = false;
  bool doubling = false;  // the cube is in play in this match
  bool rolled = false;    // the dice of the turn are thrown
  int multiplier = 1;
  int cubeColor = -1;  // owner; -1 centred
  int crawford = 0;
  int myColor = -1;  // the colour that would offer (the local player's)
};

// Hidden before set-up or during an offer; Roll before the dice; EndOfTurn when a commit is possible.
ButtonStatus GetRollButtonStatus(const RollButtonInputs& in);
// Available when the local player may offer the cube now, else Deactivated.
ButtonStatus GetCubeStatus(const CubeInputs& in);

// What the per-seat buttons of one seat depend on.
struct SeatButtonInputs {
  bool computer = false;  // the seat is a computer player
  bool online = false;
  bool mine = false;           // online: the seat is the local player's
  bool myColorOnMove = false;  // online: the local player's colour is on move
  bool firstRoll = false;      // the opening roll is pending
  bool seatOnMove = false;     // offline: the seat's colour is on move
  bool hotseat = false;
  bool undoAllowed = false;  // the gate "Undo"
  bool cubeEnabled = false;  // the doubling cube is in play in this match
};

struct SeatButtons {
  ButtonStatus undo = ButtonStatus::Hidden;
  ButtonStatus autoRoll = ButtonStatus::Hidden;
};

// The undo button and the automatic-roll switch of one seat.
SeatButtons GetSeatButtonStatus(const SeatButtonInputs& in);
