#pragma once
// The range check of a match start record's values, run before any system
// reads them: a record from another device (the relay, a peer) can hold any
// numbers. Only the leading entries of the arrays are checked, as only they
// are read.
#include <string>

#include "simulation/runtime_config.h"

namespace sim {

// True when every field is in the range the systems and the engine read
// safely (at most fifteen checkers a side on 26 points and 2 homes, colours 0
// or 1, dice 0 to 6, cube, clock and computer levels in range); false and the
// reason otherwise. Call it on every record a match starts from.
bool CheckStartRecord(const RuntimeConfig& config, std::string* reason);

}  // namespace sim
