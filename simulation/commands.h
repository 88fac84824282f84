#pragma once
// Player commands: the only way a device acts on a running match. Each
// command is a type id (its index in the command table) and a data record in
// the bit stream; the engine frames it (type, tick, player) and hands it to
// the frame of the tick it is scheduled on.
//
// A sender keeps one command object per kind and refills it for each send;
// SendCommand writes the data into its byte form at once, so the object can
// be reused right away. Every command passes through that byte form, locally
// too: a step read back has `single` false, as it would online.
//
// Reading a command checks it is well formed; a malformed one (short dice or
// used-flag lists, points outside 0..25, colours other than 0 and 1) reads as
// none and is dropped by every peer alike.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sim_records.h"
#include "platform/lockstep/bit_stream.h"
#include "platform/lockstep/commands.h"
#include "simulation/game.h"
#include "simulation/types.h"

namespace sim {

// The command table's type ids.
enum class CommandType : int32_t { Play = 0, Move = 1, Commit = 2, Status = 3, Cube = 4 };

// Roll the dice of the current turn. A die of 0 is drawn by the simulation;
// `sample` is the sender's replay number, which the simulation ignores.
struct PlayCommandData {
  static constexpr CommandType Type = CommandType::Play;
  int32_t sample = 1;
  std::vector<int32_t> dice;

  void Serialize(platform::lockstep::BitStream& stream);
  // At least two dice, the first two 0..6.
  bool IsWellFormed(std::string* reason = nullptr) const;
  // Each die followed by one blank.
  std::string ToString() const;
  bool operator==(const PlayCommandData&) const = default;
};

// Checker steps of the current turn, single-die steps in playing order, and
// the used flags of the four dice after them. `Undo` marks a take-back.
struct MoveCommandData {
  static constexpr CommandType Type = CommandType::Move;
  bool Undo = false;
  std::optional<std::vector<uint8_t>> DiceUsed{std::vector<uint8_t>(4)};
  std::vector<Move> moves;

  void Serialize(platform::lockstep::BitStream& stream);
  // Four or more used flags of 0 or 1; every step of colour 0 or 1 between
  // points 0..25.
  bool IsWellFormed(std::string* reason = nullptr) const;
  // Per step: from, " to ", to, two blanks and "(White)" or "(Black)".
  std::string ToString() const;
  // Whether die `index` (0..3) is marked used.
  bool usesDie(int index) const {
    return DiceUsed && index < static_cast<int>(DiceUsed->size()) && (*DiceUsed)[index] == 1;
  }
  bool operator==(const MoveCommandData&) const = default;
};

// The end of the moves of the current turn; `NoMoves`: the mover had no step.
struct CommitCommandData {
  static constexpr CommandType Type = CommandType::Commit;
  bool NoMoves = false;

  void Serialize(platform::lockstep::BitStream& stream) { stream.serialize(NoMoves); }
  bool operator==(const CommitCommandData&) const = default;
};

// A device's working flag for one of its seats.
struct StatusCommandData {
  static constexpr CommandType Type = CommandType::Status;
  EntityRef entityRef;
  bool working = false;

  void Serialize(platform::lockstep::BitStream& stream) { stream.serialize(entityRef, working); }
  // "Entity: ", the entity, " : " and the flag.
  std::string ToString() const;
  bool operator==(const StatusCommandData&) const = default;
};

// A doubling offer (`Request`) or the answer to one (`Decision`: take).
struct CubeCommandData {
  static constexpr CommandType Type = CommandType::Cube;
  int32_t SenderColor = 0;
  bool Request = false;
  bool Decision = false;

  void Serialize(platform::lockstep::BitStream& stream) { stream.serialize(SenderColor, Request, Decision); }
  // A sender colour of 0 or 1.
  bool IsWellFormed(std::string* reason = nullptr) const;
  bool operator==(const CubeCommandData&) const = default;
};

// The command objects senders keep and refill.
struct PlayCommand {
  static constexpr CommandType Type = PlayCommandData::Type;
  PlayCommandData Data;
};
struct MoveCommand {
  static constexpr CommandType Type = MoveCommandData::Type;
  MoveCommandData Data;
};
struct CommitCommand {
  static constexpr CommandType Type = CommitCommandData::Type;
  CommitCommandData Data;
};
struct StatusCommand {
  static constexpr CommandType Type = StatusCommandData::Type;
  StatusCommandData Data;
  // Sets the working flag of the seat the command names (the caller has
  // checked that the seat belongs to the sender).
  void Execute(Frame& frame) const;
};
struct CubeCommand {
  static constexpr CommandType Type = CubeCommandData::Type;
  CubeCommandData Data;
};

// The command table: every peer builds the same one, a command's type id
// being its index.
class CommandSetup {
 public:
  struct Entry {
    CommandType type;
    const char* name;
    // Whether the bytes are a well-formed command of this kind.
    bool (*readable)(const platform::lockstep::RawCommand& command, std::string* reason);
  };
  static const std::array<Entry, 5>& CreateCommands();
};

// The command's data when the raw command is of that kind and well formed;
// none otherwise, with the reason for the log in *reason.
template <class Data>
std::optional<Data> ReadCommand(const platform::lockstep::RawCommand& command, std::string* reason = nullptr) {
  if (command.type != static_cast<int32_t>(Data::Type)) {
    if (reason) *reason = "a command of another type";
    return std::nullopt;
  }
  std::optional<Data> data = platform::lockstep::decodeCommand<Data>(command, reason);
  if constexpr (requires(const Data& d) { d.IsWellFormed(static_cast<std::string*>(nullptr)); }) {
    if (data && !data->IsWellFormed(reason)) return std::nullopt;
  }
  return data;
}

// The command in its byte form, as the engine carries it.
template <class C>
std::optional<platform::lockstep::RawCommand> EncodeCommand(const C& command, std::string* error = nullptr) {
  return platform::lockstep::encodeCommand(static_cast<int32_t>(C::Type), command.Data, error);
}

// Sends the command of a player local to this runner: its data is taken now
// and it is scheduled on the next tick free of that player's commands. False
// for a player who is not local or when no match runs.
template <class C>
bool SendCommand(Runner& runner, PlayerRef player, const C& command) {
  if (!runner.isRunning() || player.isNone() || !runner.isLocalPlayer(player.number())) return false;
  auto raw = EncodeCommand(command);
  return raw && runner.sendCommand(player.number(), std::move(*raw));
}

}  // namespace sim
