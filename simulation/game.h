#pragma once
// The backgammon match as the lockstep engine runs it: its record types and
// the engine types instantiated for them, among them its runners: `Runner`,
// the interface through which the table, the hub and the tools use a running
// match, and the runners behind it, which the match start chooses.
#include "platform/lockstep/frame.h"
#include "platform/lockstep/local_runner.h"
#include "platform/lockstep/network_runner.h"
#include "platform/lockstep/runner.h"
#include "platform/lockstep/sync_test_runner.h"
#include "platform/lockstep/system.h"
#include "simulation/components.h"
#include "simulation/globals.h"
#include "simulation/runtime_config.h"
#include "simulation/runtime_player.h"
#include "simulation/start_record_check.h"
#include "simulation/types.h"

namespace sim {

struct Game {
  using Globals = _globals_;
  using Components = sim::Components;
  using StartRecord = RuntimeConfig;
  using PlayerRecord = RuntimePlayer;
  // The global record's six per-player input slots.
  static constexpr int kMaxPlayers = 6;
  // The engine runs no match from a record whose values are out of range.
  static bool checkStartRecord(const RuntimeConfig& config, std::string* reason) {
    return CheckStartRecord(config, reason);
  }
};

using SystemBase = platform::lockstep::System<Game>;
using Systems = platform::lockstep::SystemList<Game>::Owned;
using PlayerDataSignal = platform::lockstep::PlayerDataSignal<Game>;
using Runner = platform::lockstep::Runner<Game>;
// This device alone.
using LocalRunner = platform::lockstep::LocalRunner<Game>;
// The local runner replaying every tick from the previous frame: a desync detector.
using SyncTestRunner = platform::lockstep::SyncTestRunner<Game>;
// The relay's confirmed ticks.
using NetworkRunner = platform::lockstep::NetworkRunner<Game>;

static_assert(std::is_same_v<platform::lockstep::EntityPrototype<Game>, EntityPrototype>);

}  // namespace sim
