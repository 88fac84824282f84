#pragma once
// One won-lost record on a result screen: where its ring and two counts stand, and filling them.
#include <string>
#include <string_view>

#include "shell/results/win_rate.h"

namespace platform {
class SceneObject;
}

// Where the parts of one won-lost record stand (a Ring and two Counts), by path below the root.
struct RecordParts {
  std::string won, lost, percent, ring;
  // The parts that Record names "txtgameswin", "txtgameslost", "txtpercentwin", "wonCircle" below a folder.
  static RecordParts Games(std::string_view folder);
};
// Numbers, win rate and ring of a record; returns the rate.
WinRate ShowRecord(platform::SceneObject& root, const RecordParts& parts, int won, int lost);
