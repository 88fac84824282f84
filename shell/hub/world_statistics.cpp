// The hub's handlers of a statistics read: the open statistics screen takes
// the answer, otherwise the table (its online counters).
#include "shell/hub/table_link.h"
#include "shell/hub/world.h"
#include "shell/results/statistiken.h"

void World::StatsOk(const PlayerStatistics& statistics) {
  if (Statistiken* screen = Statistiken::instance) {
    screen->StatsOk(statistics);
    return;
  }
  TableLink::Get().StatsOk(statistics);
}

void World::StatsError(const std::string& report) {
  if (Statistiken* screen = Statistiken::instance) {
    screen->StatsError(report);
    return;
  }
  TableLink::Get().StatsError(report);
}
