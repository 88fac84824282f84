#pragma once
// What a relay client tells the parties registered with it: the connection,
// matchmaking and in-room callbacks. Each arrives on the thread that calls
// RelayClient::service(), from inside that call. Override what you need.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/relay/messages.h"
#include "platform/relay/properties.h"

namespace platform::relay {

struct RoomPlayer {
  int32_t actor = 0;
  std::string nickname;
  std::string userId;
  bool inactive = false;  // dropped, and may come back until its time to live ends
  bool isLocal = false;
  Properties properties;
};

class RelayCallbacks {
 public:
  virtual ~RelayCallbacks() = default;
  // --- connection
  // The ticket was accepted: the client may create and join rooms.
  virtual void onConnected() {}
  virtual void onDisconnected(DisconnectCause cause) { (void)cause; }
  // --- matchmaking
  virtual void onCreatedRoom() {}
  virtual void onJoinedRoom() {}
  virtual void onCreateRoomFailed(int32_t code, const std::string& message) { (void)code, (void)message; }
  virtual void onJoinRoomFailed(int32_t code, const std::string& message) { (void)code, (void)message; }
  virtual void onJoinRandomFailed(int32_t code, const std::string& message) { (void)code, (void)message; }
  virtual void onLeftRoom() {}
  // --- in the room
  virtual void onPlayerEnteredRoom(const RoomPlayer& player) { (void)player; }
  // `inactive`: the player dropped and keeps the place for the time to live.
  virtual void onPlayerLeftRoom(const RoomPlayer& player, bool inactive) { (void)player, (void)inactive; }
  virtual void onRoomPropertiesChanged(const Properties& changes) { (void)changes; }
  virtual void onPlayerPropertiesChanged(const RoomPlayer& player, const Properties& changes) {
    (void)player, (void)changes;
  }
  virtual void onMasterClientSwitched(const RoomPlayer& newMaster) { (void)newMaster; }
  virtual void onEvent(uint8_t code, const std::vector<uint8_t>& payload, int32_t sender) {
    (void)code, (void)payload, (void)sender;
  }
};

}  // namespace platform::relay
