#pragma once
// Starts a match on this device: the match start record, the match's systems
// and the start records of the players local to this device. Those records
// arrive with the first tick, before its systems run, so the seating gives
// each local player its own seat before any computer seat is made (offline
// the fill-room cooldown is 0: the computer seats are made in that tick).
//
//   sim::LocalRunner runner;                              // or sim::SyncTestRunner
//   sim::EditorAssets::AddTo(runner.assets());
//   auto done = runner.events().subscribe<sim::EventOnWorkingDone>(...);
//   sim::StartLocalMatch(runner, config, {{0, me}});         // against the computer
//   sim::StartLocalMatch(runner, config, {{0, a}, {1, b}});  // hot seat
//   runner.update(frameSeconds);                              // every rendered frame
//   sim::SendCommand(runner, player, command);
//   const sim::Frame* frame = runner.verifiedFrame();
#include <string>
#include <vector>

#include "simulation/game.h"
#include "simulation/match_rules.h"
#include "simulation/runtime_config.h"
#include "simulation/runtime_player.h"

namespace sim {

struct LocalPlayer {
  int player = 0;  // player number 0 or 1
  RuntimePlayer record;
};

// False (with the reason) when the start record or a player's record cannot
// be written, or a player number is not 0 or 1. The rules must outlive the run.
bool StartLocalMatch(LocalRunner& runner, const RuntimeConfig& config, const std::vector<LocalPlayer>& players,
                     std::string* error = nullptr, const MatchRules& rules = EngineRules());

}  // namespace sim
