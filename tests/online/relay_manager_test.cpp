// The app's relay manager against a real bg-relay and bg-backend on loopback:
// the connect with a backend ticket, rooms and the lobby's events, the server
// clock, readiness, the online start through the game loader with a headless
// peer in the other seat, and a connection lost mid-match with and without
// reconnects.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend_fixture.h"
#include "config/globals.h"
#include "online/relay_manager.h"
#include "shell/hub/match_flags.h"
#include "shell/hub/scene_names.h"
#include "shell/match_start/game_loader.h"
#include "simulation/components.h"
#include "simulation/online_start_check.h"
#include "support/local_run.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"
#include "table/game_ui.h"
#include "tools/relay_load/online_peer.h"

namespace {

namespace relay = platform::relay;

// Writes down what the relay client reported to the app's registered parties.
struct Heard : relay::RelayCallbacks {
  std::vector<std::string> lines;
  bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  void onConnected() override { lines.push_back("connected"); }
  void onDisconnected(relay::DisconnectCause cause) override {
    lines.push_back(platform::concat("disconnected ", static_cast<int>(cause)));
  }
  void onCreatedRoom() override { lines.push_back("created"); }
  void onJoinedRoom() override { lines.push_back("joined"); }
  void onLeftRoom() override { lines.push_back("left"); }
  void onPlayerEnteredRoom(const relay::RoomPlayer&) override { lines.push_back("enter"); }
  void onEvent(uint8_t code, const std::vector<uint8_t>&, int32_t) override {
    lines.push_back(platform::concat("event ", int(code)));
  }
};

class RelayManagerTest : public BackendAppTest {
 protected:
  void SetUp() override {
    BackendAppTest::SetUp();
    unsetenv("BG_TICKET_KEYS");
    ASSERT_TRUE(
        relayServer.startCommand({BG_RELAY_PROGRAM, "--port", "0", "--data", (storage.folder / "relay").string(),
                                  "--ticket-key", (storage.folder / "ticket_signing.pub").string(), "--timeout-ms",
                                  "2000", "--ticks-per-second", std::to_string(ticksPerSecond())}));
    setenv("BG_RELAY_PORT", std::to_string(relayServer.port()).c_str(), 1);
  }
  // How fast the relay runs its matches' ticks (the game's clock is 60 a second).
  virtual int ticksPerSecond() const { return 60; }
  void TearDown() override {
    RelayManager::RemoveCallbacks(&heard);
    peer.reset();
    Globals::TRY_RECONNECT = false;
    Globals::IS_LIVE_VERSION = true;
    WorldMatchFlags::multiplayer = false;
    BackendAppTest::TearDown();
    unsetenv("BG_RELAY_PORT");
  }

  // Starts the app, logs in and connects the relay manager.
  void connectApp(const std::function<void(platform::App&)>& before = {}) {
    launch(before);
    ASSERT_TRUE(loggedInWithName());
    RelayManager::AddCallbacks(&heard);
    RelayManager::Connect(manager().displayname);
    ASSERT_TRUE(waitFor([] { return RelayManager::ReadyToCreateOrJoin(); })) << "the relay did not let the app in";
    RelayManager::Client()->setTimeoutMs(3000);  // a cut connection counts as gone after 3 s
  }
  // A fresh ticket of another account, named `name`.
  std::string ticketFor(const std::string& name) {
    backend_test::Api api(server.port());
    EXPECT_EQ(api.loginDevice(deviceName(name)).status, 200);
    EXPECT_EQ(api.call("account/display-name", {{"displayName", name}}).status, 200);
    const backend_test::Answer answer = api.call("account/ticket");
    EXPECT_EQ(answer.status, 200);
    return answer.status == 200 ? answer.data().value("ticket", std::string()) : std::string();
  }
  // A headless player in the room of that name (created by it when `create`; a random one when
  // the name is empty), playing its seat once the room is full.
  void joinPeer(const std::string& room, bool create = false, int32_t playerTtlMs = 0) {
    relay_load::OnlinePeer::Plan plan;
    plan.room = room;
    plan.create = create;
    plan.playerTtlMs = playerTtlMs;
    plan.timeoutMs = 2000;
    plan.driverSeed = 7;
    peer = std::make_unique<relay_load::OnlinePeer>(plan);
    peer->recordInputs = true;
    ASSERT_TRUE(peer->connect("127.0.0.1", static_cast<uint16_t>(relayServer.port()), ticketFor("Peer")));
  }
  // Steps the app and the peer until done() or the seconds have passed.
  bool play(const std::function<bool()>& done, double seconds = 60) {
    return waitFor(
        [&] {
          if (peer) peer->step();
          if (peer && peer->failed()) ADD_FAILURE() << peer->failure();
          return done();
        },
        seconds);
  }
  // Presses the D key of a test build, which cuts the relay connection's traffic.
  void pressD() {
    Globals::IS_LIVE_VERSION = false;
    app->runtime().input().key('d');
    driver->step();
    Globals::IS_LIVE_VERSION = true;
  }
  // The app in the peer's room, and the online match started by the app's game loader as the
  // lobby starts it.
  void startOnlineMatch(const std::function<void(platform::App&)>& before = {}) {
    connectApp(before);
    joinPeer("Match " + manager().BackendId(), true, Globals::TRY_RECONNECT ? 20000 : 0);
    ASSERT_TRUE(play([&] { return peer->client().inRoom(); }, 20));
    ASSERT_TRUE(RelayManager::JoinRoom(peer->client().room()->name));
    ASSERT_TRUE(play([] { return RelayManager::InRoom(); }, 20));
    WorldMatchFlags::multiplayer = true;
    GameLoader::Instance()->Load(true, false, 0, false);
    ASSERT_TRUE(play([&] {
      return relay().SimulationRunning() && relay().Runner().verifiedFrame() && peer->tick() > 120;
    })) << "the online match did not start on both sides";
    startRecord = container().Config;
  }
  Vestra::RuntimeConfigContainer& container() { return *app->runtime().findFirst<Vestra::RuntimeConfigContainer>(); }
  RelayManager& relay() { return *RelayManager::Instance(); }
  // The game-over alert's line saying how the game ended; empty without one.
  std::string endReasonText() {
    PopupAlert* alert = PopupAlert::instance();
    auto* small = alert ? alert->object().child("Panel/txt2") : nullptr;
    return small ? small->getComponent<platform::TextView>()->text() : std::string();
  }
  GameUI* controls() {
    platform::Scene* scene = app->runtime().loadedScene(scenes::Game);
    return scene ? app->runtime().findFirst<GameUI>() : nullptr;
  }

  backend_test::BackendProcess relayServer;
  sim::RuntimeConfig startRecord;  // the app's own
  Heard heard;
  std::unique_ptr<relay_load::OnlinePeer> peer;
};

TEST_F(RelayManagerTest, TheAppConnectsWithABackendTicketUnderItsDisplayNameOpensARoomAndLeavesIt) {
  connectApp();
  EXPECT_TRUE(heard.has("connected"));
  EXPECT_TRUE(RelayManager::Connected());
  ASSERT_NE(RelayManager::Client(), nullptr);
  EXPECT_EQ(RelayManager::Client()->nickname(), manager().displayname);
  EXPECT_EQ(RelayManager::GetSimulationClientID(), manager().BackendId());
  EXPECT_EQ(RelayManager::ReadyForAction(), "InRoom false");
  EXPECT_TRUE(RelayManager::PlayerList().empty());
  EXPECT_TRUE(RelayManager::ReconnectPossible());
  EXPECT_EQ(RelayManager::LocalPlayer(), nullptr);

  ASSERT_TRUE(RelayManager::CreateRoom(2, false, "Own room"));
  ASSERT_TRUE(waitFor([&] { return heard.has("joined"); }));
  EXPECT_TRUE(heard.has("created"));
  EXPECT_TRUE(RelayManager::InRoom());
  EXPECT_TRUE(RelayManager::IsMasterClient());
  ASSERT_NE(RelayManager::LocalPlayer(), nullptr);
  EXPECT_EQ(RelayManager::LocalPlayer()->nickname, manager().displayname);
  EXPECT_EQ(RelayManager::PlayerCount(), 1);
  EXPECT_EQ(RelayManager::GetPlayerIndex(), 0);
  EXPECT_EQ(RelayManager::Client()->room()->options.playerTtlMs, 0) << "the settings give no time to live";
  EXPECT_EQ(RelayManager::Client()->room()->options.emptyRoomTtlMs, 0);
  EXPECT_EQ(RelayManager::Client()->room()->options.plugins, std::vector<std::string>{RelayManager::kSimulationPlugin});
  EXPECT_NE(RelayManager::ReadyForAction(), "");  // no online match runs

  // The master's three events reach everyone, the sender included.
  RelayManager::SendGameStarted();
  RelayManager::CloseGame();
  RelayManager::MakeVisible();
  ASSERT_TRUE(waitFor([&] { return heard.has("event 110") && heard.has("event 111") && heard.has("event 112"); }));

  ASSERT_TRUE(RelayManager::LeaveRoom());
  ASSERT_TRUE(waitFor([&] { return heard.has("left"); }));
  EXPECT_FALSE(RelayManager::InRoom());
  EXPECT_TRUE(RelayManager::PlayerList().empty());
  ASSERT_TRUE(RelayManager::Disconnect());
  ASSERT_TRUE(waitFor([] { return !RelayManager::Connected(); }));
  EXPECT_NE(RelayManager::Client(), nullptr) << "the client stays after a disconnect";
  EXPECT_EQ(RelayManager::ReadyForAction(), "IsConnectedAndReady false");
}

TEST_F(RelayManagerTest, TheRoomsTheAppMakesKeepADroppedPlayerForTheSettingsTimeToLive) {
  data.write("relay.conf", "player_ttl=15\n");  // the port comes from the environment
  connectApp();
  ASSERT_TRUE(RelayManager::CreateRoom(2, true, "Search"));
  ASSERT_TRUE(waitFor([] { return RelayManager::InRoom(); }));
  EXPECT_EQ(RelayManager::GetPlayerTTL(), 15000);
  EXPECT_EQ(RelayManager::Client()->room()->options.playerTtlMs, 15000);
  EXPECT_EQ(RelayManager::Client()->room()->options.emptyRoomTtlMs, 0);
  EXPECT_TRUE(RelayManager::Client()->room()->options.visible);
}

TEST_F(RelayManagerTest, AGuestsEventsReachNobodyAndTheGuestSeesTheMastersRoom) {
  connectApp();
  joinPeer("");  // the peer makes a visible room for two
  ASSERT_TRUE(play([&] { return peer->client().inRoom(); }, 20));
  const std::string room = peer->client().room()->name;
  ASSERT_TRUE(RelayManager::JoinRoom(room));
  ASSERT_TRUE(play([&] { return heard.has("joined"); }, 20));
  EXPECT_FALSE(RelayManager::IsMasterClient());
  EXPECT_EQ(RelayManager::PlayerCount(), 2);
  EXPECT_EQ(RelayManager::GetPlayerIndex(), 1) << "actors in order: the master came first";
  RelayManager::SendGameStarted();
  RelayManager::CloseGame();
  RelayManager::MakeVisible();
  RelayManager::Kick(RelayManager::PlayerList().front());
  play([] { return false; }, 1.0);
  for (const std::string& line : heard.lines) EXPECT_EQ(line.rfind("event", 0), std::string::npos) << line;
}

TEST_F(RelayManagerTest, WithoutARelayAddressTheRegisteredPartiesHearThatTheConnectFailed) {
  unsetenv("BG_RELAY_PORT");
  launch();
  ASSERT_TRUE(loggedInWithName());
  RelayManager::AddCallbacks(&heard);
  RelayManager::Connect(manager().displayname);
  EXPECT_TRUE(heard.has(platform::concat("disconnected ", static_cast<int>(relay::DisconnectCause::ConnectFailed))));
  EXPECT_FALSE(RelayManager::Connected());
  EXPECT_EQ(RelayManager::ReadyForAction(), "IsConnectedAndReady false");
}

TEST_F(RelayManagerTest, TheServerClockIsReadOncePerFrame) {
  connectApp();
  ASSERT_TRUE(waitFor([] { return RelayManager::ServerTimestamp() > 0; }));
  driver->step();
  const double first = RelayManager::Time();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(RelayManager::Time(), first) << "the same frame reads the same time";
  EXPECT_GT(RelayManager::ServerTimestamp() / 1000.0, first);
  driver->step();
  EXPECT_GT(RelayManager::Time(), first);
  EXPECT_NEAR(RelayManager::TimeUntil(first + 7), 7 - (RelayManager::Time() - first), 1e-6);
}

TEST(RelayManagerClock, ACountdownAcrossTheClocksWrapEndsOnTheWrappedDifference) {
  struct Case {
    double now, until, seconds;
  };
  const Case cases[] = {
      {100.0, 107.0, 7.0},         {107.5, 107.0, -0.5},
      {4294966.0, 4294973.0, 7.0},  // the deadline written past the wrap
      {4294966.0, 5.704, 7.0},      // the deadline written already wrapped
      {1.0, 4294966.0, -2.296},     // the clock wrapped after the deadline passed
      {2147483.0, 2147490.0, 7.0},  // the signed 32-bit limit is nothing special
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RelayManager::SecondsBetween(c.now, c.until), c.seconds, 1e-6) << c.now << " -> " << c.until;
}

TEST_F(RelayManagerTest, TheOnlineStartIsOneTheRelayTakesAndBothPeersRunTheSameMatch) {
  startOnlineMatch();
  std::string reason;
  EXPECT_TRUE(sim::CheckOnlineStartRecord(startRecord, &reason)) << "the relay refuses the app's record: " << reason;
  ASSERT_TRUE(relay().ConfirmedStartRecord());
  EXPECT_EQ(*relay().ConfirmedStartRecord(), peer->client().lockstep().started->startRecord);
  EXPECT_EQ(RelayManager::ReadyForAction(), "");
  EXPECT_EQ(relay().Runner().playerCount(), 2);
  EXPECT_TRUE(relay().Runner().isLocalPlayer(1 - peer->runner().localPlayer()));
  // The relay took the app's player record (it refuses one unlike the ticket): both seats are human.
  EXPECT_TRUE(play(
      [&] {
        int humans = 0;
        for (const auto& [entity, actor] : relay().Runner().verifiedFrame()->each<sim::Actor>())
          humans += actor.Active && !actor.IsBot;
        return humans == 2;
      },
      30));
  // The app's frame at a tick is the one the peer's inputs give from the relay's record.
  const sim::Frame* frame = relay().Runner().verifiedFrame();
  const int32_t tick = frame->tick();
  const uint64_t checksum = frame->checksum();
  ASSERT_TRUE(play([&] { return peer->tick() >= tick; }));
  EXPECT_EQ(LocalRunChecksum(*relay().ConfirmedStartRecord(), peer->inputs, tick), checksum);
}

TEST_F(RelayManagerTest, WithoutReconnectsAConnectionCutByTheDKeyEndsTheGameForBothPlayers) {
  startOnlineMatch();
  pressD();
  // The dropped app shows the connection-lost alert once the connection times out.
  ASSERT_TRUE(play([&] { return controls() && controls()->connectionLostAlerts > 0; }, 30));
  EXPECT_TRUE(play([&] { return alertText() == textOf("End_ConnectionLost"); }, 5)) << alertText();
  EXPECT_FALSE(relay().SimulationRunning());
  // The other player's match ends with the dropped player gone.
  ASSERT_TRUE(play([&] { return peer->endFrame.has_value(); }, 30));
  EXPECT_EQ(peer->frame()->global().EndReason, sim::EndReason::Quit);
}

TEST_F(RelayManagerTest, WithoutReconnectsTheAppLeftBehindShowsThatTheOtherPlayerQuit) {
  startOnlineMatch();
  peer.reset();  // gone: the relay tells the app's match that the seat is empty
  // The game-over alert names the reason.
  ASSERT_TRUE(play([&] { return endReasonText() == textOf("End_Quit"); }, 30)) << endReasonText();
  EXPECT_EQ(controls()->connectionLostAlerts, 0);
}

TEST_F(RelayManagerTest, WithReconnectsTheAppRejoinsAfterTheDKeyAndGoesOnWithTheSameFrames) {
  Globals::TRY_RECONNECT = true;
  startOnlineMatch();
  EXPECT_EQ(RelayManager::RoomOptionsFor(2, true).playerTtlMs, 20000)
      << "the rooms the app makes keep a dropped player";
  EXPECT_EQ(RelayManager::RoomOptionsFor(2, true).emptyRoomTtlMs, 10000);
  const std::vector<uint8_t> confirmed = *relay().ConfirmedStartRecord();
  const int32_t startTick = relay().Runner().verifiedFrame()->tick();
  LogCapture log;
  pressD();
  ASSERT_TRUE(play([&] { return log.contains("Client is disconnected!"); }, 30));
  ASSERT_TRUE(play([&] { return std::count(heard.lines.begin(), heard.lines.end(), "joined") == 2; }, 30))
      << "the app did not rejoin its room";
  ASSERT_TRUE(play([&] { return relay().SimulationRunning() && RelayManager::InRoom(); }, 30))
      << "the app did not go on after the rejoin";
  EXPECT_EQ(*relay().ConfirmedStartRecord(), confirmed) << "the rejoin goes on from the relay's record";
  EXPECT_EQ(controls()->connectionLostAlerts, 0);
  // The app's frame after the rejoin is the one the peer's inputs give.
  ASSERT_TRUE(play([&] { return relay().Runner().verifiedFrame()->tick() > startTick + 60; }));
  const int32_t tick = relay().Runner().verifiedFrame()->tick();
  const uint64_t checksum = relay().Runner().verifiedFrame()->checksum();
  ASSERT_TRUE(play([&] { return peer->tick() >= tick; }));
  EXPECT_EQ(LocalRunChecksum(confirmed, peer->inputs, tick), checksum);
}

// A relay that runs its matches ten times faster than the game's clock: a turn's 2,400 ticks
// pass in 4 s, the ticks themselves are the same.
class FastRelayTest : public RelayManagerTest {
 protected:
  int ticksPerSecond() const override { return 600; }
};

TEST_F(FastRelayTest, APlayerWhoNeverMovesLosesByTheRecordsTurnClockOnBothPeers) {
  startOnlineMatch();
  const int app = 1 - peer->runner().localPlayer();
  ASSERT_TRUE(play([&] { return peer->endFrame.has_value(); }, 120)) << "the game did not end";
  const sim::Frame* end = peer->frame();
  EXPECT_EQ(end->global().EndReason, sim::EndReason::Timeout);
  for (const auto& [entity, actor] : end->each<sim::Actor>())
    EXPECT_EQ(actor.EndState, actor.Player.number() == app ? sim::EndState::Lost : sim::EndState::Win);
  // The app's table shows the same end.
  ASSERT_TRUE(play([&] { return endReasonText() == textOf("End_Timeout"); }, 30)) << endReasonText();
}

// The online table mid-match and its connection-lost alert, drawn offscreen in every shape and
// language and saved under the build folder for a look.
class ConnectionLostScreenshot : public RelayManagerTest, public ::testing::WithParamInterface<ScreenShot> {};

TEST_P(ConnectionLostScreenshot, TheOnlineTableAndTheConnectionLostAlertAreLegible) {
  const ScreenShot& shot = GetParam();
  startOnlineMatch([&](platform::App& a) { a.store().setInt("prevs_language", shot.number); });
  auto view = OffscreenView(app->runtime(), shot.phone, shot.notch);
  ASSERT_TRUE(view);
  play([] { return false; }, 1.0);
  view->draw(app->runtime());
  EXPECT_TRUE(
      view->capture().savePng(ScreenshotPath(std::string("online_match_") + shot.language + ShapeSuffix(shot))));
  pressD();
  ASSERT_TRUE(play([&] { return controls() && controls()->connectionLostAlerts > 0; }, 30));
  ASSERT_TRUE(play([&] { return alertText() == textOf("End_ConnectionLost"); }, 5));
  driver->step(40);  // the alert has faded in
  view->draw(app->runtime());
  const platform::Image frame = view->capture();
  EXPECT_TRUE(
      frame.savePng(ScreenshotPath(std::string("online_connection_lost_") + shot.language + ShapeSuffix(shot))));
  ExpectTextsLegible(PopupAlert::instance()->object(), frame);
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ConnectionLostScreenshot, ::testing::ValuesIn(kScreenShots), ScreenShotName);

}  // namespace
