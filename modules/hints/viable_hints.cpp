/*
 * Tests every hint of a set against one moment and keeps the passing ones of the highest priority;
 * the result can then be shuffled. A range can be open at either end, marked by an empty text or
 * by -1, and includes its bounds. When both bounds are set and the lower is above the upper,
 * meeting either one is enough.
 */
#include "modules/hints/viable_hints.h"

#include <algorithm>

#include "modules/hints/hints_document.h"
#include "platform/base/random.h"

namespace HintsManager {

namespace {

// The version rule, shared by the app version and the date: a lower bound
// above the upper one wraps around (a range over the new year).
bool PassesTextRange(const std::string& low, const std::string& high, const std::string& value) {
  if (!low.empty() && !high.empty() && IsLower(high, low)) return !IsLower(value, low) || !IsLower(high, value);
  return (low.empty() || !IsLower(value, low)) && (high.empty() || !IsLower(high, value));
}

}  // namespace

std::string MonthDayText(int month, int day) { return std::to_string(month) + "." + std::to_string(day); }

bool PassesLaunches(const Hint& hint, int n) {
  if (hint.minLaunchNr >= 0 && hint.maxLaunchNr >= 0 && hint.minLaunchNr > hint.maxLaunchNr)
    return n >= hint.minLaunchNr || n <= hint.maxLaunchNr;
  return (hint.minLaunchNr < 0 || n >= hint.minLaunchNr) && (hint.maxLaunchNr < 0 || n <= hint.maxLaunchNr);
}

bool PassesVersion(const Hint& hint, const std::string& version) {
  return PassesTextRange(hint.minGameVer, hint.maxGameVer, version);
}

bool PassesHour(const Hint& hint, int hour) {
  const float h = float(hour);
  // From 22 to 6, the hours 23 and 3 pass and 12 does not.
  if (hint.minHour > hint.maxHour && hint.minHour > -1 && hint.maxHour > -1)
    return h >= hint.minHour || h <= hint.maxHour;
  return (hint.minHour <= -1 || hint.minHour <= h) && (hint.maxHour <= -1 || h <= hint.maxHour);
}

bool PassesDate(const Hint& hint, const std::string& date) { return PassesTextRange(hint.minDate, hint.maxDate, date); }

std::vector<Hint> ViableHints(const HintsSettingsSet& set, const HintMoment& now) {
  std::vector<Hint> viable;
  int top = 0;
  for (const Hint& hint : set.hints) {
    if (!hint.activeAndroid) continue;
    if (!PassesLaunches(hint, now.launchesNumber) || !PassesVersion(hint, now.appVersion) ||
        !PassesHour(hint, now.hour) || !PassesDate(hint, now.date))
      continue;
    viable.push_back(hint);
    // Only hints that passed raise the bar, so a blocked hint of priority 5 does not hide passing
    // ones of priority 3. As top starts at 0, a negative priority keeps a hint out altogether.
    top = std::max(top, hint.priority);
  }
  std::erase_if(viable, [top](const Hint& hint) { return hint.priority < top; });
  return viable;
}

void ShuffleHints(std::vector<Hint>& hints) {
  std::vector<Hint> left = std::move(hints);
  hints.clear();
  while (!left.empty()) {
    const auto pick = std::size_t(platform::random::range(0, int(left.size())));
    hints.push_back(std::move(left[pick]));
    // Removing the drawn slot ensures that each hint comes out exactly once.
    left.erase(left.begin() + std::ptrdiff_t(pick));
  }
}

}  // namespace HintsManager
