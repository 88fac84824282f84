#pragma once
// The game table's operations that the result screens call, until the table
// itself is part of the app: each writes one log line and does nothing else.
#include <string>

#include "shell/results/player_statistics.h"

namespace BoardCalls {

// Board::ShowGui: the table's in-game controls shown again.
void ShowGui();
// Board::resetUIElements: the controls' doubling cube reset for the next game.
void resetUIElements();
// Board::pending: the table waits for the simulation (false; logged once a run).
bool pending();
// Board::ShutDownSimulation: the simulation stopped and the relay room left.
void ShutDownSimulation();
// Board::StatsOk and Board::StatsError: the online counters of the table.
void StatsOk(const PlayerStatistics& statistics);
void StatsError(const std::string& report);

}  // namespace BoardCalls
