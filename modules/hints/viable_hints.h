#pragma once
// Which hints of a set may be shown now: platform, launches, app version,
// hour and date, then only those of the top priority.
#include <string>
#include <vector>

#include "modules/hints/hint.h"

namespace HintsManager {

// What the tests compare against: the launch count, the app's version, the local hour (0-23) and date ("3.7").
struct HintMoment {
  int launchesNumber = 0;
  std::string appVersion;
  int hour = 0;
  std::string date;
};

// The local date as month, point, day without leading zeros (7 March: "3.7").
std::string MonthDayText(int month, int day);

bool PassesLaunches(const Hint& hint, int launches);
bool PassesVersion(const Hint& hint, const std::string& version);
bool PassesHour(const Hint& hint, int hour);
bool PassesDate(const Hint& hint, const std::string& date);

// The hints of the set that pass every test, in document order, of the top priority only.
std::vector<Hint> ViableHints(const HintsSettingsSet& set, const HintMoment& now);
// A new order: each time a uniformly random one of those left.
void ShuffleHints(std::vector<Hint>& hints);

}  // namespace HintsManager
