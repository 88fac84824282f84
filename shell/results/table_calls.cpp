/*
 * Reaches the current Board on behalf of the result screens; the forwarding calls are skipped when
 * there is none, so callers need not check for a table.
 */
#include "shell/results/table_calls.h"

#include <utility>
#include <vector>

#include "config/debug.h"
#include "table/board.h"

namespace BoardCalls {

void ShowGui() {
  if (Board* board = Board::getInstance()) board->ShowGui();
}

void resetUIElements() { Debug::Log("Board.resetUIElements: no doubling cube in the controls yet"); }

bool pending() {
  Board* board = Board::getInstance();
  // Without a table nothing is pending, so the answer is false.
  return board && board->pending;
}

void ShutDownSimulation() {
  if (Board* board = Board::getInstance()) board->ShutDownSimulation();
}

void StatsOk(const PlayerStatistics& statistics) {
  Board* board = Board::getInstance();
  if (!board) return;
  // Board takes name and value pairs, so the list is copied into that shape in the same order.
  std::vector<std::pair<std::string, int>> result;
  result.reserve(statistics.size());
  for (const PlayerStatistic& s : statistics) result.emplace_back(s.name, s.value);
  board->StatsOk(result);
}

void StatsError(const std::string& report) {
  if (Board* board = Board::getInstance()) board->StatsError(report);
}

}  // namespace BoardCalls
