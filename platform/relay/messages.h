#pragma once
// The relay's messages, one per ENet packet: a type byte, then the message's
// fields through the codec. Clients send the 1..63 kinds, the server the
// 64..127 kinds. Lockstep messages carry a room's match: start record,
// commands, player start records, checksums and the confirmed ticks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/relay/properties.h"
#include "platform/relay/wire.h"

namespace platform::relay {

inline constexpr uint16_t kProtocolVersion = 1;
// Largest packet a client may send, and largest the server sends.
inline constexpr size_t kMaxClientMessageBytes = 4096;
inline constexpr size_t kMaxServerMessageBytes = 64 * 1024;
// ENet channels: room traffic, lockstep traffic.
inline constexpr uint8_t kRoomChannel = 0;
inline constexpr uint8_t kLockstepChannel = 1;
inline constexpr size_t kChannelCount = 2;

// Error codes of failed room operations, as the game handles them.
namespace ErrorCode {
inline constexpr int32_t GameFull = 32765;
inline constexpr int32_t GameIdAlreadyExists = 32766;
inline constexpr int32_t GameClosed = 32764;
inline constexpr int32_t GameDoesNotExist = 32758;
inline constexpr int32_t NoRandomMatchFound = 32760;
inline constexpr int32_t InvalidOperation = -2;
}  // namespace ErrorCode

// Why the server ends a connection (ENet's disconnect data).
enum class DisconnectCause : uint32_t {
  None = 0,
  ClientLogic = 1,  // the client asked
  BadTicket = 2,    // the hello's ticket did not check
  BadMessages = 3,  // too many malformed messages
  RateLimit = 4,    // too many messages or bytes
  ServerShutdown = 5,
  Timeout = 6,  // no answer from the other side
  ProtocolMismatch = 7,
  ConnectFailed = 8,        // the server could not be reached
  Replaced = 9,             // the same account connected again
  TooManyConnections = 10,  // from the same address
};
const char* describe(DisconnectCause cause);

enum class MessageType : uint8_t {
  // client to server
  Hello = 1,
  CreateRoom = 2,
  JoinRoom = 3,
  JoinRandom = 4,
  LeaveRoom = 5,
  SetRoomProperties = 6,
  SetPlayerProperties = 7,
  RaiseEvent = 8,
  TimeRequest = 9,
  SimStart = 20,
  SimCommand = 21,
  SimPlayerData = 22,
  SimChecksum = 23,
  SimResume = 24,
  // server to client
  Welcome = 64,
  Joined = 65,
  OperationFailed = 66,
  PlayerEntered = 67,
  PlayerLeft = 68,
  RoomPropertiesChanged = 69,
  PlayerPropertiesChanged = 70,
  MasterSwitched = 71,
  Event = 72,
  LeftRoom = 73,
  Time = 74,
  SimStarted = 80,
  SimTicks = 81,
};

enum class Operation : uint8_t { Create = 1, Join = 2, JoinRandom = 3 };

struct RoomOptions {
  uint8_t maxPlayers = 2;
  bool visible = true;
  bool open = true;
  std::vector<std::string> plugins;
  int32_t playerTtlMs = 0;     // how long a player who dropped stays as an inactive player
  int32_t emptyRoomTtlMs = 0;  // how long a room without active players is kept
  void io(Codec& c) { c.io(maxPlayers, visible, open, plugins, playerTtlMs, emptyRoomTtlMs); }
};

struct PlayerInfo {
  int32_t actor = 0;
  std::string nickname;
  std::string userId;
  bool inactive = false;
  Properties properties;
  void io(Codec& c) { c.io(actor, nickname, userId, inactive, properties); }
};

// --- client to server
struct Hello {
  static constexpr MessageType kType = MessageType::Hello;
  uint16_t version = kProtocolVersion;
  std::string ticket;
  void io(Codec& c) { c.io(version, ticket); }
};
struct CreateRoom {
  static constexpr MessageType kType = MessageType::CreateRoom;
  std::string name;  // empty: the server names it
  RoomOptions options;
  void io(Codec& c) { c.io(name, options); }
};
struct JoinRoom {
  static constexpr MessageType kType = MessageType::JoinRoom;
  std::string name;
  void io(Codec& c) { c.io(name); }
};
struct JoinRandom {
  static constexpr MessageType kType = MessageType::JoinRandom;
  uint8_t expectedMaxPlayers = 0;  // 0: any
  bool createIfNone = false;
  RoomOptions options;  // of the room created when none is found
  void io(Codec& c) { c.io(expectedMaxPlayers, createIfNone, options); }
};
struct LeaveRoom {
  static constexpr MessageType kType = MessageType::LeaveRoom;
  void io(Codec&) {}
};
struct SetRoomProperties {
  static constexpr MessageType kType = MessageType::SetRoomProperties;
  Properties changes;
  void io(Codec& c) { c.io(changes); }
};
struct SetPlayerProperties {
  static constexpr MessageType kType = MessageType::SetPlayerProperties;
  int32_t actor = 0;
  Properties changes;
  void io(Codec& c) { c.io(actor, changes); }
};
struct RaiseEvent {
  static constexpr MessageType kType = MessageType::RaiseEvent;
  uint8_t code = 0;
  std::vector<int32_t> targets;  // empty: every player of the room, the sender included
  std::vector<uint8_t> payload;
  void io(Codec& c) { c.io(code, targets, payload); }
};
struct TimeRequest {
  static constexpr MessageType kType = MessageType::TimeRequest;
  uint32_t clientTime = 0;
  void io(Codec& c) { c.io(clientTime); }
};
struct SimStart {
  static constexpr MessageType kType = MessageType::SimStart;
  std::vector<uint8_t> startRecord;
  void io(Codec& c) { c.io(startRecord); }
};
struct SimCommand {
  static constexpr MessageType kType = MessageType::SimCommand;
  int32_t type = 0;
  std::vector<uint8_t> data;
  uint32_t sentAt = 0;  // the sender's clock, echoed with the confirmed tick
  void io(Codec& c) { c.io(type, data, sentAt); }
};
struct SimPlayerData {
  static constexpr MessageType kType = MessageType::SimPlayerData;
  std::vector<uint8_t> record;
  void io(Codec& c) { c.io(record); }
};
struct SimChecksum {
  static constexpr MessageType kType = MessageType::SimChecksum;
  int32_t tick = 0;
  uint64_t checksum = 0;
  void io(Codec& c) { c.io(tick, checksum); }
};
struct SimResume {
  static constexpr MessageType kType = MessageType::SimResume;
  int32_t afterTick = 0;  // the ticks after this one are sent again
  void io(Codec& c) { c.io(afterTick); }
};

// --- server to client
struct Welcome {
  static constexpr MessageType kType = MessageType::Welcome;
  std::string userId;
  std::string nickname;
  uint32_t serverTime = 0;
  void io(Codec& c) { c.io(userId, nickname, serverTime); }
};
struct Joined {
  static constexpr MessageType kType = MessageType::Joined;
  std::string name;
  bool created = false;
  int32_t localActor = 0;
  int32_t masterActor = 0;
  RoomOptions options;
  Properties properties;
  std::vector<PlayerInfo> players;
  void io(Codec& c) { c.io(name, created, localActor, masterActor, options, properties, players); }
};
struct OperationFailed {
  static constexpr MessageType kType = MessageType::OperationFailed;
  Operation operation = Operation::Create;
  int32_t code = 0;
  std::string message;
  void io(Codec& c) {
    uint8_t op = static_cast<uint8_t>(operation);
    c.io(op, code, message);
    if (!c.writing()) operation = static_cast<Operation>(op);
  }
};
struct PlayerEntered {
  static constexpr MessageType kType = MessageType::PlayerEntered;
  PlayerInfo player;
  void io(Codec& c) { c.io(player); }
};
struct PlayerLeft {
  static constexpr MessageType kType = MessageType::PlayerLeft;
  int32_t actor = 0;
  bool inactive = false;  // stays in the room as an inactive player until its time to live ends
  void io(Codec& c) { c.io(actor, inactive); }
};
struct RoomPropertiesChanged {
  static constexpr MessageType kType = MessageType::RoomPropertiesChanged;
  Properties changes;
  void io(Codec& c) { c.io(changes); }
};
struct PlayerPropertiesChanged {
  static constexpr MessageType kType = MessageType::PlayerPropertiesChanged;
  int32_t actor = 0;
  Properties changes;
  void io(Codec& c) { c.io(actor, changes); }
};
struct MasterSwitched {
  static constexpr MessageType kType = MessageType::MasterSwitched;
  int32_t actor = 0;
  void io(Codec& c) { c.io(actor); }
};
struct Event {
  static constexpr MessageType kType = MessageType::Event;
  uint8_t code = 0;
  int32_t sender = 0;
  std::vector<uint8_t> payload;
  void io(Codec& c) { c.io(code, sender, payload); }
};
struct LeftRoom {
  static constexpr MessageType kType = MessageType::LeftRoom;
  void io(Codec&) {}
};
struct Time {
  static constexpr MessageType kType = MessageType::Time;
  uint32_t clientTime = 0;
  uint32_t serverTime = 0;
  void io(Codec& c) { c.io(clientTime, serverTime); }
};
struct SimStarted {
  static constexpr MessageType kType = MessageType::SimStarted;
  std::vector<uint8_t> startRecord;
  uint8_t playerCount = 2;
  uint8_t localPlayer = 0;  // the receiver's player number
  void io(Codec& c) { c.io(startRecord, playerCount, localPlayer); }
};
// One player's input in a confirmed tick.
struct TickEntry {
  uint16_t offset = 0;  // tick = firstTick + offset
  uint8_t player = 0;
  bool isPlayerData = false;  // else a command
  int32_t type = 0;
  std::vector<uint8_t> data;
  uint32_t sentAt = 0;  // commands: the sender's clock when it sent it
  void io(Codec& c) { c.io(offset, player, isPlayerData, type, data, sentAt); }
};
// Confirmed ticks firstTick .. firstTick + count - 1, all with the same
// players present; ticks without entries carry no input.
struct SimTicks {
  static constexpr MessageType kType = MessageType::SimTicks;
  int32_t firstTick = 1;
  uint16_t count = 0;
  uint8_t presentMask = 0;  // bit p: player p is present
  std::vector<TickEntry> entries;
  void io(Codec& c) { c.io(firstTick, count, presentMask, entries); }
};

template <class M>
std::vector<uint8_t> encode(const M& message) {
  Codec codec = Codec::writer();
  uint8_t type = static_cast<uint8_t>(M::kType);
  M copy = message;
  codec.io(type);
  copy.io(codec);
  return codec.ok() ? std::move(codec.bytes()) : std::vector<uint8_t>{};
}

// The type byte of a packet; none for an empty one.
std::optional<MessageType> peekType(std::span<const uint8_t> packet);

// Reads a whole packet (type byte included) as M; false for a wrong type, a
// short or overlong packet, or a field that does not read back.
template <class M>
bool decode(std::span<const uint8_t> packet, M& message) {
  if (packet.empty() || packet.size() > kMaxServerMessageBytes || packet[0] != static_cast<uint8_t>(M::kType))
    return false;
  Codec codec = Codec::reader(packet.subspan(1));
  message = M{};
  message.io(codec);
  return codec.ok() && codec.atEnd();
}

}  // namespace platform::relay
