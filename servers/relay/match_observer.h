#pragma once
// What the relay's lockstep session asks of the game whose match it carries:
// run the match on the confirmed ticks, so the server knows its checksums and
// its result. One observer per room; it runs on the room's thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/lockstep/commands.h"

namespace relay_server {

struct MatchResult {
  int winner = -1;  // player number of the winner; -1 when nobody won
  int points = 0;
  std::string summary;  // for the log
};

class MatchObserver {
 public:
  virtual ~MatchObserver() = default;
  // Starts the match from its start record; false (with the reason) when the
  // record does not read back.
  virtual bool start(std::span<const uint8_t> startRecord, int playerCount, std::string* reason) = 0;
  // Computes the next confirmed tick.
  virtual void advance(const platform::lockstep::TickInput& input) = 0;
  virtual int32_t tick() const = 0;
  virtual uint64_t checksum() const = 0;
  // The result once the match has ended; none while it runs.
  virtual std::optional<MatchResult> result() const = 0;
};

// Makes the observer of a room's match; none when the server carries no game.
using MatchObserverFactory = std::unique_ptr<MatchObserver> (*)();

}  // namespace relay_server
