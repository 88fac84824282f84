#pragma once
// One hint of a hint document and a whole hint set, as values.
#include <string>
#include <utility>
#include <vector>

namespace HintsManager {

// A hint, or a preset of shared values (then name is the preset's key).
struct Hint {
  std::string name;
  bool activeAndroid = true;
  bool activeiOS = true;
  std::string presetName;
  int priority = -1;
  int minLaunchNr = -1;                // -1: no lower bound
  int maxLaunchNr = -1;                // -1: no upper bound
  std::string minGameVer, maxGameVer;  // "": no bound
  float minHour = -1, maxHour = -1;    // -1: no bound; otherwise 0..23
  std::string minDate, maxDate;        // month.day; "": no bound
  // Language code and text, in the order of HintsScript::LANG_CODES; empty: none.
  std::vector<std::pair<std::string, std::string>> messages;
};

struct HintsSettingsSet {
  bool active = false;
  bool randomizeOrder = false;
  std::vector<Hint> presets;
  std::vector<Hint> hints;
};

}  // namespace HintsManager
