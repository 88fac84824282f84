#pragma once
// The texts of the result alert at the end of a game, chosen from how the game
// ended: who won (by name in a hot-seat game, where both players sit at this
// device), and a line for the reason (the clock, a player who left, a refused
// double) or, for a game played out, its value.
#include <string>

#include "simulation/enums.h"

struct EndTexts {
  std::string textKey;     // "Gameresult_YouWon", "Gameresult_YouLost" or, hot-seat, "HSPlayer_Wins"
  std::string winnerName;  // hot-seat: the name before "HSPlayer_Wins"; else empty
  std::string smallKey;    // the line below: the reason, or the game value's key
};

// The keys for a game that ended for `reason` with `gameValue` (1 single, 2 gammon, 3 backgammon);
// `localWon` from the local player's view, `winnerName` used in a hot-seat game only.
EndTexts ChooseEndTexts(sim::EndReason reason, int gameValue, bool localWon, bool hotseat,
                        const std::string& winnerName);
