/*
 * Runs a relay server on a background thread while the test's own thread drives the clients.
 * startServer makes the keys, lets adjust change the settings and starts the thread; connected
 * then signs a ticket, registers a client and waits until it is let in. The clients are serviced
 * only inside pump, so a test has to wait through pump, pumpFor or waitFor for anything to happen.
 * Callbacks end up as text lines, and these stay until a test clears them, so waiting for a line
 * that was seen before succeeds at once.
 */
#pragma once
// A real relay server on a thread of its own, on a free loopback port, with a
// key pair made for the test; clients that record their callbacks; and a pump
// that services the clients until a condition holds or the time is up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/format.h"
#include "platform/relay/relay_client.h"
#include "platform/tickets/ticket.h"
#include "servers/relay/relay_server.h"

namespace relaytest {

namespace relay = platform::relay;
namespace tickets = platform::tickets;

// Writes every callback down as a line ("joined", "enter 2", "props newtimer", ...).
class Recorder : public relay::RelayCallbacks {
 public:
  std::vector<std::string> lines;
  // Compares whole lines, so "enter 2" does not match "enter 21".
  bool has(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  int count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }

  void onConnected() override { lines.push_back("connected"); }
  void onDisconnected(relay::DisconnectCause cause) override {
    // The cause is written as its number, so tests wait for lines such as "disconnected 2".
    lines.push_back(platform::concat("disconnected ", static_cast<int>(cause)));
  }
  void onCreatedRoom() override { lines.push_back("created"); }
  void onJoinedRoom() override { lines.push_back("joined"); }
  void onCreateRoomFailed(int32_t code, const std::string&) override {
    lines.push_back(platform::concat("create failed ", code));
  }
  void onJoinRoomFailed(int32_t code, const std::string&) override {
    lines.push_back(platform::concat("join failed ", code));
  }
  void onJoinRandomFailed(int32_t code, const std::string&) override {
    lines.push_back(platform::concat("random failed ", code));
  }
  void onLeftRoom() override { lines.push_back("left"); }
  void onPlayerEnteredRoom(const relay::RoomPlayer& p) override {
    lines.push_back(platform::concat("enter ", p.actor));
  }
  void onPlayerLeftRoom(const relay::RoomPlayer& p, bool inactive) override {
    // One callback covers both cases: "inactive 2" for a player whose seat is kept, "leave 2" for
    // one who is gone.
    lines.push_back(platform::concat(inactive ? "inactive " : "leave ", p.actor));
  }
  void onRoomPropertiesChanged(const relay::Properties& changes) override {
    // Writes one line per changed key. Service keys are told apart by their code ("room key 254"),
    // other keys by name ("room newtimer").
    for (const auto& [key, value] : changes)
      lines.push_back(key.isServiceKey() ? platform::concat("room key ", int(key.code)) : "room " + key.name);
  }
  void onPlayerPropertiesChanged(const relay::RoomPlayer& p, const relay::Properties& changes) override {
    for (const auto& [key, value] : changes) lines.push_back(platform::concat("player ", p.actor, " ", key.name));
  }
  void onMasterClientSwitched(const relay::RoomPlayer& p) override {
    lines.push_back(platform::concat("master ", p.actor));
  }
  void onEvent(uint8_t code, const std::vector<uint8_t>& payload, int32_t sender) override {
    // Only the payload's size is kept: three bytes from actor 1 under code 113 give "event 113
    // from 1 bytes 3".
    lines.push_back(platform::concat("event ", int(code), " from ", sender, " bytes ", payload.size()));
  }
};

// The client is handed the address of the recorder beside it, so the object has to stay where it
// was built.
struct TestClient {
  relay::RelayClient client;
  Recorder recorder;
  TestClient() { client.addCallbacks(&recorder); }
};

class RelayFixture : public ::testing::Test {
 protected:
  // Used for the server's peers and the clients alike; short, so that a lost connection shows up
  // within a test's waiting time.
  static constexpr uint32_t kTimeoutMs = 800;

  void SetUp() override { startServer(); }
  void TearDown() override {
    // The thread has to be joined before the server is destroyed, because run works on that object
    // until it returns.
    stopServer();
    server.reset();
  }

  // Called after the key and the timeout are set and before the server is built, so an override
  // can replace either. One that changes the ticket key must set keys as well, or ticketFor signs
  // with the wrong secret.
  virtual void adjust(relay_server::ServerSettings&) {}

  void startServer() {
    keys = tickets::KeyPair::generate();
    relay_server::ServerSettings settings;
    settings.ticketKey = keys.publicKey;
    settings.peerTimeoutMs = kTimeoutMs;
    adjust(settings);
    server = std::make_unique<relay_server::RelayServer>(settings);
    std::string reason;
    ASSERT_TRUE(server->start(&reason)) << reason;
    // Reset before the thread starts: a stop left true by an earlier stopServer would reach run
    // from the outset.
    stop = false;
    thread = std::thread([this] { server->run(stop); });
  }
  void stopServer() {
    stop = true;
    // The check lets a test stop the server itself and TearDown call this again, and covers a
    // start that failed before the thread existed.
    if (thread.joinable()) thread.join();
  }

  std::string ticketFor(const std::string& name, int64_t lifetime = 300) {
    // A negative lifetime gives a ticket that has already expired: -5 ends five seconds ago.
    return tickets::sign({"account-" + name, name, tickets::unixNow() + lifetime}, keys.secretKey);
  }

  // Services the clients until `done` holds; false when `ms` pass first.
  bool pump(const std::function<bool()>& done, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      for (auto* c : clients) c->client.service();
      // Asked after servicing, so the condition sees what this pass brought in.
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Services the clients for `ms`.
  void pumpFor(int ms) {
    pump([] { return false; }, ms);
  }

  // A client let in under a fresh ticket for `name`, or under `ticket` when given.
  TestClient& connected(const std::string& name, const std::string& ticket = {}) {
    owned.push_back(std::make_unique<TestClient>());
    TestClient& c = *owned.back();
    // The returned reference and this pointer stay valid when owned grows, since the vector moves
    // only the unique_ptrs.
    clients.push_back(&c);
    c.client.setTimeoutMs(kTimeoutMs);
    EXPECT_TRUE(c.client.connect("127.0.0.1", server->port(), ticket.empty() ? ticketFor(name) : ticket));
    EXPECT_TRUE(pump([&] { return c.client.isConnectedAndReady(); })) << name << " did not connect";
    return c;
  }
  bool waitFor(TestClient& c, const std::string& line, int ms = 3000) {
    return pump([&] { return c.recorder.has(line); }, ms);
  }
  static relay::RoomOptions twoSeats(bool visible = true, int32_t playerTtlMs = 0, int32_t emptyTtlMs = 0) {
    relay::RoomOptions options;
    options.maxPlayers = 2;
    options.visible = visible;
    options.playerTtlMs = playerTtlMs;
    options.emptyRoomTtlMs = emptyTtlMs;
    return options;
  }

  tickets::KeyPair keys;
  std::unique_ptr<relay_server::RelayServer> server;
  std::atomic<bool> stop{false};
  std::thread thread;
  std::vector<std::unique_ptr<TestClient>> owned;
  // The clients that pump services. The pointers do not own: a test may add a client of its own
  // but has to take it out before that client is destroyed.
  std::vector<TestClient*> clients;
};

}  // namespace relaytest
