#pragma once
// Fills the global record for a new match (its start-up hook) and for a
// rematch (called by the reset into the next game). Nothing per tick.
#include "simulation/game.h"

namespace sim {

class GlobalSystem : public SystemBase {
 public:
  void OnInit(Frame& frame) override;

  // reset false: a new match. reset true: a rematch, with a start colour drawn
  // from the match's random source and the current turn given to the seat of
  // that colour (its player and its entity, so that the turn record names one
  // seat). Both then take the position, cube, flags and clock limits from the
  // start record; arrays shorter than the board's read as zeros beyond their end.
  static void InitGlobals(Frame& frame, bool reset);
};

}  // namespace sim
