#pragma once
// The player's statistics as the backend reports them: named whole values
// ("wins", "losses", ...), and the value of one name.
#include <string>
#include <string_view>
#include <vector>

struct PlayerStatistic {
  std::string name;
  int value = 0;
};
using PlayerStatistics = std::vector<PlayerStatistic>;

// The value of the statistic of that name; 0 when the answer lacks it.
inline int StatisticValue(const PlayerStatistics& statistics, std::string_view name) {
  for (const PlayerStatistic& statistic : statistics)
    if (statistic.name == name) return statistic.value;
  return 0;
}
