#pragma once
// The relay's own run of a backgammon match: the match's systems on the
// confirmed ticks, as every peer computes them, so the server knows each
// second's checksum and the match's result.
#include <memory>

#include "servers/relay/match_observer.h"

namespace relay_server {

// The observer of one room's backgammon match (a MatchObserverFactory).
std::unique_ptr<MatchObserver> makeBackgammonMatch();

}  // namespace relay_server
