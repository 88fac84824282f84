#pragma once
// The relay connection manager of the hub: the app's one relay client
// (connect with a fresh ticket, the per-frame service, rooms, the lobby's
// events, the server clock, readiness for game input) and the app's
// simulation runner, chosen at each match start (the local runner for a match
// on this device, the sync-test runner when asked for, the networked runner
// over the relay online), with the start records of both kinds of match.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/relay/relay_callbacks.h"
#include "platform/relay/relay_client.h"
#include "platform/relay/relay_tick_link.h"
#include "platform/runtime/runtime.h"
#include "shell/match_start/runtime_config_container.h"
#include "simulation/game.h"

class RelayManager : public platform::Behaviour {
 public:
  // The lobby's custom events (sent without payload, reliably).
  enum class RelayEventCode : uint8_t { StartGame = 110, CloseGame = 111, MakeVisible = 112, Kick = 113 };
  // The relay server's simulation plugin that every room of the app names.
  static constexpr const char* kSimulationPlugin = "bg-lockstep";

  // The hub's relay manager; nullptr when "Main" holds none.
  static RelayManager* Instance();

  // --- The simulation runner and the match start (relay_manager.cpp, relay_start.cpp).

  // The app's simulation runner (there is one for the whole run; a match runs on it or not).
  // A match start may replace it; its assets and event bus stay, and with them their listeners.
  sim::Runner& Runner() { return *runner_; }
  // Local matches run on the sync-test runner, which checks every tick for a desync (for debugging).
  bool syncTestOffline = false;
  // A match runs on the runner.
  bool SimulationRunning() const { return runner_ && runner_->isRunning(); }
  // Stops every running simulation.
  void StopSimulation();

  // Fills the start record for a local match and starts it (currentColor is not used).
  void StartSimulationOffline(Vestra::RuntimeConfigContainer& container, int LocalPlayer, int Bots, int currentColor,
                              bool continueGame);
  // Fills the start record for a match over the relay and starts the networked runner on the
  // room's lockstep session; false when the client is in no room or the runner does not start.
  bool StartSimulationOnline(Vestra::RuntimeConfigContainer& container);
  // Goes on with the online match from a verified frame (the reconnect path): the start
  // record the relay confirmed, the frame's bytes, two players of which one is local.
  bool ResumeSimulationOnline(std::span<const uint8_t> frame);
  // The start record the relay confirmed for the running (or last) online match; none before.
  const std::optional<std::vector<uint8_t>>& ConfirmedStartRecord() const { return confirmedStart_; }
  // The runner has started a match: sends the start record of each local player.
  void OnGameStart();
  // The runner resynchronised a match (one log line).
  void OnGameResync();
  // Unused, kept for the scene's bindings.
  void CopyTo(const sim::RuntimeConfig&, int, int) {}

  // --- The relay client (relay_connection.cpp, relay_rooms.cpp). Every relay callback arrives on
  // the main thread from inside the per-frame service (update).

  // The current relay client; nullptr until the first Connect, then replaced at every Connect.
  static platform::relay::RelayClient* Client();
  // Registers a party for the relay callbacks of the current client and of every later one.
  static void AddCallbacks(platform::relay::RelayCallbacks* callbacks);
  // Undoes AddCallbacks (call it before the party goes away).
  static void RemoveCallbacks(platform::relay::RelayCallbacks* callbacks);

  // Makes a new client and connects it, with a fresh ticket from the backend, to the relay of
  // the relay settings; the relay names the player by the ticket's display name (the nickname
  // asked for is only compared with it). Without a backend, ticket or relay address the
  // registered parties hear onDisconnected(ConnectFailed). Disconnect first and wait until
  // Connected is false.
  static void Connect(const std::string& nickname);
  // The reconnect path: once the client is disconnected, connects it again with a fresh ticket
  // and rejoins its room (onJoinedRoom or onJoinRoomFailed follow); false without a room to go to.
  static bool Reconnect();
  // A client exists and is connected.
  static bool Connected();
  // Disconnects the client by its own logic; false when there is no client (Client stays).
  static bool Disconnect();
  // The client is connected and ready and may create or join a room.
  static bool ReadyToCreateOrJoin();
  // The client is in a room.
  static bool InRoom();

  // The options of every room the app creates: seats, visibility, the plugin and the times to live.
  static platform::relay::RoomOptions RoomOptionsFor(uint8_t maxPlayers, bool visible);
  // Asks to create a room of that name with the app's room options; false when it was not sent.
  static bool CreateRoom(uint8_t maxPlayers, bool visible, const std::string& roomName);
  // Asks to join the room of that name; false when it was not sent.
  static bool JoinRoom(const std::string& roomName);
  // Asks to join a random open room of expectedMaxPlayers seats, or to create one with the options.
  static bool JoinOrCreateRoom(uint8_t expectedMaxPlayers, const platform::relay::RoomOptions& options);
  // Asks to join any random open room.
  static bool JoinRandomRoom();
  // Joins the default lobby (the relay has one: a ready client is in it; one log line).
  static void JoinLobby();
  // Leaves the current room for good (not as an inactive player); false when not sent.
  static bool LeaveRoom();

  // The room's master only: raises StartGame (110) to every player of the room, the sender included.
  static void SendGameStarted();
  // The room's master only: raises CloseGame (111) to every player of the room.
  static void CloseGame();
  // The room's master only: raises MakeVisible (112) to every player of the room.
  static void MakeVisible();
  // The room's master only (the relay refuses it from a guest): raises Kick (113) to that player.
  static void Kick(const platform::relay::RoomPlayer& player);

  // The relay server's clock in milliseconds (0 without a client or before its first answer).
  static uint32_t ServerTimestamp();
  // The relay server's clock in seconds (0 to 4294967.295), read once per rendered frame.
  static double Time();
  // Seconds from Time() to the server time `until` (negative once it has passed), counted on the
  // wrapped 32-bit difference of milliseconds, so a countdown across the clock's wrap ends.
  static double TimeUntil(double until);
  // Seconds from the server time `now` to `until` on the wrapped 32-bit difference of milliseconds.
  static double SecondsBetween(double now, double until);
  // The client is in a room and the local player is its master.
  static bool IsMasterClient();
  // The client's local player; nullptr without a client or a room.
  static const platform::relay::RoomPlayer* LocalPlayer();
  // The players of the current room by actor number, ascending; empty outside a room.
  static std::vector<platform::relay::RoomPlayer> PlayerList();
  // The number of players in the current room; 0 outside a room.
  static int PlayerCount();
  // The local player's place in PlayerList; the list's length when it is not there.
  static int GetPlayerIndex();
  // No player of the room is inactive (after a rejoin: the match may go on).
  static bool ReconnectPossible();
  // The local player's user id (the ticket's account id); empty without a client.
  static std::string GetSimulationClientID();
  // How long a dropped player keeps the seat, in milliseconds: 20000 with reconnects, else the
  // relay settings' player time to live (seconds, default 0) times 1000.
  static int GetPlayerTTL();
  // How long an empty room is kept, in milliseconds: 10000 with reconnects, else 0.
  static int GetEmptRoomTTL();
  // Empty when game input of an online match may be sent; otherwise the first reason why not.
  static std::string ReadyForAction();
  // Stops the client's traffic, so that the connection times out as if the network had gone
  // (the hub's D key in a build that is not live).
  static void SimulateDisconnect();

  void awake() override;
  // The per-frame service: the client sends, receives and calls the callbacks; then the runner.
  void update() override;
  void onDestroy() override;

  // Stand for a client's state in tests of the table without a relay (off in the app).
  bool inRoom = false;
  bool connected = false;

 private:
  // Starts the runner on a copy of the record taken through its byte form.
  bool StartRunner(const sim::RuntimeConfig& config, int playerCount, int localPlayers);
  // Stops the running match and makes the runner an R (keeping it when it is one).
  template <class R>
  R& UseRunner();

  // Every runner of the app runs over these.
  platform::lockstep::AssetStore assets_;
  platform::lockstep::EventBus events_;
  std::unique_ptr<sim::Runner> runner_ = std::make_unique<sim::LocalRunner>(assets_, events_);
  int localPlayerCount_ = 0;
  // The networked runner's line to the room's lockstep session (over the current client).
  std::unique_ptr<platform::relay::RelayTickLink> tickLink_;
  std::optional<std::vector<uint8_t>> confirmedStart_;  // the record the relay chose, kept across a reconnect
  int confirmedLocalPlayer_ = 0;
};
