#pragma once
// The gates every player-driven or automatic table action passes: one key per
// action ("Autoroll", "Commit", "Rolling", "onPointClicked", "Undo"), decided
// from a snapshot of the table's state so that the rule reads as a table.
#include <string_view>

#include "shell/match/table_status.h"

struct GateState {
  bool controlsAttached = false;
  bool relayReady = true;             // online: the relay reports no reason against input
  bool rolled = false;                // Status::Rolled
  ChipStatus chip = ChipStatus::Off;  // Status::Chip
  bool working = false;
  bool pending = false;
  bool noMoves = false;
  bool allDiceUsed = false;
  bool anyDieUsed = false;
  bool moverIsHuman = false;     // the colour on roll belongs to a human seat
  bool moverIsComputer = false;  // the colour on roll belongs to a computer seat
  bool autoRollOn = false;       // the automatic-roll switch of the seat that rolls
  bool automaticEnd = false;     // Prefs::gameAutomaticEnd is 1
  bool cubeEnabled = false;      // the doubling cube is in play in this game
  ButtonStatus rollButton = ButtonStatus::None;
  ButtonStatus cubeButton = ButtonStatus::None;
  bool undoAvailable = false;  // the table engine holds an undo entry
};

// Whether the action named by key may run now; false for an unknown key.
bool CheckAllowed(std::string_view key, const GateState& s);
