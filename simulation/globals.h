#pragma once
// The global record of a frame: the board, the doubling cube, the current
// turn, the clock limits and the match flags. The engine's own parts of a
// frame (input slots, random source, delta time, enabled systems, tick) live
// in the frame beside it, not in this record.
#include <cstdint>
#include <tuple>

#include "engine/sim_records.h"
#include "simulation/board_fields.h"
#include "simulation/cube.h"
#include "simulation/enums.h"
#include "simulation/turn_data.h"
#include "simulation/turn_steps.h"
#include "simulation/types.h"

namespace sim {

struct _globals_ {
  sim::EndReason EndReason = sim::EndReason::Normal;
  int32_t Forced0 = 0;     // forced first die of the next roll; 0 = none
  int32_t Forced1 = 0;     // forced second die; 0 = none
  int32_t GameValue = 0;   // 1, 2 or 3 once the game is over
  int32_t MaxTime = 0;     // clock limit in ticks (per turn, or per player with TimePerGame); -1 = none
  int32_t StartColor = 0;  // colour that moves first
  int32_t TurnTime = 0;    // limit in ticks of the running turn
  bool ExpertMode = false;
  bool FilledRoom = false;  // seats filled, set-up complete; the turn clock runs only then
  bool FirstRoll = false;   // the opening roll is still to be thrown
  bool GameOver = false;
  bool Moved = false;          // the computer has made its move in this turn
  bool ResetGame = false;      // a reset into the next game is pending (expert mode)
  bool Rolled = false;         // the dice of the current turn are thrown
  bool SetupComplete = false;  // the first working-done report of the game has been raised
  bool StartOfGame = false;    // no move made in this game yet
  bool TimePerGame = false;    // the clock counts per player for the whole game
  FP FillRoomTimer;            // seconds since the start, until the seats are filled
  sim::Cube Cube;
  TurnData CurrentTurn;  // a Play turn or the Countdown between turns
  sim::Position Position;
  // Ours, beside the match record: the steps of the current turn, for the
  // take-back check of move commands.
  sim::TurnSteps TurnSteps;
};

template <RecordOf<_globals_> Self>
constexpr auto fieldsOf(Self& g) {
  return std::tie(g.EndReason, g.Forced0, g.Forced1, g.GameValue, g.MaxTime, g.StartColor, g.TurnTime, g.ExpertMode,
                  g.FilledRoom, g.FirstRoll, g.GameOver, g.Moved, g.ResetGame, g.Rolled, g.SetupComplete, g.StartOfGame,
                  g.TimePerGame, g.FillRoomTimer, g.Cube, g.CurrentTurn, g.Position, g.TurnSteps);
}

}  // namespace sim
