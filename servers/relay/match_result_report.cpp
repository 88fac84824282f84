#include "servers/relay/match_result_report.h"

#include "platform/base/format.h"
#include "platform/base/log.h"

namespace relay_server {

void reportMatchResult(const std::string& room, const MatchResult& result) {
  // The backend's result booking is not built yet; the result goes to the log.
  platform::log::write(platform::log::Level::Info, platform::concat("Match result of room ", room, ": ", result.summary,
                                                                    " (not sent to the backend yet)"));
}

}  // namespace relay_server
