#pragma once
// Player commands as the engine carries them: a type id and the bytes of the
// command's data in the bit stream. A command is turned into bytes when it is
// sent (so the sender may reuse its command object at once) and read back by
// the systems of the tick it is scheduled on.
//
// The scheduler is the input authority's rule, the same for the local runner
// and the relay: at most one command per player per tick, the rest queued in
// order for later ticks, none dropped; start records likewise.
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/lockstep/bit_stream.h"

namespace platform::lockstep {

struct RawCommand {
  int32_t type = -1;
  std::vector<uint8_t> data;

  friend bool operator==(const RawCommand&, const RawCommand&) = default;
};

// Largest data of one command.
inline constexpr size_t kCommandCapacityBytes = 2048;

// A command's data record R (with `void Serialize(BitStream&)`) as sent.
template <class R>
std::optional<RawCommand> encodeCommand(int32_t type, const R& data, std::string* error = nullptr) {
  auto bytes = writeByteForm(data, kCommandCapacityBytes, error);
  if (!bytes) return std::nullopt;
  return RawCommand{type, std::move(*bytes)};
}

// Reads a command's data back; none (and the reason) when the bytes do not
// hold a well-formed record. The caller checks the type id first.
template <class R>
std::optional<R> decodeCommand(const RawCommand& command, std::string* error = nullptr) {
  return readByteForm<R>(command.data, kCommandCapacityBytes, error);
}

// What one player contributes to one tick.
struct PlayerInput {
  bool present = true;
  bool hasCommand = false;
  RawCommand command;
  // The player's start record as bytes, in the tick it arrives.
  bool hasPlayerData = false;
  std::vector<uint8_t> playerData;
};

// Everything a tick is computed from besides the previous frame.
struct TickInput {
  int32_t tick = 0;
  std::vector<PlayerInput> players;
};

// Assigns what the players send to ticks: at most one command and one start
// record per player per tick, the rest queued in order for later ticks.
class InputScheduler {
 public:
  explicit InputScheduler(int playerCount = 0) { reset(playerCount); }

  void reset(int playerCount);
  int playerCount() const { return static_cast<int>(players_.size()); }

  // False for a player number out of range.
  bool enqueueCommand(int player, RawCommand command);
  bool enqueuePlayerData(int player, std::vector<uint8_t> record);
  // Moves the next command and start record of every player, if any, into the
  // tick's input.
  void assign(TickInput& input);
  size_t pendingCommands(int player) const;

 private:
  struct Queues {
    std::deque<RawCommand> commands;
    std::deque<std::vector<uint8_t>> playerData;
  };
  bool valid(int player) const { return player >= 0 && player < playerCount(); }

  std::vector<Queues> players_;
};

}  // namespace platform::lockstep
