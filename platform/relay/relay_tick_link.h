#pragma once
// The networked runner's link over a relay client in a room: start record,
// player record, commands and checksums go to the room's lockstep session;
// the chosen start and the confirmed ticks come back. It also measures, for
// the local player's commands, the time from sending to the confirmed tick.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/lockstep/tick_link.h"
#include "platform/relay/relay_client.h"

namespace platform::relay {

class RelayTickLink final : public lockstep::TickLink {
 public:
  explicit RelayTickLink(RelayClient& client) : client_(client) {}

  bool sendStartRecord(std::span<const uint8_t> record) override;
  bool sendPlayerData(std::span<const uint8_t> record) override;
  bool sendCommand(const lockstep::RawCommand& command) override;
  void sendChecksum(int32_t tick, uint64_t checksum) override;
  void requestTicksAfter(int32_t tick) override;
  std::optional<lockstep::ConfirmedStart> confirmedStart() override;
  bool nextTick(int32_t after, lockstep::TickInput& input) override;

  // Milliseconds from sending each of the local player's commands to
  // receiving its confirmed tick, in arrival order; taken by the caller.
  std::vector<uint32_t> takeLatencies() { return std::exchange(latencies_, {}); }

 private:
  void expand();

  RelayClient& client_;
  std::map<int32_t, lockstep::TickInput> ready_;  // arrived, not yet taken
  std::vector<uint32_t> latencies_;
};

}  // namespace platform::relay
