// Feeds arbitrary bytes to the relay's rooms as three admitted clients would
// send them: each packet takes the server's own path (dispatchToRooms) into
// one RoomService that runs its matches with the backgammon match observer,
// and the service's clock moves on between packets. A crash, a sanitizer
// report or a leak is a finding.
//
// Input: records of a head byte (client, clock step, reconnect), a two-byte
// little-endian length and that many packet bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "servers/relay/backgammon_match.h"
#include "servers/relay/room_dispatch.h"
#include "servers/relay/room_service.h"
#include "tools/fuzz/quiet_log.h"

namespace {

struct Discard : relay_server::Outbox {
  void send(relay_server::ClientId, uint8_t, const std::vector<uint8_t>&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  relay_server::RoomServiceSettings settings;
  settings.makeObserver = &relay_server::makeBackgammonMatch;
  Discard outbox;
  relay_server::RoomService rooms(settings, outbox, 7);
  auto admit = [&](relay_server::ClientId id) {
    rooms.addClient(id, "account-" + std::to_string(id), "Player " + std::to_string(id));
  };
  for (relay_server::ClientId id = 1; id <= 3; ++id) admit(id);
  uint32_t now = 1;
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t head = data[at];
    const size_t length = std::min<size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
    at += 3;
    const relay_server::ClientId client = 1 + head % 3;
    now += static_cast<uint32_t>((head >> 2) & 0x1F) * 37;  // up to about 1.1 s
    if ((head & 0x80) && length == 0) {                     // the client's connection drops and it comes back
      rooms.dropClient(client, now);
      admit(client);
    } else {
      relay_server::dispatchToRooms(rooms, client, std::span<const uint8_t>(data + at, length), now);
    }
    rooms.update(now);
    at += length;
  }
  return 0;
}
