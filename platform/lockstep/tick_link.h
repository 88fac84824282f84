#pragma once
// The networked runner's line to the input authority (the relay's lockstep
// session of the room): what this peer sends, and the start record and
// confirmed ticks that come back, in order.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/lockstep/commands.h"

namespace platform::lockstep {

// The start record the authority chose (the first it received) and this
// peer's player number in the match.
struct ConfirmedStart {
  std::vector<uint8_t> record;
  int playerCount = 2;
  int localPlayer = 0;
};

class TickLink {
 public:
  virtual ~TickLink() = default;
  // This peer's start record; the authority keeps the first of all peers'.
  virtual bool sendStartRecord(std::span<const uint8_t> record) = 0;
  // The local player's start record and commands.
  virtual bool sendPlayerData(std::span<const uint8_t> record) = 0;
  virtual bool sendCommand(const RawCommand& command) = 0;
  // This peer's checksum of a verified tick, for the authority to compare.
  virtual void sendChecksum(int32_t tick, uint64_t checksum) = 0;
  // Asks for every confirmed tick after `tick` again (after a reconnect).
  virtual void requestTicksAfter(int32_t tick) = 0;
  // The chosen start, once it has arrived.
  virtual std::optional<ConfirmedStart> confirmedStart() = 0;
  // Takes confirmed tick after + 1 once it has arrived (ticks may arrive out
  // of order after a reconnect); ticks up to `after` are dropped. False when
  // that tick has not arrived yet.
  virtual bool nextTick(int32_t after, TickInput& input) = 0;
};

}  // namespace platform::lockstep
