#pragma once
// The game table's operations that the result screens call, in one place so
// that the screens can be tested with stand-in services.
#include <string>

#include "shell/results/player_statistics.h"

namespace BoardCalls {

// Board::ShowGui: the table's in-game controls shown again.
void ShowGui();
// Board::resetUIElements: the controls' doubling cube reset for the next game.
void resetUIElements();
// Board::pending: the table waits for the simulation.
bool pending();
// Board::ShutDownSimulation: the simulation stopped and the relay room left.
void ShutDownSimulation();
// Board::StatsOk and Board::StatsError: the online counters of the table.
void StatsOk(const PlayerStatistics& statistics);
void StatsError(const std::string& report);

}  // namespace BoardCalls
