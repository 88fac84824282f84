#pragma once
// The table's diagnostic usage events ("ccm_Failed", "Error_AddChip",
// "rkc_removeKilledChip", "qd_null", ...). The analytics service comes with its
// own issue; until then an event is one log line.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace UsageEvents {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// Records a named usage event with its parameters.
void Record(std::string_view name, const Parameters& parameters);

}  // namespace UsageEvents
