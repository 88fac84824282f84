#pragma once
// The command dispatch. CommandSystem takes the game commands of a tick out
// of the frame, reads them (dropping malformed ones), admits them by player,
// turn status and turn type, and turns each admitted command into its signal
// and then its event. UserCommandSystem applies the status commands.
//
// Order within a tick: the cube command of the player not on turn (an answer
// can come at any time) before the current player's command. Roll, step and
// commit commands of the player not on turn are dropped, and so are the
// current player's while the turn is Inactive, Rolling, Moving or Resolving.
#include <string>

#include "simulation/commands.h"
#include "simulation/game.h"

namespace sim {

class CommandSystem : public SystemBase {
 public:
  void Update(Frame& frame) override;

  // The command's signal, then its event: the way of every command, the
  // computer player's included.
  static void Raise(Frame& frame, PlayerRef player, const PlayCommandData& data);
  static void Raise(Frame& frame, PlayerRef player, const MoveCommandData& data);
  static void Raise(Frame& frame, PlayerRef player, const CommitCommandData& data);
  static void Raise(Frame& frame, PlayerRef player, const CubeCommandData& data);
};

class UserCommandSystem : public SystemBase {
 public:
  // Every player's status command: it sets the working flag of a seat of
  // that player's own; one naming another's seat, a computer seat or no seat
  // is dropped.
  void Update(Frame& frame) override;
};

}  // namespace sim
