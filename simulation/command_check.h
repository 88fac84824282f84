#pragma once
// Which game commands of a peer may act on the match: checked when the
// dispatch reads them, the same on every peer, so a command that does not
// fit the match is dropped everywhere before it changes anything. The
// computer player's signals do not pass through here.
#include <string>

#include "simulation/commands.h"
#include "simulation/types.h"

namespace sim {

class CommandCheck {
 public:
  // Each: whether the command of `player` is admitted; the reason for the
  // log in *reason when not.
  static bool Admit(const Frame& frame, PlayerRef player, const PlayCommandData& data, std::string* reason);
  static bool Admit(const Frame& frame, PlayerRef player, const MoveCommandData& data, std::string* reason);
  static bool Admit(const Frame& frame, PlayerRef player, const CommitCommandData& data, std::string* reason);
  static bool Admit(const Frame& frame, PlayerRef player, const CubeCommandData& data, std::string* reason);
  // A status command: the seat it names must belong to `player`.
  static bool Admit(const Frame& frame, PlayerRef player, const StatusCommandData& data, std::string* reason);
};

}  // namespace sim
