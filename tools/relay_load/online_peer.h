#pragma once
// One headless player of an online match: a relay client in a room, the
// networked runner of the match, and the table driver, which plays the local
// seat the way the game table does with moves from the engine's computer
// player, sent as commands. Stepped by its owner (a test or the load tool).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lockstep/network_runner.h"
#include "platform/relay/relay_client.h"
#include "platform/relay/relay_tick_link.h"
#include "simulation/game.h"
#include "simulation/runtime_config.h"
#include "simulation/runtime_player.h"

namespace simtest {
class TableDriver;
}

namespace relay_load {

using NetworkRunner = sim::NetworkRunner;

// The start record of an online game between two humans, from the peer's own seed.
sim::RuntimeConfig onlineStartRecord(int32_t seed, bool expertMode = false);

class OnlinePeer {
 public:
  // Name the room to create or join; an empty name joins a random room or creates one.
  struct Plan {
    std::string room;
    bool create = false;
    int32_t playerTtlMs = 0;
    uint32_t timeoutMs = 10000;
    uint32_t driverSeed = 1;
    bool expertMode = false;  // the match plays on from game to game
    // Changes to the records this peer sends (a modified client), none by default.
    std::function<void(sim::RuntimeConfig&)> editStart;
    std::function<void(sim::RuntimePlayer&)> editPlayer;
  };

  explicit OnlinePeer(Plan plan);
  ~OnlinePeer();

  // Connects under the ticket; the relay lets each ticket in once, so a
  // reconnect shows a fresh one.
  bool connect(const std::string& host, uint16_t port, const std::string& ticket);
  // Services the connection, joins and starts as planned, computes the
  // confirmed ticks and lets the driver act. Call in a loop.
  void step();

  platform::relay::RelayClient& client() { return client_; }
  NetworkRunner& runner() { return runner_; }
  platform::relay::RelayTickLink& link() { return link_; }
  const sim::Frame* frame() const { return runner_.verifiedFrame(); }
  bool gameOver() const { return frame() && frame()->global().GameOver; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  int32_t tick() const { return frame() ? frame()->tick() : 0; }
  // The turn and the seats as they stand, for a report on a match that stalls.
  std::string describe() const;

  // Every confirmed tick's input, in the order computed, when recording.
  bool recordInputs = false;
  std::vector<platform::lockstep::TickInput> inputs;

  // Games ended (expert mode plays several).
  int gamesEnded = 0;
  // The tick and checksum of the frame in which the (first) game ended.
  std::optional<std::pair<int32_t, uint64_t>> endFrame;
  // The server time at which the match was started and ended (milliseconds of this client's clock).
  uint32_t startedAt = 0, endedAt = 0;

  // Goes on from a snapshot (the reconnect path) once back in the room.
  void resumeFrom(std::vector<uint8_t> snapshot);
  // The local player stops acting on its turns (it still shows every step),
  // so that its turn clock runs out.
  void stallOwnTurns() { stall_ = true; }

 private:
  class RecordingLink;
  void beginMatch();
  void afterTicks();

  platform::relay::RelayClient client_;
  platform::relay::RelayTickLink link_{client_};
  std::unique_ptr<RecordingLink> recording_;
  NetworkRunner runner_;
  Plan plan_;
  std::unique_ptr<simtest::TableDriver> driver_;
  platform::lockstep::Subscription workingDone_, ended_;
  bool requested_ = false;
  bool started_ = false;
  bool stall_ = false;
  std::optional<std::vector<uint8_t>> resume_;
  std::string failure_;
};

}  // namespace relay_load
