#pragma once
// The app started headless against a real bg-backend and bg-relay on
// loopback, logged in, with its lobby open; and other players as plain relay
// clients with their own backend accounts and tickets, serviced with the app.
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/backend_fixture.h"
#include "online/lobby/match_making.h"
#include "online/lobby/match_making_layout.h"
#include "online/relay_manager.h"
#include "platform/relay/relay_client.h"
#include "shell/hub/scene_names.h"
#include "shell/main_menu/pending_rooms.h"
#include "shell/match_start/game_loader.h"

namespace relay = platform::relay;

// Another player: an account of its own and a relay client that writes its events down.
struct Peer : relay::RelayCallbacks {
  explicit Peer(int backendPort) : api(backendPort) {}
  backend_test::Api api;
  relay::RelayClient client;
  std::string name;
  std::vector<uint8_t> events;  // the custom events it received, in order
  void onEvent(uint8_t code, const std::vector<uint8_t>&, int32_t) override { events.push_back(code); }
  const relay::RoomView& room() const { return *client.room(); }
  double serverSeconds() const { return client.serverTimestamp() / 1000.0; }
};

class LobbyTest : public BackendAppTest {
 protected:
  void SetUp() override {
    BackendAppTest::SetUp();
    ASSERT_TRUE(
        relayServer.startCommand({BG_RELAY_PROGRAM, "--port", "0", "--data", (storage.folder / "relay").string(),
                                  "--ticket-key", (storage.folder / "ticket_signing.pub").string()}))
        << "bg-relay did not start";
    setenv("BG_RELAY_PORT", std::to_string(relayServer.port()).c_str(), 1);
  }
  void TearDown() override {
    peers.clear();
    BackendAppTest::TearDown();
    unsetenv("BG_RELAY_PORT");
  }

  // Starts the app, waits for its login and the main menu, and opens the lobby
  // (for an accepted invitation into that room when one is given).
  void openLobby(const std::function<void(platform::App&)>& before = {}, const std::string& invitation = {}) {
    launch(before);
    ASSERT_TRUE(loggedInWithName());
    ASSERT_TRUE(until([&] { return world().in_mainmenu; }));
    PendingRooms::soll_joinen = invitation;
    world().LoadMatchMakingScreen();
    ASSERT_TRUE(until([] { return MatchMaking::instance != nullptr; }));
  }
  MatchMaking& lobby() { return *MatchMaking::instance; }
  const relay::RoomView* appRoom() {
    relay::RelayClient* client = RelayManager::Client();
    return client ? client->room() : nullptr;
  }
  // The app waits in its own invisible room, as master.
  bool inOwnRoom() {
    const relay::RoomView* room = appRoom();
    return room && MatchMaking::instance && room->name == lobby().OwnRoomName() && !room->options.visible &&
           RelayManager::IsMasterClient() && !world().TouchBlockShown();
  }

  // Steps the app and services the other players until done() or the seconds have passed.
  bool until(const std::function<bool()>& done, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      for (auto& peer : peers) peer->client.service();
      if (done()) return true;
      if (driver) driver->step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // Steps for that many seconds of real time.
  void idle(double seconds) {
    until([] { return false; }, seconds);
  }

  // Another player with a display name of its own, connected to the relay.
  Peer& peer(const std::string& name) {
    peers.push_back(std::make_unique<Peer>(server.port()));
    Peer& p = *peers.back();
    p.name = name;
    EXPECT_EQ(p.api.loginDevice(deviceName("peer-" + name)).status, 200);
    EXPECT_EQ(p.api.call("account/display-name", {{"displayName", name}}).status, 200);
    const auto ticket = p.api.call("account/ticket");
    EXPECT_EQ(ticket.status, 200);
    p.client.addCallbacks(&p);
    EXPECT_TRUE(
        p.client.connect("127.0.0.1", static_cast<uint16_t>(relayServer.port()), ticket.data().value("ticket", "")));
    EXPECT_TRUE(until([&] { return p.client.isConnectedAndReady(); })) << name << " did not reach the relay";
    return p;
  }
  // The other player's room as a master of this game writes it on joining: a bot and a search end.
  static void writeRoomVars(Peer& p, double searchEnd) {
    p.client.setLocalPlayerProperties({{"avatar", relay::PropertyValue(int32_t(6))}});
    p.client.setRoomProperties({{"bot1name", relay::PropertyValue(std::string("Player#007FF12345"))},
                                {"bot1avatar", relay::PropertyValue(int32_t(3))},
                                {"newtimer", relay::PropertyValue(searchEnd)}});
  }

  std::string seatName(int seat) {
    return text(std::string("MatchMaking_UI/") + lobby_layout::kSeatName.data() + std::to_string(seat));
  }
  bool infoShown() { return shown(std::string("MatchMaking_UI/") + lobby_layout::kInfoPanel); }
  std::string infoText() { return text(std::string("MatchMaking_UI/") + lobby_layout::kInfoText); }
  std::string buttonText() { return text(std::string("MatchMaking_UI/") + lobby_layout::kButtonText); }
  bool lobbyOpen() { return loaded(scenes::MatchMaking); }
  // The lobby's start event has started the online match: the lobby scene went with it.
  bool matchStarting() { return !lobbyOpen() && !GameLoader::ready; }
  void press(const char* part) { ASSERT_TRUE(driver->press(std::string("MatchMaking_UI/") + part)); }

  backend_test::BackendProcess relayServer;
  std::vector<std::unique_ptr<Peer>> peers;
};
