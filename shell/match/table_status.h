#pragma once
// The shared states of the table during a match: the set-up state of a match
// start, the states of the in-game controls, and the static turn flags the
// table, the match start and the controls all read.
#include <cstdint>

enum class SetupStatus : int32_t { SetupStart = 0, SetupComplete = 1 };

enum class ButtonStatus : int32_t {
  None = 0,
  Hidden = 1,
  RollStart = 2,
  Roll = 3,
  EndOfTurn = 4,
  Available = 5,
  Deactivated = 6
};

enum class ChipStatus : int32_t { Off = 0, Started = 1, Moving = 2 };

struct Status {
  static inline bool SetupComplete = false;  // the colour announcement of the game has closed
  static inline bool Rolled = false;         // the dice of the shown turn are on the table
  static inline ChipStatus Chip = ChipStatus::Off;
  // Clears the turn flags (Rolled, Chip); with all, SetupComplete too.
  static void Reset(bool all) {
    Rolled = false;
    Chip = ChipStatus::Off;
    if (all) SetupComplete = false;
  }
};
