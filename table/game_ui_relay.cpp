// The in-game controls' side of the relay connection: a lost connection ends
// an online game with the "End_ConnectionLost" alert. The callbacks come from
// the relay client once it exists in the run.
#include <string>

#include "config/debug.h"
#include "config/globals.h"
#include "online/relay_manager.h"
#include "shell/hub/match_flags.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "table/board.h"
#include "table/game_ui.h"

void GameUI::RegisterRelayCallbacks() { Debug::LogVOSK("GameUI: relay callbacks are registered by the relay client"); }

void GameUI::UnregisterRelayCallbacks() {}

void GameUI::OnDisconnected(const std::string& cause) {
  if (World* world = World::getInstance()) world->Fast(true);
  Debug::Log("OnDisconnected");
  RelayManager* relay = RelayManager::Instance();
  const std::string ready = relay ? relay->ReadyForAction() : std::string();
  if (World* world = World::getInstance())
    world->AddEvent("disco", {{"reason", cause}, {"readyforaction", ready}}, true);
  if (cause == "DisconnectByClientLogic" || backToMainmenuRequested) return;
  // The callbacks stay registered after an online game; a late disconnect must not end an offline one.
  if (!WorldMatchFlags::multiplayer) {
    Debug::Log("OnDisconnected: no online game runs; nothing to end");
    return;
  }
  if (!Globals::TRY_RECONNECT) ShowConnectionLost();
}

void GameUI::OnJoinedRoom() {
  Debug::Log("OnJoinedRoom: the rejoin after a lost connection comes with the relay client");
}

void GameUI::OnJoinRoomFailed(short, const std::string& message) {
  Debug::LogVOSK("OnJoinRoomFailed: " + message);
  ShowConnectionLost();
}

void GameUI::ShowConnectionLost() {
  World* world = World::getInstance();
  if (!world) return;
  world->DeleteAlerts();
  world->DeletePopups();
  for (const char* name : {scenes::FriendsInfo, scenes::Friends})
    if (runtime().isSceneLoaded(name)) runtime().unloadScene(name);
  if (RelayManager* relay = RelayManager::Instance()) relay->StopSimulation();
  ++connectionLostAlerts;
  world->makeAlert(0, "", "End_ConnectionLost", true, 1, [this](int answer) { DisconnectOK(answer); });
}

void GameUI::DisconnectOK(int) {
  if (World* world = World::getInstance()) world->AddGameEvent(false, WorldMatchFlags::multiplayer);
  PerformBackToMainmenu();
}
