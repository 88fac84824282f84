/*
 * Drives one ENet connection to the relay server and turns its packets into a local view of the
 * session. service() pumps the transport and hands each packet to onPacket, which decodes it,
 * updates state_, room_ or lockstep_ and then, for most kinds, tells the registered parties
 * through notify. Requests go the other way through send and sendBytes; those that enter or leave
 * a room also move state_ to a waiting state that the server's answer ends. Property changes are
 * not applied locally but wait for the server's message. Lockstep messages are queued for a reader
 * to poll.
 */
#include "platform/relay/relay_client.h"

#include <enet/enet.h>

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/log.h"

namespace platform::relay {
namespace {

// The static is set by the first call and kept for the process, so a failed initialisation is
// remembered and not tried again.
bool enetReady() {
  static const bool ready = enet_initialize() == 0;
  return ready;
}

}  // namespace

RelayClient::RelayClient() = default;

// Sends the disconnect notice at once without waiting for an answer, and calls no callbacks. The
// peer goes first because its memory belongs to the host.
RelayClient::~RelayClient() {
  if (peer_) enet_peer_disconnect_now(peer_, static_cast<uint32_t>(DisconnectCause::ClientLogic));
  if (host_) enet_host_destroy(host_);
}

// Null and repeated pointers are ignored, so a party hears each call once. The list does not own
// them: a party must be removed before it is destroyed.
void RelayClient::addCallbacks(RelayCallbacks* callbacks) {
  if (callbacks && std::find(callbacks_.begin(), callbacks_.end(), callbacks) == callbacks_.end())
    callbacks_.push_back(callbacks);
}

void RelayClient::removeCallbacks(RelayCallbacks* callbacks) {
  callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), callbacks), callbacks_.end());
}

template <class F>
void RelayClient::notify(F&& call) {
  // A callback may add or remove parties: call those registered now that still are.
  const auto targets = callbacks_;
  for (RelayCallbacks* target : targets)
    if (std::find(callbacks_.begin(), callbacks_.end(), target) != callbacks_.end()) call(*target);
}

// Counts from this object's construction and wraps after about 49.7 days. Unsigned differences
// between two readings stay right across the wrap.
uint32_t RelayClient::localTime() const {
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count());
}

// The sum is made in 64 bits because the offset may be negative: local 5000 with offset -2000
// gives 3000.
uint32_t RelayClient::serverTimestamp() const {
  if (!haveServerTime_) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(localTime()) + serverOffset_);
}

// True means only that the attempt has begun; the outcome arrives through service(). The state
// must be Disconnected, so a connection that is still closing refuses a new attempt too.
bool RelayClient::connect(const std::string& host, uint16_t port, const std::string& ticket) {
  if (state_ != ClientState::Disconnected || !enetReady()) return false;
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, host.c_str()) != 0) return false;
  address.port = port;
  // The host is made on the first attempt and reused by later ones. It has a single peer slot and
  // no bandwidth limits.
  if (!host_) {
    host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    if (!host_) return false;
    host_->maximumPacketSize = kMaxServerMessageBytes;
  }
  peer_ = enet_host_connect(host_, &address, kChannelCount, 0);
  if (!peer_) return false;
  // Zero keeps ENet's default retry limit; the equal minimum and maximum make timeoutMs_ the
  // deciding time. ENet gets the value here, so a later setTimeoutMs reaches it with the next
  // connect.
  enet_peer_timeout(peer_, 0, timeoutMs_, timeoutMs_);
  ticket_ = ticket;
  state_ = ClientState::Connecting;
  silenced_ = false;
  leavingOnPurpose_ = false;
  haveServerTime_ = false;
  // Ticks received before a disconnect stay readable until this point, since onDisconnect leaves
  // lockstep_ alone.
  lockstep_ = {};
  return true;
}

// On an established connection the peer stays until ENet reports the disconnect, so service() must
// go on being called for onDisconnected to come.
bool RelayClient::disconnect() {
  if (!peer_ || state_ == ClientState::Disconnected) return false;
  leavingOnPurpose_ = true;
  state_ = ClientState::Disconnecting;
  enet_peer_disconnect(peer_, static_cast<uint32_t>(DisconnectCause::ClientLogic));
  return true;
}

// The peer is kept but no longer serviced, so not even acknowledgements leave. The time noted here
// starts the countdown in service().
void RelayClient::simulateDisconnect() {
  if (!peer_ || silenced_) return;
  log::write(log::Level::Info, "Relay connection silenced");
  silenced_ = true;
  silencedAt_ = localTime();
}

// Joining and Leaving do not count as ready: a request is still waiting for its answer.
bool RelayClient::isConnectedAndReady() const {
  return !silenced_ && (state_ == ClientState::ConnectedToMaster || state_ == ClientState::Joined);
}

void RelayClient::service() {
  if (!host_) return;
  // ENet does not run while silenced, so its own timeout cannot fire and the time is kept here.
  // Silenced at 2000 with a timeout of 10000, the connection ends on the first call at 12000 or
  // later. enet_peer_reset tells the server nothing and raises no event, hence the direct call to
  // onDisconnect.
  if (silenced_) {
    if (peer_ && localTime() - silencedAt_ >= timeoutMs_) {
      enet_peer_reset(peer_);
      onDisconnect(DisconnectCause::Timeout);
    }
    return;
  }
  ENetEvent event;
  // Bounded: what has arrived by now, at most a few thousand packets per frame.
  for (int handled = 0; handled < 4096 && host_ && enet_host_service(host_, &event, 0) > 0; ++handled) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        // The state has to change before the send: sendBytes refuses everything while Connecting.
        state_ = ClientState::Authenticating;
        send(Hello{kProtocolVersion, ticket_});
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        // The span points into the packet's own memory, so the packet is destroyed only after
        // onPacket has returned.
        onPacket({event.packet->data, event.packet->dataLength});
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT: {
        DisconnectCause cause = static_cast<DisconnectCause>(event.data);
        // The order decides. An attempt that never got through is ConnectFailed whatever the event
        // carries, then comes a leave this client asked for. ENet reports a lost connection with
        // data 0, read as Timeout; any other value is taken as the cause sent by the server.
        if (state_ == ClientState::Connecting) cause = DisconnectCause::ConnectFailed;
        else if (leavingOnPurpose_) cause = DisconnectCause::ClientLogic;
        else if (event.data == 0) cause = DisconnectCause::Timeout;
        onDisconnect(cause);
        break;
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
  // Sends what the callbacks queued during the loop now instead of a frame later.
  if (host_) enet_host_flush(host_);
}

// Everything is reset before the callbacks run, so one of them may call connect() straight away.
// ENet has already released the peer by then, so the pointer is just dropped.
void RelayClient::onDisconnect(DisconnectCause cause) {
  peer_ = nullptr;
  state_ = ClientState::Disconnected;
  room_ = {};
  silenced_ = false;
  log::write(log::Level::Info, concat("Relay disconnected: ", describe(cause)));
  notify([&](RelayCallbacks& c) { c.onDisconnected(cause); });
}

// True means queued with ENet, not delivered. Empty and oversized messages are refused before a
// packet is made.
bool RelayClient::sendBytes(const std::vector<uint8_t>& bytes, uint8_t channel) {
  if (!peer_ || silenced_ || bytes.empty() || bytes.size() > kMaxClientMessageBytes) return false;
  if (state_ == ClientState::Connecting || state_ == ClientState::Disconnected) return false;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  // On success ENet owns the packet and frees it; on failure it still belongs to this function.
  if (enet_peer_send(peer_, channel, packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

// The state moves only if the request was queued. Joining then blocks further matchmaking requests
// until Joined or OperationFailed arrives.
bool RelayClient::createRoom(const std::string& name, const RoomOptions& options) {
  if (state_ != ClientState::ConnectedToMaster || !send(CreateRoom{name, options})) return false;
  state_ = ClientState::Joining;
  return true;
}

bool RelayClient::joinRoom(const std::string& name) {
  if (state_ != ClientState::ConnectedToMaster || !send(JoinRoom{name})) return false;
  state_ = ClientState::Joining;
  return true;
}

bool RelayClient::joinRandomRoom(uint8_t expectedMaxPlayers, bool createIfNone, const RoomOptions& options) {
  if (state_ != ClientState::ConnectedToMaster || !send(JoinRandom{expectedMaxPlayers, createIfNone, options}))
    return false;
  state_ = ClientState::Joining;
  return true;
}

// inRoom() turns false at once, not with the server's answer, so room() gives null and room
// messages that arrive in between are not applied.
bool RelayClient::leaveRoom() {
  if (state_ != ClientState::Joined || !send(LeaveRoom{})) return false;
  state_ = ClientState::Leaving;
  return true;
}

// Points into room_.players; do not keep it across service(), which may add, remove or reorder
// players.
const RoomPlayer* RelayClient::localPlayer() const {
  if (!inRoom()) return nullptr;
  for (const auto& player : room_.players)
    if (player.isLocal) return &player;
  return nullptr;
}

// The inRoom() test matters: in a cleared room both actor numbers are 0 and would compare equal.
bool RelayClient::isMasterClient() const { return inRoom() && room_.masterActor == room_.localActor; }

bool RelayClient::setRoomProperties(const Properties& changes) { return inRoom() && send(SetRoomProperties{changes}); }

bool RelayClient::setLocalPlayerProperties(const Properties& changes) {
  return inRoom() && setPlayerProperties(room_.localActor, changes);
}

bool RelayClient::setPlayerProperties(int32_t actor, const Properties& changes) {
  return inRoom() && send(SetPlayerProperties{actor, changes});
}

bool RelayClient::raiseEvent(uint8_t code, const std::vector<uint8_t>& payload, const std::vector<int32_t>& targets) {
  return inRoom() && send(RaiseEvent{code, targets, payload});
}

// The request carries the local time and the answer brings it back as clientTime, so nothing has
// to be remembered here.
void RelayClient::refreshServerTime() { send(TimeRequest{localTime()}); }

bool RelayClient::sendLockstep(const std::vector<uint8_t>& message) {
  if (!inRoom() || !sendBytes(message, kLockstepChannel)) return false;
  enet_host_flush(host_);  // a command goes out now, not with the next frame's service
  return true;
}

RoomPlayer* RelayClient::findPlayer(int32_t actor) {
  for (auto& player : room_.players)
    if (player.actor == actor) return &player;
  return nullptr;
}

// Keeps the ascending actor order promised by RoomView. It moves elements, so pointers from
// findPlayer must not be used afterwards.
void RelayClient::sortPlayers() {
  std::sort(room_.players.begin(), room_.players.end(), [](const auto& a, const auto& b) { return a.actor < b.actor; });
}

// Each case changes the client's state before it notifies, so callbacks see the new state and may
// send requests from inside the call. Room messages that arrive outside a room are discarded.
void RelayClient::onPacket(std::span<const uint8_t> packet) {
  auto type = peekType(packet);
  if (!type) return;
  auto dropped = [&] {
    log::write(log::Level::Warning, concat("Relay message of kind ", int(*type), " dropped: malformed"));
  };
  switch (*type) {
    case MessageType::Welcome: {
      Welcome m;
      if (!decode(packet, m)) return dropped();
      userId_ = m.userId;
      nickname_ = m.nickname;
      // A first estimate from ENet's own round trip, half of it being the answer's way back.
      // Server time 50000, round trip 80 and local time 3000 give 50000 + 40 - 3000 = 47040. The
      // refresh below replaces it with a measured one.
      const uint32_t rtt = peer_ ? peer_->roundTripTime : 0;
      serverOffset_ = static_cast<int64_t>(m.serverTime) + rtt / 2 - static_cast<int64_t>(localTime());
      haveServerTime_ = true;
      state_ = ClientState::ConnectedToMaster;
      refreshServerTime();
      notify([](RelayCallbacks& c) { c.onConnected(); });
      break;
    }
    case MessageType::Time: {
      Time m;
      if (!decode(packet, m)) return dropped();
      const uint32_t now = localTime();
      // Sent at 1000 and answered at 1060 makes a round trip of 60; with server time 90000 the
      // offset is 90000 + 30 - 1060 = 88970.
      const uint32_t rtt = now - m.clientTime;
      serverOffset_ = static_cast<int64_t>(m.serverTime) + rtt / 2 - static_cast<int64_t>(now);
      haveServerTime_ = true;
      break;
    }
    case MessageType::Joined: {
      Joined m;
      if (!decode(packet, m)) return dropped();
      room_ = {};
      room_.name = m.name;
      room_.options = m.options;
      room_.properties = m.properties;
      room_.masterActor = m.masterActor;
      room_.localActor = m.localActor;
      for (auto& p : m.players)
        room_.players.push_back({p.actor, p.nickname, p.userId, p.inactive, p.actor == m.localActor, p.properties});
      sortPlayers();
      // Drops the previous room's match, so its start record and ticks cannot mix with those of
      // this room.
      lockstep_ = {};
      state_ = ClientState::Joined;
      if (m.created) notify([](RelayCallbacks& c) { c.onCreatedRoom(); });
      notify([](RelayCallbacks& c) { c.onJoinedRoom(); });
      break;
    }
    case MessageType::OperationFailed: {
      OperationFailed m;
      if (!decode(packet, m)) return dropped();
      // Back to ready before the callbacks, so a failed random join can be followed by createRoom
      // from within the callback.
      if (state_ == ClientState::Joining) state_ = ClientState::ConnectedToMaster;
      switch (m.operation) {
        case Operation::Create: notify([&](RelayCallbacks& c) { c.onCreateRoomFailed(m.code, m.message); }); break;
        case Operation::Join: notify([&](RelayCallbacks& c) { c.onJoinRoomFailed(m.code, m.message); }); break;
        case Operation::JoinRandom: notify([&](RelayCallbacks& c) { c.onJoinRandomFailed(m.code, m.message); }); break;
      }
      break;
    }
    case MessageType::LeftRoom: {
      LeftRoom m;
      if (!decode(packet, m)) return dropped();
      room_ = {};
      lockstep_ = {};
      // Covers the answer to leaveRoom and a removal the client did not ask for. Other states
      // stay, so a disconnect in progress is not undone.
      if (state_ == ClientState::Leaving || state_ == ClientState::Joined) state_ = ClientState::ConnectedToMaster;
      notify([](RelayCallbacks& c) { c.onLeftRoom(); });
      break;
    }
    case MessageType::PlayerEntered: {
      PlayerEntered m;
      if (!decode(packet, m) || !inRoom()) return;
      // The two false values are inactive and isLocal: whoever enters is present and is not this
      // client.
      RoomPlayer player{m.player.actor, m.player.nickname, m.player.userId, false, false, m.player.properties};
      if (RoomPlayer* existing = findPlayer(player.actor)) *existing = player;  // back from inactive
      else room_.players.push_back(player);
      sortPlayers();
      notify([&](RelayCallbacks& c) { c.onPlayerEnteredRoom(player); });
      break;
    }
    case MessageType::PlayerLeft: {
      PlayerLeft m;
      if (!decode(packet, m) || !inRoom()) return;
      RoomPlayer* existing = findPlayer(m.actor);
      if (!existing) return;
      // Copied first because the erase below invalidates the pointer, while the callbacks still
      // need the player. An inactive player keeps its entry in the list.
      RoomPlayer player = *existing;
      player.inactive = m.inactive;
      if (m.inactive) existing->inactive = true;
      else room_.players.erase(room_.players.begin() + (existing - room_.players.data()));
      notify([&](RelayCallbacks& c) { c.onPlayerLeftRoom(player, m.inactive); });
      break;
    }
    case MessageType::RoomPropertiesChanged: {
      RoomPropertiesChanged m;
      if (!decode(packet, m) || !inRoom()) return;
      merge(room_.properties, m.changes);
      // Three of the properties are mirrored in room_.options. They are read from the merged set,
      // while the callbacks receive only the changes.
      if (auto* max = find<uint8_t>(room_.properties, kMaxPlayersKey)) room_.options.maxPlayers = *max;
      if (auto* open = find<bool>(room_.properties, kOpenKey)) room_.options.open = *open;
      if (auto* visible = find<bool>(room_.properties, kVisibleKey)) room_.options.visible = *visible;
      notify([&](RelayCallbacks& c) { c.onRoomPropertiesChanged(m.changes); });
      break;
    }
    case MessageType::PlayerPropertiesChanged: {
      PlayerPropertiesChanged m;
      if (!decode(packet, m) || !inRoom()) return;
      RoomPlayer* player = findPlayer(m.actor);
      if (!player) return;
      merge(player->properties, m.changes);
      const RoomPlayer copy = *player;
      notify([&](RelayCallbacks& c) { c.onPlayerPropertiesChanged(copy, m.changes); });
      break;
    }
    case MessageType::MasterSwitched: {
      MasterSwitched m;
      if (!decode(packet, m) || !inRoom()) return;
      // Recorded even if the actor is not in the list; in that case no callback follows.
      room_.masterActor = m.actor;
      RoomPlayer* player = findPlayer(m.actor);
      if (!player) return;
      const RoomPlayer copy = *player;
      notify([&](RelayCallbacks& c) { c.onMasterClientSwitched(copy); });
      break;
    }
    case MessageType::Event: {
      Event m;
      if (!decode(packet, m) || !inRoom()) return;
      notify([&](RelayCallbacks& c) { c.onEvent(m.code, m.payload, m.sender); });
      break;
    }
    case MessageType::SimStarted: {
      SimStarted m;
      if (!decode(packet, m) || !inRoom()) return dropped();
      // The first start record holds for the room's match; a repeated one is ignored until
      // lockstep_ is cleared.
      if (!lockstep_.started) lockstep_.started = std::move(m);
      break;
    }
    case MessageType::SimTicks: {
      SimTicks m;
      if (!decode(packet, m) || !inRoom()) return dropped();
      // Queued as it came, without a callback; repeated or overlapping batches are sorted out by
      // the reader.
      lockstep_.ticks.push_back(std::move(m));
      break;
    }
    default: return dropped();
  }
}

}  // namespace platform::relay
