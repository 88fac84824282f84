#pragma once
// Hands a finished match's result on to the backend, which books statistics
// from the relay's results only.
#include <string>

#include "servers/relay/match_observer.h"

namespace relay_server {

// Called once per finished match of a room.
void reportMatchResult(const std::string& room, const MatchResult& result);

}  // namespace relay_server
