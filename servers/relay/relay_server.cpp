/*
 * Carries the rooms' traffic over ENet. Each pass of run() through serviceOnce() waits for the
 * next work, hands every network event to handle(), closes connections that did not say hello in
 * time, updates the rooms and flushes what they sent. A received packet passes the client's
 * limits, then goes to onHello() until the connection is authenticated and to dispatch()
 * afterwards. The rooms answer through send(), addressing clients by id. close() only marks a
 * connection; its entry goes when ENet reports the disconnect, so references and iterators into
 * connections_ survive a close.
 */
#include "servers/relay/relay_server.h"

#include <enet/enet.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "servers/relay/room_dispatch.h"

namespace relay_server {

namespace relay = platform::relay;
using platform::concat;

namespace {

// The static makes ENet initialize once per process, however many servers are started; a failure
// is remembered as well.
bool enetReady() {
  static const bool ready = enet_initialize() == 0;
  return ready;
}

// The peer's data pointer holds the client id itself, not an address; the connect event puts it
// there.
ClientId idOf(ENetPeer* peer) { return static_cast<ClientId>(reinterpret_cast<uintptr_t>(peer->data)); }

}  // namespace

// tickets_ and rooms_ are built from settings_, so settings_ must be declared before them. Each
// connection's ClientLimits also keeps a pointer into settings_, so it must not move or be
// replaced while clients are connected.
RelayServer::RelayServer(ServerSettings settings)
    : settings_(std::move(settings)), tickets_(settings_.ticketKey), rooms_(settings_.rooms, *this) {}

RelayServer::~RelayServer() { shutdown(); }

bool RelayServer::start(std::string* reason) {
  if (!enetReady()) {
    if (reason) *reason = "the network library did not start";
    return false;
  }
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, settings_.host.c_str()) != 0) {
    if (reason) *reason = "not an address: " + settings_.host;
    return false;
  }
  address.port = settings_.port;
  // Done before the socket is opened, so no client can connect if the file of used tickets cannot
  // be set up.
  if (!settings_.usedTicketsFile.empty() &&
      !tickets_.keepIn(settings_.usedTicketsFile, platform::tickets::unixNow(), reason))
    return false;
  // The two zeros set no bandwidth limit in either direction.
  host_ = enet_host_create(&address, settings_.maxClients, relay::kChannelCount, 0, 0);
  if (!host_) {
    if (reason) *reason = concat("cannot listen on ", settings_.host, ":", settings_.port);
    return false;
  }
  host_->maximumPacketSize = relay::kMaxServerMessageBytes;
  host_->maximumWaitingData = 1024 * 1024;
  // Asks the socket for its real port, because a configured port of 0 lets the system pick one.
  ENetAddress bound{};
  enet_socket_get_address(host_->socket, &bound);
  port_ = bound.port;
  platform::log::write(platform::log::Level::Info, concat("Relay listening on ", settings_.host, ":", port_));
  return true;
}

// Counts from started_ on the steady clock, so a change of the system time does not disturb ticks
// or timeouts.
uint32_t RelayServer::now() const {
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count());
}

void RelayServer::send(ClientId client, uint8_t channel, const std::vector<uint8_t>& bytes) {
  auto it = connections_.find(client);
  if (it == connections_.end() || it->second.closing || bytes.empty()) return;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  // On success ENet owns the packet and frees it; on failure it is still ours and must be
  // destroyed.
  if (enet_peer_send(it->second.peer, channel, packet) == 0) return;
  enet_packet_destroy(packet);
  // The first few and then every thousandth go to the log.
  if (++counts_.refusedSends <= 5 || counts_.refusedSends % 1000 == 0)
    platform::log::write(platform::log::Level::Warning,
                         concat("A packet of ", bytes.size(), " bytes to client ", client,
                                " could not be sent (refused sends: ", counts_.refusedSends, ")"));
}

void RelayServer::serviceOnce(uint32_t maxWaitMs) {
  if (!host_) return;
  // The server sleeps until the rooms' next tick and then takes everything
  // that has arrived at once: one pass over the connections per tick rather
  // than one per packet (input is needed only at the tick).
  const uint32_t wait = rooms_.msUntilNextWork(now(), maxWaitMs);
  if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  ENetEvent event;
  // Serviced with an event: ENet then completes a connection the moment its
  // acknowledgement arrives, so the hello that comes in the same datagram is
  // taken at once (without one, the connection waits for the dispatch and
  // the hello is dropped until the client sends it again, half a second
  // later). Each call reads up to 256 datagrams; queued events are then
  // taken without another pass. Bounded: a few rounds per tick.
  for (int round = 0, handled = 1; round < 16 && handled > 0; ++round) {
    handled = 0;
    for (int served; handled < 100000 && (served = enet_host_service(host_, &event, 0)) != 0; ++handled) {
      if (served < 0) break;
      handle(event);
      while (handled < 100000 && enet_host_check_events(host_, &event) > 0) {
        ++handled;
        handle(event);
      }
    }
  }
  // Taken anew, since the sleep and the events have used up time.
  const uint32_t time = now();
  for (auto& [id, connection] : connections_)
    if (!connection.authenticated && !connection.closing && time - connection.connectedAt > settings_.helloTimeoutMs)
      close(id, connection, relay::DisconnectCause::BadTicket);
  // Comes after the events, so input that has just arrived can still go into the ticks now due.
  rooms_.update(time);
  // Sends what the rooms queued right away; otherwise it would wait for the next pass.
  enet_host_flush(host_);
}

void RelayServer::handle(ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      const uint32_t address = event.peer->address.host;
      // Counts closing connections too, as they stay in the map until their disconnect event.
      const size_t fromAddress =
          static_cast<size_t>(std::count_if(connections_.begin(), connections_.end(),
                                            [&](const auto& entry) { return entry.second.address == address; }));
      if (fromAddress >= settings_.maxConnectionsPerAddress) {
        if (++counts_.refusedConnections <= 5 || counts_.refusedConnections % 1000 == 0)
          platform::log::write(platform::log::Level::Warning,
                               concat("Connection refused: ", fromAddress, " connections from its address already"));
        // Ends the peer without a later disconnect event, which suits a peer that never got an id
        // or an entry.
        enet_peer_disconnect_now(event.peer, static_cast<uint32_t>(relay::DisconnectCause::TooManyConnections));
        break;
      }
      const ClientId id = nextClient_++;
      event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
      // With minimum and maximum equal, a silent client is given up after peerTimeoutMs; 0 keeps
      // ENet's default for the retry limit. The loss arrives as a disconnect event.
      enet_peer_timeout(event.peer, 0, settings_.peerTimeoutMs, settings_.peerTimeoutMs);
      Connection connection{event.peer, false, false, now(), ClientLimits(settings_.limits, now())};
      connection.address = address;
      connections_.emplace(id, std::move(connection));
      break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
      const ClientId id = idOf(event.peer);
      auto it = connections_.find(id);
      if (it != connections_.end() && !it->second.closing)
        onReceive(id, it->second, {event.packet->data, event.packet->dataLength});
      // The packet is ours once received and is freed in every case, also when its client is
      // unknown or closing. The span given to onReceive is invalid from here on.
      enet_packet_destroy(event.packet);
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
      const ClientId id = idOf(event.peer);
      // A client that close() ended has been dropped from the rooms already, so dropClient has to
      // accept a second call for the same id.
      rooms_.dropClient(id, now());
      connections_.erase(id);
      event.peer->data = nullptr;
      break;
    }
    case ENET_EVENT_TYPE_NONE: break;
  }
}

// The wait limit of 10 ms given to each pass keeps the stop flag checked often.
void RelayServer::run(const std::atomic<bool>& stop) {
  while (!stop.load()) serviceOnce(10);
  shutdown();
}

// The rate check comes first, so even oversized or unreadable packets use up the client's
// allowance. The size check follows before anything is decoded.
void RelayServer::onReceive(ClientId id, Connection& connection, std::span<const uint8_t> packet) {
  if (!connection.limits.admit(packet.size(), now())) {
    ++counts_.overLimit;
    if (connection.limits.tooManyOverLimit()) {
      ++counts_.disconnectedForAbuse;
      close(id, connection, relay::DisconnectCause::RateLimit);
    }
    return;
  }
  if (packet.size() > relay::kMaxClientMessageBytes) return malformed(id, connection);
  if (!connection.authenticated) return onHello(id, connection, packet);
  if (!dispatch(id, packet)) return malformed(id, connection);
  // The rooms count the refused messages per client; with the default limit of 50 the 51st
  // disconnects.
  if (rooms_.refusedBy(id) > settings_.limits.maxRefused) {
    ++counts_.disconnectedForAbuse;
    platform::log::write(platform::log::Level::Warning,
                         concat("Client ", id, " disconnected: too many refused messages"));
    close(id, connection, relay::DisconnectCause::BadMessages);
  }
}

void RelayServer::onHello(ClientId id, Connection& connection, std::span<const uint8_t> packet) {
  relay::Hello hello;
  // One unreadable hello does not end the connection: the client may try again until the hello
  // timeout or the malformed limit is reached.
  if (!relay::decode(packet, hello)) return malformed(id, connection);
  if (hello.version != relay::kProtocolVersion) return close(id, connection, relay::DisconnectCause::ProtocolMismatch);
  std::string reason;
  auto ticket = tickets_.accept(hello.ticket, platform::tickets::unixNow(), &reason);
  if (!ticket) {
    ++counts_.badTickets;
    platform::log::write(platform::log::Level::Warning, concat("Connection ", id, " refused: ", reason));
    return close(id, connection, relay::DisconnectCause::BadTicket);
  }
  // One connection per account: the newer one replaces the older.
  for (auto& [otherId, other] : connections_)
    if (otherId != id && other.authenticated && !other.closing && other.accountId == ticket->accountId) {
      ++counts_.replaced;
      platform::log::write(platform::log::Level::Info,
                           concat("Client ", otherId, " replaced by client ", id, " of the same account"));
      // Takes the old client out of the rooms before addClient below brings the account back under
      // its new id.
      close(otherId, other, relay::DisconnectCause::Replaced);
    }
  connection.authenticated = true;
  connection.accountId = ticket->accountId;
  rooms_.addClient(id, ticket->accountId, ticket->displayName);
  send(id, relay::kRoomChannel, relay::encode(relay::Welcome{ticket->accountId, ticket->displayName, now()}));
}

// Time requests are answered here without the rooms, returning the client's own clock next to the
// server's. False means the packet was unreadable, and the caller counts it as malformed.
bool RelayServer::dispatch(ClientId id, std::span<const uint8_t> packet) {
  const uint32_t time = now();
  if (relay::peekType(packet) == relay::MessageType::TimeRequest) {
    relay::TimeRequest request;
    if (!relay::decode(packet, request)) return false;
    send(id, relay::kRoomChannel, relay::encode(relay::Time{request.clientTime, time}));
    return true;
  }
  return dispatchToRooms(rooms_, id, packet, time);
}

void RelayServer::malformed(ClientId id, Connection& connection) {
  ++counts_.malformed;
  connection.limits.countMalformed();
  // With the default limit of 8 the ninth malformed message disconnects.
  if (connection.limits.tooManyMalformed()) {
    ++counts_.disconnectedForAbuse;
    platform::log::write(platform::log::Level::Warning,
                         concat("Client ", id, " disconnected: too many malformed messages"));
    close(id, connection, relay::DisconnectCause::BadMessages);
  }
}

void RelayServer::close(ClientId id, Connection& connection, relay::DisconnectCause cause) {
  if (connection.closing) return;
  // Set before the rooms are told, so that anything they send this client while dropping it is
  // discarded by send().
  connection.closing = true;
  rooms_.dropClient(id, now());
  // Lets packets already queued go out before the disconnect, unlike the immediate form used in
  // shutdown().
  enet_peer_disconnect_later(connection.peer, static_cast<uint32_t>(cause));
}

// Runs at the end of run() and again from the destructor; the null host_ turns the second call
// into a no-op. The peers belong to the host, so the connections are cleared before it is
// destroyed.
void RelayServer::shutdown() {
  if (!host_) return;
  for (auto& [id, connection] : connections_)
    enet_peer_disconnect_now(connection.peer, static_cast<uint32_t>(relay::DisconnectCause::ServerShutdown));
  enet_host_flush(host_);
  connections_.clear();
  enet_host_destroy(host_);
  host_ = nullptr;
}

}  // namespace relay_server
