/*
 * Reads the type of a packet, decodes the packet into the matching message and calls the
 * RoomService::handle() overload for it. A type without a case, or a packet that does not decode,
 * gives false and leaves the rooms untouched.
 */
#include "servers/relay/room_dispatch.h"

namespace relay_server {

namespace relay = platform::relay;

bool dispatchToRooms(RoomService& rooms, ClientId client, std::span<const uint8_t> packet, uint32_t now) {
  auto type = relay::peekType(packet);
  if (!type) return false;
  // The empty message passed in selects both the decode() and the handle() overload by its type.
  auto pass = [&](auto message) {
    if (!relay::decode(packet, message)) return false;
    // The rooms may still refuse the message; the result is true all the same, because true only
    // means that it was well formed.
    rooms.handle(client, message, now);
    return true;
  };
  switch (*type) {
    case relay::MessageType::CreateRoom: return pass(relay::CreateRoom{});
    case relay::MessageType::JoinRoom: return pass(relay::JoinRoom{});
    case relay::MessageType::JoinRandom: return pass(relay::JoinRandom{});
    case relay::MessageType::LeaveRoom: return pass(relay::LeaveRoom{});
    case relay::MessageType::SetRoomProperties: return pass(relay::SetRoomProperties{});
    case relay::MessageType::SetPlayerProperties: return pass(relay::SetPlayerProperties{});
    case relay::MessageType::RaiseEvent: return pass(relay::RaiseEvent{});
    case relay::MessageType::SimStart: return pass(relay::SimStart{});
    case relay::MessageType::SimCommand: return pass(relay::SimCommand{});
    case relay::MessageType::SimPlayerData: return pass(relay::SimPlayerData{});
    case relay::MessageType::SimChecksum: return pass(relay::SimChecksum{});
    case relay::MessageType::SimResume: return pass(relay::SimResume{});
    default: return false;
  }
}

}  // namespace relay_server
