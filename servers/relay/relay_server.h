#pragma once
// The relay server: an ENet host on loopback (or a given address) that lets
// in clients with a valid ticket (each ticket once) and passes their decoded messages to the
// room service. Every packet is checked for size and rate and decoded with
// bounds checks; a malformed one is dropped and counted, and a client that
// keeps sending them, or floods, is disconnected with the cause.
//
//   relay_server::RelayServer server(settings);
//   if (!server.start(&reason)) ...;
//   server.run(stopFlag);          // or serviceOnce(ms) from a loop of one's own
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/relay/messages.h"
#include "platform/tickets/ticket.h"
#include "platform/tickets/ticket_checker.h"
#include "servers/relay/client_limits.h"
#include "servers/relay/room_service.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

namespace relay_server {

struct ServerSettings {
  std::string host = "127.0.0.1";
  uint16_t port = 0;  // 0: a free port
  platform::tickets::PublicKey ticketKey{};
  size_t maxClients = 2500;
  size_t maxConnectionsPerAddress = 32;  // one account has one connection; a new one replaces the old
  std::string usedTicketsFile;           // keeps the used tickets across restarts; empty: in memory only
  uint32_t peerTimeoutMs = 10000;        // silence after which a connection counts as gone
  uint32_t helloTimeoutMs = 5000;        // time a new connection has to show its ticket
  LimitSettings limits;
  RoomServiceSettings rooms;
};

struct ServerCounts {
  uint64_t malformed = 0;
  uint64_t overLimit = 0;
  uint64_t badTickets = 0;
  uint64_t disconnectedForAbuse = 0;
  uint64_t refusedSends = 0;        // packets ENet would not send
  uint64_t refusedConnections = 0;  // over the cap per address
  uint64_t replaced = 0;            // connections a newer one of the same account replaced
};

class RelayServer final : private Outbox {
 public:
  explicit RelayServer(ServerSettings settings);
  ~RelayServer() override;
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  // Opens the host; false with the reason when the address cannot be bound.
  bool start(std::string* reason = nullptr);
  uint16_t port() const { return port_; }
  // Receives and handles what has arrived, waiting at most maxWaitMs, then
  // runs the rooms' due work.
  void serviceOnce(uint32_t maxWaitMs);
  // Services until `stop` is set, then disconnects every client.
  void run(const std::atomic<bool>& stop);
  // The server clock in milliseconds since the start.
  uint32_t now() const;

  const ServerCounts& counts() const { return counts_; }
  const RoomService& rooms() const { return rooms_; }
  size_t connectionCount() const { return connections_.size(); }

 private:
  struct Connection {
    ENetPeer* peer = nullptr;
    bool authenticated = false;
    bool closing = false;
    uint32_t connectedAt = 0;
    ClientLimits limits;
    uint32_t address = 0;   // the peer's IPv4 address
    std::string accountId;  // once the ticket is shown
  };

  void send(ClientId client, uint8_t channel, const std::vector<uint8_t>& bytes) override;
  void handle(ENetEvent& event);
  void onReceive(ClientId id, Connection& connection, std::span<const uint8_t> packet);
  bool dispatch(ClientId id, std::span<const uint8_t> packet);
  void onHello(ClientId id, Connection& connection, std::span<const uint8_t> packet);
  void malformed(ClientId id, Connection& connection);
  void close(ClientId id, Connection& connection, platform::relay::DisconnectCause cause);
  void shutdown();

  ServerSettings settings_;
  platform::tickets::TicketChecker tickets_;
  RoomService rooms_;
  ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::map<ClientId, Connection> connections_;
  ClientId nextClient_ = 1;
  ServerCounts counts_;
};

}  // namespace relay_server
