#pragma once
// The match's systems in their run order; every peer builds the same list.
// The game's systems take run indices 0 up, in the order:
//
//   SetupSystem         seating, computer seats    every frame
//   TurnTimerSystem     turn clock                 verified frames
//   TurnSystem          start countdown (hook)     -
//   PlaySystem          working handshake          verified frames
//   CommandSystem       command dispatch           every frame
//   UserCommandSystem   status commands            every frame
//   GlobalSystem        InitGlobals (hook)         -
#include "simulation/game.h"
#include "simulation/match_rules.h"

namespace sim {

class SystemSetup {
 public:
  // The rules must outlive the run.
  static Systems CreateSystems(const MatchRules& rules = EngineRules());
};

}  // namespace sim
