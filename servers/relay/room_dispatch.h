#pragma once
// Decodes one packet of an admitted client and hands it to the rooms: the
// path every room message takes, from the network and from the fuzzer alike.
#include <cstdint>
#include <span>

#include "servers/relay/room_service.h"

namespace relay_server {

// False when the packet is no room message that reads back (the caller
// counts it as malformed); true once the rooms have handled it.
bool dispatchToRooms(RoomService& rooms, ClientId client, std::span<const uint8_t> packet, uint32_t now);

}  // namespace relay_server
