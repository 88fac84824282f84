// The lobby against the real bg-relay and bg-backend: the own room, a search
// that finds nobody, two searchers, a taken room name, a join by name with
// its start and cancel, a room that is not the inviter's, and the ways back.
#include "online/lobby/match_making.h"

#include <gtest/gtest.h>

#include "simulation/online_start_check.h"

#include "lobby_fixture.h"
#include "online/lobby/room_checks.h"
#include "shell/main_menu/pending_rooms.h"

namespace {

using LobbyRooms = LobbyTest;

// Stays alone in the lobby and checks that nothing starts by itself: the room, both seats, the
// button and the info panel must keep their resting state.
TEST_F(LobbyRooms, APlayerAloneWaitsInTheOwnInvisibleRoomWithoutACountdown) {
  openLobby();
  EXPECT_TRUE(infoShown());  // "Connecting"
  EXPECT_EQ(infoText(), textOf("CONNECTING"));
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  EXPECT_EQ(appRoom()->name, RelayManager::Client()->nickname());  // the name invitations carry
  EXPECT_EQ(appRoom()->name, manager().displayname);
  // Two seconds of stepping give a wrongly started countdown time to show, since the expected
  // result is that nothing happens and there is no event to poll for.
  idle(2);
  EXPECT_EQ(lobby().state, -1);
  EXPECT_FALSE(infoShown());
  EXPECT_EQ(seatName(0), manager().displayname);
  EXPECT_EQ(seatName(1), textOf("Matchmaking_AnyPlayer"));
  EXPECT_EQ(buttonText(), textOf("Matchmaking_Start"));
  // The own avatar is on the room for the other player's seat display.
  ASSERT_NE(RelayManager::LocalPlayer(), nullptr);
  EXPECT_TRUE(RelayManager::LocalPlayer()->properties.contains("avatar"));
}

// Follows one search through both of its countdowns: waiting first holds the end of the search,
// then, once the bot is seated, the end of the start countdown. Both are server times in seconds,
// so they can be compared with RelayManager::Time().
TEST_F(LobbyRooms, ASearchWithNobodySeatsTheBotAtTheEndAndStartsTwoSecondsLater) {
  openLobby();
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  press(lobby_layout::kStartCancel);
  // The state alone is not enough to go on, because waiting is read below as the search end and
  // must already be set.
  ASSERT_TRUE(until([&] { return lobby().state == MatchMaking::State_Searching && lobby().waiting > 0; }));
  const relay::RoomView* room = appRoom();
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->options.visible);
  EXPECT_TRUE(RelayManager::IsMasterClient());
  EXPECT_EQ(buttonText(), textOf("Matchmaking_Cancel"));
  EXPECT_EQ(infoText(), lobby().searchtxt);
  const double searchEnd = lobby().waiting;
  // A refused timer would come back empty and turn into 0, which is far from searchEnd, so this
  // also proves that guests accept the end the master chose with a limit of 7 seconds.
  EXPECT_NEAR(lobby::AcceptedTimer(searchEnd, RelayManager::TimeUntil(searchEnd), 7).value_or(0), searchEnd, 1e-9);
  // Before the end the empty seat still offers any player.
  EXPECT_EQ(seatName(1), textOf("Matchmaking_AnyPlayer"));
  ASSERT_TRUE(until([&] { return lobby().state == MatchMaking::State_Waiting; }));
  EXPECT_GE(RelayManager::Time(), searchEnd);  // the bot comes at the end of the search countdown, not before
  EXPECT_EQ(seatName(1), world().botname);
  EXPECT_TRUE(sim::IsGeneratedBotName(world().botname));
  // Polled rather than checked at once, because the room has to be both hidden and closed and the
  // change may take some steps to show in the app's view of it.
  EXPECT_TRUE(until([&] { return !appRoom()->options.visible && !appRoom()->options.open; }, 5));
  const double startEnd = lobby().waiting;
  // With a search end at 100.0 the start end must lie near 102.0; the half second allows for the
  // step in which the app notices that the search is over.
  EXPECT_NEAR(startEnd - searchEnd, MatchMaking::STARTS_IN, 0.5);
  ASSERT_TRUE(until([&] { return matchStarting(); }));
  EXPECT_GE(RelayManager::Time(), startEnd);
  // The online match runs with one human; the simulation seats the bot.
  EXPECT_TRUE(until([&] { return loaded(scenes::Game) && RelayManager::Instance()->SimulationRunning(); }));
}

// The other player is in a visible room before the app searches, so the app's search finds that
// room and the app becomes the guest instead of opening a room as master.
TEST_F(LobbyRooms, TwoSearchersEndTheirCountdownsTogetherOnTheMastersSearchEnd) {
  Peer& other = peer("Searcher_A");
  relay::RoomOptions options = RelayManager::RoomOptionsFor(2, true);
  ASSERT_TRUE(other.client.joinRandomRoom(2, true, options));
  ASSERT_TRUE(until([&] { return other.client.inRoom(); }));
  openLobby();
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  // Taken only after the app has started and reached its own room, so that the start-up time does
  // not use up the seven seconds.
  const double searchEnd = other.serverSeconds() + 7;
  writeRoomVars(other, searchEnd);
  press(lobby_layout::kStartCancel);
  ASSERT_TRUE(until([&] { return appRoom() && appRoom()->players.size() == 2 && lobby().waiting > 0; }));
  EXPECT_FALSE(RelayManager::IsMasterClient());
  // Compared exactly, without a tolerance: the guest must use the master's number itself and not
  // work out an end from its own clock.
  EXPECT_EQ(lobby().waiting, searchEnd);  // the master's end, taken as it stands
  EXPECT_EQ(world().botname, "Player#007FF12345");
  ASSERT_TRUE(until([&] { return seatName(1) == other.name || seatName(0) == other.name; }));
  // The master ends the search and starts; the guest follows its start event.
  ASSERT_TRUE(until([&] { return other.serverSeconds() > searchEnd + MatchMaking::STARTS_IN; }));
  EXPECT_NE(lobby().state, MatchMaking::State_Searching);  // the guest's search ended at the same server time
  // The peer is a bare relay client without lobby logic, so the test has to raise the master's
  // start event itself.
  other.client.raiseEvent(uint8_t(RelayManager::RelayEventCode::StartGame));
  EXPECT_TRUE(until([&] { return matchStarting(); }));
}

// Here writeRoomVars is left out on purpose of the setup: the room's first timer and bot name are
// the unacceptable ones, so whatever the guest shows cannot come from an earlier valid value.
TEST_F(LobbyRooms, AGuestIgnoresASearchEndBeyondOneCountdownAndAOneSeatRoom) {
  Peer& other = peer("Searcher_B");
  ASSERT_TRUE(other.client.joinRandomRoom(2, true, RelayManager::RoomOptionsFor(2, true)));
  ASSERT_TRUE(until([&] { return other.client.inRoom(); }));
  openLobby();
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  press(lobby_layout::kStartCancel);
  ASSERT_TRUE(until([&] { return appRoom() && appRoom()->players.size() == 2; }));
  other.client.setRoomProperties({{"newtimer", relay::PropertyValue(other.serverSeconds() + 3600)},
                                  {"bot1name", relay::PropertyValue(std::string("<color=#ff0000>Evil</color>"))}});
  // Sent when two players are already inside, so a guest that took the value over would show a
  // playercount of 1.
  other.client.setRoomProperties({{relay::kMaxPlayersKey, relay::PropertyValue(uint8_t(1))}});
  idle(1.5);
  // At server time 100 the refused end is 3700, while the limit checked here is about 160, so the
  // two cannot be confused.
  EXPECT_LT(lobby().waiting, other.serverSeconds() + 60);
  EXPECT_EQ(lobby().playercount, 2);
  EXPECT_NE(world().botname, "<color=#ff0000>Evil</color>");
}

TEST_F(LobbyRooms, ATakenRoomNameGetsANumberAndInvitingFromItIsRefused) {
  openLobby([](platform::App&) {});
  // Another player holds a room under the app's display name before the lobby makes its own.
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  const std::string name = manager().displayname;
  // Leaving the lobby first gives up the app's own room, so the other player can create one under
  // the same name.
  press(lobby_layout::kBack);
  ASSERT_TRUE(until([&] { return !lobbyOpen() && world().in_mainmenu; }));
  Peer& other = peer("Holder");
  ASSERT_TRUE(other.client.createRoom(name, RelayManager::RoomOptionsFor(2, false)));
  ASSERT_TRUE(until([&] { return other.client.inRoom(); }));
  world().LoadMatchMakingScreen();
  // inOwnRoom compares with the lobby's OwnRoomName, so it also holds for the numbered name and
  // not just for the plain display name.
  ASSERT_TRUE(until([&] { return MatchMaking::instance && inOwnRoom(); }));
  const std::string numbered = appRoom()->name;
  ASSERT_TRUE(numbered.starts_with(name)) << numbered;
  // For a display name "Anna" and a room "Anna417" this leaves "417", which must be digits only
  // and between 1 and 999999.
  const std::string number = numbered.substr(name.size());
  ASSERT_FALSE(number.empty());
  EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
  EXPECT_GE(std::stol(number), 1);
  EXPECT_LE(std::stol(number), 999999);
  // Invitations carry the display name, and here that name leads to the other player's room, so
  // the lobby has to refuse with an alert.
  lobby().InvitePressed(0);
  ASSERT_TRUE(until([&] { return !alertText().empty(); }, 5));
  EXPECT_EQ(alertText(), textOf("PLAYFAB_ROOM_IN_USE"));
}

// Plays the inviter by hand through its whole part: start, cancel, start again and the final start
// event, with the app following as guest.
TEST_F(LobbyRooms, AnInvitedPlayerJoinsByNameStartsOnTheInvitersEventAndStopsOnItsCancel) {
  Peer& inviter = peer("Inviter_C");
  ASSERT_TRUE(inviter.client.createRoom(inviter.name, RelayManager::RoomOptionsFor(2, false)));
  ASSERT_TRUE(until([&] { return inviter.client.inRoom(); }));
  writeRoomVars(inviter, inviter.serverSeconds() + 7);
  // The inviter's room exists and holds its properties before the app starts, because the lobby
  // tries the join as soon as it opens with a pending name.
  openLobby({}, inviter.name);
  EXPECT_TRUE(lobby().isInvited);
  ASSERT_TRUE(until([&] { return appRoom() && appRoom()->name == inviter.name && !world().TouchBlockShown(); }));
  EXPECT_TRUE(PendingRooms::soll_joinen.empty());
  EXPECT_FALSE(RelayManager::IsMasterClient());
  EXPECT_EQ(buttonText(), textOf("Matchmaking_Cancel"));
  // The room does hold a search end, but a guest who came by invitation shows no search countdown
  // for it.
  EXPECT_FALSE(infoShown());
  // The inviter starts: a start countdown of two seconds.
  inviter.client.raiseEvent(uint8_t(RelayManager::RelayEventCode::CloseGame));
  ASSERT_TRUE(until([&] { return lobby().state == MatchMaking::State_Waiting; }, 5));
  EXPECT_TRUE(infoShown());
  EXPECT_TRUE(infoText().starts_with(lobby().waittxt)) << infoText();
  // It cancels: the countdown stops and the guest stays in the room.
  inviter.client.setRoomProperties({{"cancel", relay::PropertyValue(inviter.serverSeconds())}});
  ASSERT_TRUE(until([&] { return lobby().state == -1; }, 5));
  EXPECT_FALSE(infoShown());
  idle(0.5);
  ASSERT_NE(appRoom(), nullptr);
  EXPECT_EQ(appRoom()->name, inviter.name);
  EXPECT_FALSE(world().TouchBlockShown());
  // Started again, its countdown runs out and the inviter's start event starts the match.
  inviter.client.raiseEvent(uint8_t(RelayManager::RelayEventCode::CloseGame));
  ASSERT_TRUE(until([&] { return lobby().state == MatchMaking::State_Waiting; }, 5));
  // The state returns to -1 after a countdown that ran out as well as after a cancel. The info
  // text tells them apart: here it stays at 0, while a cancel hides the panel.
  ASSERT_TRUE(until([&] { return lobby().state == -1; }, 10));
  EXPECT_EQ(infoText(), lobby().waittxt + " 0");
  inviter.client.raiseEvent(uint8_t(RelayManager::RelayEventCode::StartGame));
  EXPECT_TRUE(until([&] { return matchStarting(); }));
}

// The room is named "Friend_D" but its master is called "Stranger_D", so the join itself succeeds
// and the lobby has to notice the mismatch afterwards and leave.
TEST_F(LobbyRooms, AJoinByNameIntoARoomWhoseMasterIsSomeoneElseLeavesForTheOwnRoom) {
  Peer& stranger = peer("Stranger_D");
  ASSERT_TRUE(stranger.client.createRoom("Friend_D", RelayManager::RoomOptionsFor(2, false)));
  ASSERT_TRUE(until([&] { return stranger.client.inRoom(); }));
  openLobby({}, "Friend_D");
  ASSERT_TRUE(until([&] { return !alertText().empty(); }));
  EXPECT_EQ(alertText(), textOf("PLAYFAB_NOINVITATION"));
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  EXPECT_FALSE(lobby().isInvited);
  // Seen from the stranger's side: one player left means that the app really went out of the room.
  EXPECT_EQ(stranger.room().players.size(), 1u);
}

TEST_F(LobbyRooms, AnInvitedPlayerWhoseRoomIsGoneGetsTheAlertAndTheOwnRoom) {
  openLobby({}, "Nobody_Here_E");
  ASSERT_TRUE(until([&] { return !alertText().empty(); }));
  EXPECT_EQ(alertText(), textOf("PLAYFAB_NOINVITATION"));
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
}

TEST_F(LobbyRooms, BackDisconnectsAndReturnsToTheMainMenu) {
  openLobby();
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  press(lobby_layout::kBack);
  ASSERT_TRUE(until([&] { return !lobbyOpen() && world().in_mainmenu; }, 5));
  EXPECT_FALSE(RelayManager::Connected());
  EXPECT_TRUE(alertText().empty());
  // The instance must be cleared with the scene, since openLobby waits for a non-null one and
  // would take a stale pointer for an opened lobby.
  EXPECT_EQ(MatchMaking::instance, nullptr);
}

TEST_F(LobbyRooms, ALostRelayShowsTheErrorAndReturnsToTheMainMenu) {
  openLobby();
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  relayServer.stop(9);
  // The wait is longer than the usual 30 seconds, because the app first has to notice that the
  // connection has gone silent.
  ASSERT_TRUE(until([&] { return !lobbyOpen() && world().in_mainmenu; }, 40));
  ASSERT_TRUE(until([&] { return !alertText().empty(); }, 5));
  EXPECT_EQ(alertText(), textOf("PLAYFAB_ERROR"));
}

// The login needs only the backend, so the app still reaches its main menu and opens the lobby;
// the relay connect is the first thing to fail.
TEST_F(LobbyRooms, WithoutARelayTheConnectEndsWithinItsBoundWithTheErrorAndTheWayBack) {
  relayServer.stop(9);  // its port now answers nothing
  openLobby();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(until([&] { return !lobbyOpen() && world().in_mainmenu; }, 40));
  // The wait above allows 40 seconds, so a return that comes between 30 and 40 fails here with its
  // measured time and not as a plain timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  ASSERT_TRUE(until([&] { return !alertText().empty(); }, 5));
  EXPECT_EQ(alertText(), textOf("PLAYFAB_ERROR"));
}

// The reverse of the invited guest's test: the app is the master, and the peer's recorded events
// show what a guest receives from it.
TEST_F(LobbyRooms, TheInviterWithItsGuestPresentStartsATwoSecondCountdownAndTheMatch) {
  openLobby();
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  Peer& guest = peer("Guest_G");
  ASSERT_TRUE(guest.client.joinRoom(manager().displayname));
  ASSERT_TRUE(until([&] { return guest.client.inRoom(); }));
  guest.client.setLocalPlayerProperties({{"avatar", relay::PropertyValue(int32_t(42))}});  // out of range
  ASSERT_TRUE(until([&] { return seatName(1) == guest.name; }));
  EXPECT_TRUE(lobby().belegt[1]);
  // A cancel first: the guest hears "cancel".
  press(lobby_layout::kStartCancel);
  ASSERT_TRUE(until([&] { return guest.events.size() == 1; }, 5));
  EXPECT_EQ(guest.events[0], uint8_t(RelayManager::RelayEventCode::CloseGame));
  ASSERT_TRUE(until([&] { return lobby().state == MatchMaking::State_Waiting; }, 5));
  press(lobby_layout::kStartCancel);
  // The cancel reaches the guest as a property and adds nothing to its events, which is why the
  // count goes from 1 to 3 over the second start: CloseGame, then StartGame.
  ASSERT_TRUE(until([&] { return guest.room().properties.contains("cancel"); }, 5));
  EXPECT_EQ(lobby().state, -1);
  EXPECT_EQ(buttonText(), textOf("Matchmaking_Start"));
  // Started again, the countdown runs out and the inviter starts the match for both.
  press(lobby_layout::kStartCancel);
  ASSERT_TRUE(until([&] { return guest.events.size() == 3; }, 10));
  EXPECT_EQ(guest.events[1], uint8_t(RelayManager::RelayEventCode::CloseGame));
  EXPECT_EQ(guest.events[2], uint8_t(RelayManager::RelayEventCode::StartGame));
  EXPECT_TRUE(until([&] { return matchStarting(); }));
}

TEST_F(LobbyRooms, AKickFromTheMasterShowsTheAlertAndTakesTheGuestBackToItsOwnRoom) {
  Peer& other = peer("Master_F");
  ASSERT_TRUE(other.client.joinRandomRoom(2, true, RelayManager::RoomOptionsFor(2, true)));
  ASSERT_TRUE(until([&] { return other.client.inRoom(); }));
  writeRoomVars(other, other.serverSeconds() + 7);
  openLobby();
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  press(lobby_layout::kStartCancel);
  // Waiting for a set timer makes sure that a search is running when the kick arrives, so the
  // state of -1 at the end shows that the kick ended it.
  ASSERT_TRUE(until([&] { return appRoom() && appRoom()->players.size() == 2 && lobby().waiting > 0; }));
  // The last argument limits the event to the app's own actor number in this room.
  other.client.raiseEvent(uint8_t(RelayManager::RelayEventCode::Kick), {}, {appRoom()->localActor});
  ASSERT_TRUE(until([&] { return !alertText().empty(); }, 5));
  EXPECT_EQ(alertText(), textOf("Matchmaking_Kicked"));
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  EXPECT_EQ(lobby().state, -1);
  EXPECT_EQ(other.room().players.size(), 1u);
}

// Launches directly instead of through openLobby, which asserts a login that cannot happen here.
TEST_F(LobbyRooms, WithoutALoginTheLobbyShowsTheErrorAndGoesBack) {
  server.stop(9);  // no backend: no account, no ticket
  launch();
  // The world is checked for null first, because the polling begins before the app has necessarily
  // created it.
  ASSERT_TRUE(until([&] { return World::getInstance() && world().in_mainmenu; }, 40));
  world().LoadMatchMakingScreen();
  ASSERT_TRUE(until([&] { return !alertText().empty(); }, 10));
  EXPECT_EQ(alertText(), textOf("PLAYFAB_ERROR"));
  EXPECT_TRUE(until([&] { return !lobbyOpen() && world().in_mainmenu; }, 5));
  EXPECT_FALSE(RelayManager::Connected());
}

TEST_F(LobbyRooms, TheBackKeyLeavesTheLobbyLikeItsBackButton) {
  openLobby();
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  driver->pressBack();
  ASSERT_TRUE(until([&] { return !lobbyOpen() && world().in_mainmenu; }, 5));
  EXPECT_FALSE(RelayManager::Connected());
}

}  // namespace
