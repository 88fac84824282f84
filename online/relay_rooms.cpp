// The relay client's room side of the relay manager: the app's room options,
// creating, joining and leaving rooms, the lobby's events and the room's players.
#include <string>

#include "config/debug.h"
#include "online/relay_manager.h"
#include "online/relay_state.h"

namespace relay = platform::relay;

namespace {

// Raises a lobby event to everyone in the room when the local player is its master.
void raiseAsMaster(RelayManager::RelayEventCode code) {
  // Without a client, outside a room or on a device that is not the master, the event is dropped
  // and the caller hears nothing.
  relay::RelayClient* client = RelayManager::Client();
  if (!client || !client->inRoom() || !client->isMasterClient()) return;
  client->raiseEvent(static_cast<uint8_t>(code));
}

}  // namespace

relay::RoomOptions RelayManager::RoomOptionsFor(uint8_t maxPlayers, bool visible) {
  relay::RoomOptions options;
  options.maxPlayers = maxPlayers;
  options.visible = visible;
  options.plugins = {kSimulationPlugin};
  options.playerTtlMs = GetPlayerTTL();
  options.emptyRoomTtlMs = GetEmptRoomTTL();
  return options;
}

bool RelayManager::CreateRoom(uint8_t maxPlayers, bool visible, const std::string& roomName) {
  relay::RelayClient* client = Client();
  // The client is tested first, so a missing one gives false without building any options or
  // dereferencing null. The other join calls below use the same form.
  return client && client->createRoom(roomName, RoomOptionsFor(maxPlayers, visible));
}

bool RelayManager::JoinRoom(const std::string& roomName) {
  relay::RelayClient* client = Client();
  return client && client->joinRoom(roomName);
}

bool RelayManager::JoinOrCreateRoom(uint8_t expectedMaxPlayers, const relay::RoomOptions& options) {
  relay::RelayClient* client = Client();
  return client && client->joinRandomRoom(expectedMaxPlayers, true, options);
}

bool RelayManager::JoinRandomRoom() {
  relay::RelayClient* client = Client();
  return client && client->joinRandomRoom(0);
}

void RelayManager::JoinLobby() { Debug::Log("RelayManager.JoinLobby: a ready client is in the relay's one lobby"); }

bool RelayManager::LeaveRoom() {
  relay::RelayClient* client = Client();
  if (!client) return false;
  // Cleared before leaving, so that a deliberate leave does not count as a lost room that a later
  // reconnect should go back to. It stays cleared even when leaveRoom returns false.
  RelayState::Get().rejoinPending = false;
  return client->leaveRoom();
}

void RelayManager::SendGameStarted() { raiseAsMaster(RelayEventCode::StartGame); }

void RelayManager::CloseGame() { raiseAsMaster(RelayEventCode::CloseGame); }

void RelayManager::MakeVisible() { raiseAsMaster(RelayEventCode::MakeVisible); }

void RelayManager::Kick(const relay::RoomPlayer& player) {
  relay::RelayClient* client = Client();
  if (!client || !client->inRoom() || !client->isMasterClient()) return;
  Debug::Log("Kicke " + player.nickname);
  // Unlike raiseAsMaster, this call names a target list, holding just the actor of the player to
  // be removed.
  client->raiseEvent(static_cast<uint8_t>(RelayEventCode::Kick), {}, {player.actor});
}

bool RelayManager::IsMasterClient() {
  const relay::RelayClient* client = Client();
  return client && client->inRoom() && client->isMasterClient();
}

const relay::RoomPlayer* RelayManager::LocalPlayer() {
  const relay::RelayClient* client = Client();
  return client ? client->localPlayer() : nullptr;
}

// The list is returned by value, a copy of the room's players at this moment. No client and no
// room both give an empty list.
std::vector<relay::RoomPlayer> RelayManager::PlayerList() {
  const relay::RelayClient* client = Client();
  const relay::RoomView* room = client ? client->room() : nullptr;
  return room ? room->players : std::vector<relay::RoomPlayer>{};
}

int RelayManager::PlayerCount() { return static_cast<int>(PlayerList().size()); }

// The index is the position in the room's list, not the actor number. When no entry is local the
// result is the list's size: 2 for two remote players, 0 outside a room.
int RelayManager::GetPlayerIndex() {
  const std::vector<relay::RoomPlayer> players = PlayerList();
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i].isLocal) return static_cast<int>(i);
  return static_cast<int>(players.size());
}

// A single inactive player gives false. An empty list has none, so the answer outside a room is
// true.
bool RelayManager::ReconnectPossible() {
  for (const relay::RoomPlayer& player : PlayerList())
    if (player.inactive) return false;
  return true;
}
