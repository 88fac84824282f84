#pragma once
// The relay client: one connection to the relay server, serviced once per
// frame (service() sends, receives and calls the callbacks, on the calling
// thread). Connect with a ticket; the nickname in rooms is the ticket's
// display name.
//
//   relay::RelayClient client;
//   client.addCallbacks(&lobby);
//   client.connect("127.0.0.1", 7700, ticket);
//   client.service();                               // every frame
//   if (client.isConnectedAndReady()) client.createRoom("Anna", {.maxPlayers = 2, .visible = false});
//   client.setRoomProperties({{"newtimer", relay::PropertyValue(client.serverTimestamp() / 1000.0 + 7)}});
//   client.raiseEvent(110);                         // to every player of the room, reliably
//   client.disconnect();
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/relay/messages.h"
#include "platform/relay/relay_callbacks.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace platform::relay {

enum class ClientState {
  Disconnected,
  Connecting,         // the transport is being set up
  Authenticating,     // the ticket is being checked
  ConnectedToMaster,  // ready: rooms may be created or joined
  Joining,
  Joined,
  Leaving,
  Disconnecting,
};

struct RoomView {
  std::string name;
  RoomOptions options;  // max players, visible and open as they stand now
  Properties properties;
  std::vector<RoomPlayer> players;  // by actor number, ascending
  int32_t masterActor = 0;
  int32_t localActor = 0;
};

// The lockstep traffic of the room's match, as it arrives.
struct LockstepInbox {
  std::optional<SimStarted> started;
  std::deque<SimTicks> ticks;
};

class RelayClient {
 public:
  RelayClient();
  ~RelayClient();
  RelayClient(const RelayClient&) = delete;
  RelayClient& operator=(const RelayClient&) = delete;

  void addCallbacks(RelayCallbacks* callbacks);
  void removeCallbacks(RelayCallbacks* callbacks);

  // Starts connecting; false when already connected or the address is not one.
  bool connect(const std::string& host, uint16_t port, const std::string& ticket);
  // Sends, receives and dispatches the callbacks. Call once per frame.
  void service();
  // Leaves for good and closes the connection; onDisconnected follows.
  bool disconnect();
  // The fault switch: from now on nothing is sent or received, so the
  // connection times out on both sides as if the network had gone.
  void simulateDisconnect();
  // Silence after which a connection counts as gone (both sides use it).
  void setTimeoutMs(uint32_t ms) { timeoutMs_ = ms; }

  ClientState state() const { return state_; }
  bool isConnected() const { return state_ != ClientState::Disconnected && state_ != ClientState::Connecting; }
  bool isConnectedAndReady() const;
  bool inRoom() const { return state_ == ClientState::Joined; }
  const std::string& nickname() const { return nickname_; }
  const std::string& userId() const { return userId_; }

  // --- matchmaking (false when the client is not ready to send it)
  bool createRoom(const std::string& name, const RoomOptions& options);
  bool joinRoom(const std::string& name);
  // A random visible open room of that size (0: any) or, with createIfNone,
  // a new room with the options when there is none.
  bool joinRandomRoom(uint8_t expectedMaxPlayers, bool createIfNone = false, const RoomOptions& options = {});
  bool leaveRoom();

  // --- the room
  const RoomView* room() const { return inRoom() ? &room_ : nullptr; }
  const RoomPlayer* localPlayer() const;
  bool isMasterClient() const;
  bool setRoomProperties(const Properties& changes);
  bool setLocalPlayerProperties(const Properties& changes);
  // Any player's properties; the server refuses all but the local player's.
  bool setPlayerProperties(int32_t actor, const Properties& changes);
  bool setRoomVisible(bool visible) { return setRoomProperties({{kVisibleKey, PropertyValue(visible)}}); }
  bool setRoomOpen(bool open) { return setRoomProperties({{kOpenKey, PropertyValue(open)}}); }
  // A custom event, reliably, to every player (the sender included) or the given actors.
  bool raiseEvent(uint8_t code, const std::vector<uint8_t>& payload = {}, const std::vector<int32_t>& targets = {});

  // The server clock in milliseconds (0 before the first answer).
  uint32_t serverTimestamp() const;
  // Asks the server for its clock again.
  void refreshServerTime();
  // This client's own clock in milliseconds.
  uint32_t localTime() const;

  // --- the room's lockstep match
  bool sendLockstep(const std::vector<uint8_t>& message);
  LockstepInbox& lockstep() { return lockstep_; }

 private:
  template <class M>
  bool send(const M& message, uint8_t channel = kRoomChannel) {
    return sendBytes(encode(message), channel);
  }
  bool sendBytes(const std::vector<uint8_t>& bytes, uint8_t channel);
  void onPacket(std::span<const uint8_t> packet);
  void onDisconnect(DisconnectCause cause);
  RoomPlayer* findPlayer(int32_t actor);
  void sortPlayers();
  template <class F>
  void notify(F&& call);

  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  ClientState state_ = ClientState::Disconnected;
  std::string ticket_, nickname_, userId_;
  RoomView room_;
  LockstepInbox lockstep_;
  std::vector<RelayCallbacks*> callbacks_;
  bool leavingOnPurpose_ = false;
  bool silenced_ = false;
  uint32_t silencedAt_ = 0;
  uint32_t timeoutMs_ = 10000;
  int64_t serverOffset_ = 0;  // server clock minus local clock
  bool haveServerTime_ = false;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace platform::relay
