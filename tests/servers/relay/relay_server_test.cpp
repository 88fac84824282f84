// Two (or three) real clients against a real relay server on loopback: every
// room operation and its callbacks on both sides, properties, events, the
// master hand-over, the times to live and the refusals; and the tickets the
// real backend program issues after a login.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/tickets/key_files.h"
#include "relay_fixture.h"
#include "servers/backend/backend_process.h"
#include "support/temp_folder.h"

namespace {

using namespace relaytest;

// Adds the usual starting point of these tests: a room in which the first client is actor 1 and
// master and the second is actor 2.
class RelayServerTest : public RelayFixture {
 protected:
  // A creates `name`, B joins it; both are in the room afterwards.
  void roomOfTwo(TestClient& a, TestClient& b, const std::string& name, relay::RoomOptions options = twoSeats()) {
    ASSERT_TRUE(a.client.createRoom(name, options));
    // The room has to exist before the guest asks for it by name.
    ASSERT_TRUE(waitFor(a, "joined"));
    ASSERT_TRUE(b.client.joinRoom(name));
    ASSERT_TRUE(waitFor(b, "joined"));
    // The guest's own "joined" does not show that the creator has heard of it. Waiting here lets
    // tests use both clients' views of the room right away.
    ASSERT_TRUE(waitFor(a, "enter 2"));
  }
};

TEST_F(RelayServerTest, AClientConnectsUnderItsTicketsDisplayNameAndReadsTheServerClock) {
  TestClient& a = connected("Anna");
  EXPECT_TRUE(a.recorder.has("connected"));
  EXPECT_EQ(a.client.nickname(), "Anna");
  EXPECT_EQ(a.client.userId(), "account-Anna");
  pumpFor(50);
  const uint32_t first = a.client.serverTimestamp();
  EXPECT_GT(first, 0u);
  pumpFor(120);
  const uint32_t later = a.client.serverTimestamp();
  // Unsigned subtraction gives the right distance even if the clock wraps between the readings.
  // After pumping for 120 ms, the bounds of 100 and 400 leave room for rounding and a slow
  // machine.
  EXPECT_GE(later - first, 100u);
  EXPECT_LT(later - first, 400u);
}

TEST_F(RelayServerTest, TicketsThatDoNotCheckAreRefusedWithTheirCause) {
  // This pair signs a well-formed, unexpired ticket, so only the key behind the signature is
  // wrong.
  const auto otherKeys = tickets::KeyPair::generate();
  const std::string used = ticketFor("Once");
  // Uses the ticket up, which makes its second showing in the list below a repeat.
  TestClient& first = connected("Once", used);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"signed by another key", tickets::sign({"account-x", "X", tickets::unixNow() + 60}, otherKeys.secretKey)},
      {"expired", ticketFor("Late", -5)},
      {"not a ticket", "hello"},
      {"shown before", used},
  };
  for (const auto& [what, ticket] : cases) {
    TestClient c;
    // This client lives in the loop body and not in owned, so it is registered by hand. It has to
    // come off the list before the iteration ends, or pump would service a destroyed object.
    clients.push_back(&c);
    ASSERT_TRUE(c.client.connect("127.0.0.1", server->port(), ticket));
    EXPECT_TRUE(waitFor(c, "disconnected 2")) << what;
    EXPECT_FALSE(c.recorder.has("connected")) << what;
    clients.pop_back();
  }
  // The repeated ticket names the account of the first client. It must be refused before it counts
  // as a new connection of that account, which would replace this one.
  EXPECT_TRUE(first.client.isConnectedAndReady());
}

TEST_F(RelayServerTest, APlayerCreatesARoomAnotherJoinsItByNameAndBothSeeTheOther) {
  TestClient& a = connected("Anna");
  TestClient& b = connected("Ben");
  // The room is hidden, which does not stop a join by name.
  roomOfTwo(a, b, "Anna", twoSeats(false));
  EXPECT_TRUE(a.recorder.has("created"));
  EXPECT_FALSE(b.recorder.has("created"));
  // Both clients keep their own copy of the room, so each is checked for the same players, order
  // and master.
  for (TestClient* c : {&a, &b}) {
    const relay::RoomView* room = c->client.room();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name, "Anna");
    ASSERT_EQ(room->players.size(), 2u);
    EXPECT_EQ(room->players[0].nickname, "Anna");
    EXPECT_EQ(room->players[1].nickname, "Ben");
    EXPECT_EQ(room->masterActor, 1);
    // The limit given in the options also appears as a room property under a service key, stored
    // as a uint8_t; find is asked for that exact type.
    ASSERT_NE(relay::find<uint8_t>(room->properties, relay::kMaxPlayersKey), nullptr);
    EXPECT_EQ(*relay::find<uint8_t>(room->properties, relay::kMaxPlayersKey), 2);
    EXPECT_FALSE(room->options.visible);
  }
  EXPECT_TRUE(a.client.isMasterClient());
  EXPECT_FALSE(b.client.isMasterClient());
  EXPECT_EQ(b.client.localPlayer()->actor, 2);

  ASSERT_TRUE(b.client.leaveRoom());
  ASSERT_TRUE(waitFor(b, "left"));
  // The room has no player time to live, so leaving removes the player from the creator's list,
  // while the one who left stays connected to the server.
  ASSERT_TRUE(waitFor(a, "leave 2"));
  EXPECT_EQ(a.client.room()->players.size(), 1u);
  EXPECT_TRUE(b.client.isConnectedAndReady());
}

TEST_F(RelayServerTest, RoomOperationsThatCannotBeDoneFailWithTheirCodes) {
  TestClient& a = connected("Anna");
  TestClient& b = connected("Ben");
  TestClient& c = connected("Cleo");
  roomOfTwo(a, b, "Anna");

  // A second room of the same name; a name with a line break, or too long.
  ASSERT_TRUE(c.client.createRoom("Anna", twoSeats()));
  EXPECT_TRUE(waitFor(c, "create failed 32766"));
  ASSERT_TRUE(c.client.createRoom("Anna\nMatch started", twoSeats()));
  EXPECT_TRUE(waitFor(c, "create failed -2"));
  // The next refusal has the same code, so the old line would satisfy the wait before the server
  // had answered.
  c.recorder.lines.clear();
  // One character over the longest name the test expects to pass: 65 is refused with the same code
  // as the line break.
  ASSERT_TRUE(c.client.createRoom(std::string(65, 'x'), twoSeats()));
  EXPECT_TRUE(waitFor(c, "create failed -2"));
  // A full room.
  ASSERT_TRUE(c.client.joinRoom("Anna"));
  EXPECT_TRUE(waitFor(c, "join failed 32765"));
  // No such room.
  ASSERT_TRUE(c.client.joinRoom("Nobody"));
  EXPECT_TRUE(waitFor(c, "join failed 32758"));
  // A closed room, after the guest left it.
  ASSERT_TRUE(a.client.setRoomOpen(false));
  // Seeing the change at the guest shows that the server has closed the room before the test goes
  // on.
  ASSERT_TRUE(waitFor(b, "room key 254"));
  // Frees a seat, so that the refusal below is for the closed room (32764) and not for a full one
  // (32765).
  ASSERT_TRUE(b.client.leaveRoom());
  ASSERT_TRUE(waitFor(a, "leave 2"));
  ASSERT_TRUE(c.client.joinRoom("Anna"));
  EXPECT_TRUE(waitFor(c, "join failed 32764"));
  EXPECT_TRUE(c.client.isConnectedAndReady());
  EXPECT_FALSE(c.client.inRoom());
}

TEST_F(RelayServerTest, RandomJoinsFindOnlyVisibleOpenRoomsAndCreateWhenAsked) {
  TestClient& a = connected("Anna");
  TestClient& b = connected("Ben");
  // Hidden, so the random join that follows has nothing to find although a seat is free.
  ASSERT_TRUE(a.client.createRoom("Anna", twoSeats(false)));
  ASSERT_TRUE(waitFor(a, "joined"));
  ASSERT_TRUE(b.client.joinRandomRoom(2));
  ASSERT_TRUE(waitFor(b, "random failed 32760"));

  // The second argument asks for a new room when none fits. The hidden room still does not count,
  // so the server makes one and names it.
  ASSERT_TRUE(b.client.joinRandomRoom(2, true, twoSeats(true)));
  ASSERT_TRUE(waitFor(b, "joined"));
  EXPECT_TRUE(b.recorder.has("created"));
  const std::string searchRoom = b.client.room()->name;
  EXPECT_FALSE(searchRoom.empty());

  ASSERT_TRUE(a.client.leaveRoom());
  ASSERT_TRUE(waitFor(a, "left"));
  // The "joined" of the hidden room is still recorded and would end the next wait too early.
  a.recorder.lines.clear();
  ASSERT_TRUE(a.client.joinRandomRoom(2, true, twoSeats(true)));
  ASSERT_TRUE(waitFor(a, "joined"));
  // The create option is set here too, so only the equal name shows that the visible room was
  // found and no second one made.
  EXPECT_EQ(a.client.room()->name, searchRoom);
  EXPECT_TRUE(waitFor(b, "enter 2"));
}

TEST_F(RelayServerTest, PropertiesReachEveryPlayerAndNobodyWritesAnothersOrTheServicesKeys) {
  TestClient& a = connected("Anna");
  TestClient& b = connected("Ben");
  roomOfTwo(a, b, "Anna");

  ASSERT_TRUE(a.client.setRoomProperties(
      {{"newtimer", relay::PropertyValue(12.5)}, {"bot1name", relay::PropertyValue(std::string("Kurt"))}}));
  ASSERT_TRUE(waitFor(b, "room newtimer"));
  // The writer hears of its own change through the same callback as the others.
  EXPECT_TRUE(waitFor(a, "room newtimer"));
  const auto& props = b.client.room()->properties;
  ASSERT_NE(relay::find<double>(props, "newtimer"), nullptr);
  EXPECT_EQ(*relay::find<double>(props, "newtimer"), 12.5);
  EXPECT_EQ(*relay::find<std::string>(props, "bot1name"), "Kurt");

  ASSERT_TRUE(b.client.setLocalPlayerProperties({{"avatar", relay::PropertyValue(int32_t{5})}}));
  ASSERT_TRUE(waitFor(a, "player 2 avatar"));
  EXPECT_EQ(*relay::find<int32_t>(a.client.room()->players[1].properties, "avatar"), 5);

  // Refused: another player's properties, and the service's keys from a guest.
  ASSERT_TRUE(b.client.setPlayerProperties(1, {{"avatar", relay::PropertyValue(int32_t{7})}}));
  ASSERT_TRUE(b.client.setRoomProperties({{relay::kMaxPlayersKey, relay::PropertyValue(uint8_t{4})}}));
  // A marker after them shows they were handled.
  ASSERT_TRUE(b.client.setRoomProperties({{"marker", relay::PropertyValue(true)}}));
  // The marker was sent last by the same client. Once it arrives, the two requests before it have
  // been dealt with, so the missing lines below mean refused and not merely late.
  ASSERT_TRUE(waitFor(a, "room marker"));
  EXPECT_FALSE(a.recorder.has("player 1 avatar"));
  EXPECT_FALSE(a.recorder.has("room key 255"));
  EXPECT_EQ(*relay::find<uint8_t>(a.client.room()->properties, relay::kMaxPlayersKey), 2);

  // A null value removes the key.
  ASSERT_TRUE(a.client.setRoomProperties({{"bot1name", relay::PropertyValue()}}));
  // Watches the guest's view instead of its recorder: "room bot1name" was already written when the
  // key was set, so waiting for that line would prove nothing.
  ASSERT_TRUE(pump([&] { return !relay::find<std::string>(b.client.room()->properties, "bot1name"); }));
}

TEST_F(RelayServerTest, EventsReachAllOrTheTargetedActorAndMasterOnlyEventsOnlyFromTheMaster) {
  TestClient& a = connected("Anna");
  TestClient& b = connected("Ben");
  roomOfTwo(a, b, "Anna");

  // Without a list of targets the event goes to the whole room, its sender included.
  ASSERT_TRUE(a.client.raiseEvent(110));
  EXPECT_TRUE(waitFor(a, "event 110 from 1 bytes 0"));
  EXPECT_TRUE(waitFor(b, "event 110 from 1 bytes 0"));

  // The last argument names the receiving actors, here Ben alone; the end of the test checks that
  // Anna did not get it.
  ASSERT_TRUE(a.client.raiseEvent(113, {1, 2, 3}, {2}));
  EXPECT_TRUE(waitFor(b, "event 113 from 1 bytes 3"));

  // A guest's start, close, visibility or kick would make the master's lobby act.
  for (uint8_t code : {110, 111, 112}) ASSERT_TRUE(b.client.raiseEvent(code));
  ASSERT_TRUE(b.client.raiseEvent(113, {}, {1}));
  ASSERT_TRUE(b.client.raiseEvent(120));  // the room's own events are anyone's
  // Event 120 was sent after the refused ones, so its arrival means that they would have been
  // recorded by now had they been passed on.
  ASSERT_TRUE(waitFor(a, "event 120 from 2 bytes 0"));
  for (const char* refused : {"event 110 from 2 bytes 0", "event 111 from 2 bytes 0", "event 112 from 2 bytes 0",
                              "event 113 from 2 bytes 0"}) {
    EXPECT_FALSE(a.recorder.has(refused)) << refused;
    EXPECT_FALSE(b.recorder.has(refused)) << refused;
  }
  EXPECT_FALSE(a.recorder.has("event 113 from 1 bytes 3"));
}

TEST_F(RelayServerTest, TheMasterRoleGoesToTheNextPlayerWhenTheMasterLeaves) {
  TestClient& a = connected("Anna");
  TestClient& b = connected("Ben");
  roomOfTwo(a, b, "Anna");
  ASSERT_TRUE(a.client.leaveRoom());
  // The server picks the remaining player without a request from either client.
  ASSERT_TRUE(waitFor(b, "master 2"));
  EXPECT_TRUE(b.recorder.has("leave 1"));
  EXPECT_TRUE(b.client.isMasterClient());
  // The new master may now send what only the master may.
  ASSERT_TRUE(b.client.raiseEvent(111));
  EXPECT_TRUE(waitFor(b, "event 111 from 2 bytes 0"));
}

TEST_F(RelayServerTest, ADroppedPlayerTurnsInactiveForItsTimeToLiveAndMayComeBack) {
  TestClient& a = connected("Anna");
  TestClient& b = connected("Ben");
  // A player time to live of 3000 ms leaves enough time for the drop to be noticed and for the way
  // back below.
  roomOfTwo(a, b, "Anna", twoSeats(true, 3000));
  b.client.simulateDisconnect();
  ASSERT_TRUE(waitFor(b, "disconnected 6"));
  ASSERT_TRUE(waitFor(a, "inactive 2"));
  // The seat is kept: the player stays in the list at the same index and is only marked.
  EXPECT_TRUE(a.client.room()->players[1].inactive);
  // Back under the same account, within the time to live: the same actor.
  a.recorder.lines.clear();
  b.recorder.lines.clear();
  // A ticket is good for one showing, so coming back needs a new one for the same account.
  ASSERT_TRUE(b.client.connect("127.0.0.1", server->port(), ticketFor("Ben")));
  ASSERT_TRUE(pump([&] { return b.client.isConnectedAndReady(); }));
  // Connecting only brings the client back to the server. It has to ask for the room again, and
  // the account leads to its old seat, so the actor is still 2.
  ASSERT_TRUE(b.client.joinRoom("Anna"));
  ASSERT_TRUE(waitFor(b, "joined"));
  EXPECT_EQ(b.client.localPlayer()->actor, 2);
  EXPECT_TRUE(waitFor(a, "enter 2"));
  EXPECT_FALSE(a.client.room()->players[1].inactive);
}

TEST_F(RelayServerTest, AnInactivePlayerLeavesForGoodWhenItsTimeToLiveEnds) {
  TestClient& a = connected("Anna");
  TestClient& b = connected("Ben");
  roomOfTwo(a, b, "Anna", twoSeats(true, 300));
  // Leaving on purpose gives the seat up at once, even in a room with a time to live. That is why
  // the return below gets a new number: 1 and 2 were given out, so it becomes 3.
  ASSERT_TRUE(a.client.leaveRoom());  // the master goes: Ben takes over
  ASSERT_TRUE(waitFor(b, "master 2"));
  a.recorder.lines.clear();
  ASSERT_TRUE(a.client.joinRoom("Anna"));
  ASSERT_TRUE(waitFor(a, "joined", 3000));
  EXPECT_EQ(a.client.localPlayer()->actor, 3);  // left for good: a new actor
  // Dropping, unlike leaving, goes through the inactive state first, and the 300 ms start to count
  // for actor 3.
  a.client.simulateDisconnect();
  ASSERT_TRUE(waitFor(b, "inactive 3"));
  EXPECT_TRUE(waitFor(b, "leave 3", 2000));
  // Only Ben is left: the expired seat is removed from the list and not just marked.
  EXPECT_EQ(b.client.room()->players.size(), 1u);
}

TEST_F(RelayServerTest, ARoomClosesWhenItsLastPlayerLeavesOrItsEmptyTimeToLiveEnds) {
  TestClient& a = connected("Anna");
  TestClient& b = connected("Ben");
  // With an empty time to live of 0 the room goes with its last player, so a join by name right
  // afterwards finds nothing.
  ASSERT_TRUE(a.client.createRoom("Gone", twoSeats(true, 0, 0)));
  ASSERT_TRUE(waitFor(a, "joined"));
  ASSERT_TRUE(a.client.leaveRoom());
  ASSERT_TRUE(waitFor(a, "left"));
  ASSERT_TRUE(b.client.joinRoom("Gone"));
  EXPECT_TRUE(waitFor(b, "join failed 32758"));

  a.recorder.lines.clear();
  // This room outlasts its last player by 400 ms, enough for Ben to enter it while it stands
  // empty.
  ASSERT_TRUE(a.client.createRoom("Kept", twoSeats(true, 0, 400)));
  ASSERT_TRUE(waitFor(a, "joined"));
  a.recorder.lines.clear();
  ASSERT_TRUE(a.client.leaveRoom());
  ASSERT_TRUE(waitFor(a, "left"));
  ASSERT_TRUE(b.client.joinRoom("Kept"));
  ASSERT_TRUE(waitFor(b, "joined"));
  // Ben did not create the room, but he is the only player in it, so the role falls to him.
  EXPECT_TRUE(b.client.isMasterClient());
  ASSERT_TRUE(b.client.leaveRoom());
  ASSERT_TRUE(waitFor(b, "left"));
  // Waits past the 400 ms, counted anew since Ben left, so the room must be gone when Anna asks
  // for it.
  pumpFor(600);
  ASSERT_TRUE(a.client.joinRoom("Kept"));
  EXPECT_TRUE(waitFor(a, "join failed 32758"));
}

TEST_F(RelayServerTest, ADisconnectByTheClientIsReportedWithItsCause) {
  TestClient& a = connected("Anna");
  ASSERT_TRUE(a.client.disconnect());
  // The client is told of its own disconnect through the same callback as for a lost connection;
  // the number tells them apart (1 here, 6 for a simulated drop).
  EXPECT_TRUE(waitFor(a, "disconnected 1"));
  EXPECT_FALSE(a.client.isConnected());
}

// The relay checks with the public half of the pair the backend signs with,
// both kept in one key folder as ./play keeps them.
class RelayWithBackendTest : public RelayServerTest {
 protected:
  void adjust(relay_server::ServerSettings& settings) override {
    // Runs in SetUp, before the test starts the backend, so the pair is made here and the backend
    // finds it in the same folder.
    auto made = tickets::loadOrCreateKeyPair(folder.path().string(), tickets::kTicketKeyName);
    ASSERT_TRUE(made);
    // Replaces the pair startServer had just generated, so that ticketFor still signs with the
    // secret that matches the server's public key.
    keys = *made;
    settings.ticketKey = keys.publicKey;
  }
  // A device login, a display name and the ticket of the login's answer.
  nlohmann::json loginAs(const std::string& displayName) {
    httplib::Client http("127.0.0.1", backend.port());
    auto post = [&](const std::string& path, const nlohmann::json& body, const std::string& token = {}) {
      httplib::Headers headers;
      if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
      auto answer = http.Post(("/v1/" + path).c_str(), headers, body.dump(), "application/json");
      EXPECT_TRUE(answer && answer->status == 200) << path;
      // Parsing is told not to throw on bad JSON. The answer's content sits under "data", and with
      // no answer at all the result is a null value.
      return answer ? nlohmann::json::parse(answer->body, nullptr, false)["data"] : nlohmann::json();
    };
    // Derived from the name, so that both logins below reach the same account.
    const std::string device = "device-of-" + displayName;
    const std::string token = post("login/device", {{"deviceId", device}})["sessionToken"];
    post("account/display-name", {{"displayName", displayName}}, token);
    // Logs in a second time because a ticket carries the display name: the one from the first
    // login was issued before the name was set.
    return post("login/device", {{"deviceId", device}});
  }

  // Declared before the backend and therefore destroyed after it, since the backend keeps its data
  // and keys in here.
  TempFolder folder;
  backend::BackendProcess backend;
};

TEST_F(RelayWithBackendTest, ATicketTheBackendIssuesAtLoginLetsThePlayerInOnceUnderItsDisplayName) {
  // Passes the key folder that adjust filled, which is what makes the relay accept the backend's
  // signature.
  ASSERT_TRUE(backend.start(BG_BACKEND_PROGRAM, {"--password-cost", "test", "--data", (folder / "backend").string(),
                                                 "--ticket-keys", folder.path().string()}));
  const nlohmann::json login = loginAs("Anna");
  const std::string ticket = login.value("ticket", "");
  ASSERT_FALSE(ticket.empty());
  TestClient& anna = connected("Anna", ticket);
  EXPECT_EQ(anna.client.nickname(), "Anna");
  // The account id comes from the backend's answer here, not from the "account-" prefix that
  // ticketFor uses.
  EXPECT_EQ(anna.client.userId(), login.value("accountId", ""));
  ASSERT_TRUE(anna.client.createRoom("Anna's", twoSeats()));
  ASSERT_TRUE(waitFor(anna, "joined"));
  EXPECT_EQ(anna.client.room()->players[0].nickname, "Anna");

  // The same ticket again, from another client: refused as a bad ticket.
  TestClient copy;
  // A local client again: it is registered so that waitFor services it, and taken off the list
  // before it goes out of scope.
  clients.push_back(&copy);
  ASSERT_TRUE(copy.client.connect("127.0.0.1", server->port(), ticket));
  EXPECT_TRUE(waitFor(copy, "disconnected 2"));
  EXPECT_FALSE(copy.recorder.has("connected"));
  clients.pop_back();
  // The refused copy must not have pushed out the player who used the ticket first.
  EXPECT_TRUE(anna.client.isConnectedAndReady());
}

}  // namespace
