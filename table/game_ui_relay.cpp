// The in-game controls' side of the relay connection: a lost connection ends
// an online game with the "End_ConnectionLost" alert, or, with reconnects on,
// the match goes on from its last verified frame once the client is back in
// the room. The callbacks come from the relay client's per-frame service.
#include <string>

#include "config/debug.h"
#include "config/globals.h"
#include "online/relay_manager.h"
#include "shell/hub/match_flags.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "table/board.h"
#include "table/game_ui.h"

namespace {

// The relay callbacks that the controls act on, handed to them.
class GameUIRelayListener final : public platform::relay::RelayCallbacks {
 public:
  explicit GameUIRelayListener(GameUI& ui) : ui_(ui) {}
  void onDisconnected(platform::relay::DisconnectCause cause) override {
    ui_.OnDisconnected(cause == platform::relay::DisconnectCause::ClientLogic ? std::string("DisconnectByClientLogic")
                                                                              : platform::relay::describe(cause));
  }
  void onJoinedRoom() override { ui_.OnJoinedRoom(); }
  void onJoinRoomFailed(int32_t code, const std::string& message) override {
    ui_.OnJoinRoomFailed(static_cast<short>(code), message);
  }

 private:
  GameUI& ui_;
};

constexpr double kReconnectCheckSeconds = 0.2;

}  // namespace

void GameUI::RegisterRelayCallbacks() {
  if (!relayListener_) relayListener_ = std::make_unique<GameUIRelayListener>(*this);
  RelayManager::AddCallbacks(relayListener_.get());
}

void GameUI::UnregisterRelayCallbacks() {
  if (relayListener_) RelayManager::RemoveCallbacks(relayListener_.get());
}

void GameUI::OnDisconnected(const std::string& cause) {
  if (World* world = World::getInstance()) world->Fast(true);
  Debug::Log("OnDisconnected");
  const std::string ready = RelayManager::ReadyForAction();
  if (World* world = World::getInstance())
    world->AddEvent("disco", {{"reason", cause}, {"readyforaction", ready}}, true);
  if (cause == "DisconnectByClientLogic" || backToMainmenuRequested) return;
  // The callbacks stay registered after an online game; a late disconnect must not end an offline one.
  if (!WorldMatchFlags::multiplayer) {
    Debug::Log("OnDisconnected: no online game runs; nothing to end");
    return;
  }
  if (!Globals::TRY_RECONNECT) {
    ShowConnectionLost();
    return;
  }
  if (reconnecting_) return;  // a reconnect that failed again is tried again by the routine
  RelayManager* relay = RelayManager::Instance();
  const sim::Frame* frame = relay ? relay->Runner().verifiedFrame() : nullptr;
  std::optional<std::vector<uint8_t>> bytes = frame ? frame->toBytes() : std::nullopt;
  if (!bytes) {
    Debug::LogWarning("OnDisconnected: no verified frame to go on from");
    ShowConnectionLost();
    return;
  }
  _frameSnapshot = std::move(*bytes);
  _frameSnapshotNumber = frame->tick();
  relay->StopSimulation();
  Reconnect();
}

void GameUI::Reconnect() {
  reconnecting_ = true;
  nextReconnectCheck_ = 0;
}

void GameUI::StepReconnect() {
  if (!reconnecting_) return;
  const double now = runtime().time().unscaledTime();
  if (now < nextReconnectCheck_) return;
  nextReconnectCheck_ = now + kReconnectCheckSeconds;
  const platform::relay::RelayClient* client = RelayManager::Client();
  if (!client || client->state() != platform::relay::ClientState::Disconnected) return;
  Debug::Log("Client is disconnected!");
  reconnecting_ = false;
  if (RelayManager::Reconnect()) Debug::LogVOSK("Reconnecting with a fresh ticket");
  else {
    Debug::LogVOSK("Reconnected failed");
    ShowConnectionLost();
  }
}

void GameUI::OnJoinedRoom() {
  Debug::Log("OnJoinedRoom: ");
  if (!Globals::TRY_RECONNECT || _frameSnapshot.empty()) return;  // the lobby's join, not a rejoin
  if (!RelayManager::ReconnectPossible()) {
    ShowConnectionLost();
    return;
  }
  RelayManager* relay = RelayManager::Instance();
  const std::vector<uint8_t> snapshot = std::move(_frameSnapshot);
  _frameSnapshot.clear();
  _frameSnapshotNumber = -1;
  if (!relay || !relay->ResumeSimulationOnline(snapshot)) ShowConnectionLost();
}

void GameUI::OnJoinRoomFailed(short, const std::string& message) {
  Debug::LogVOSK("OnJoinRoomFailed: " + message);
  ShowConnectionLost();
}

void GameUI::ShowConnectionLost() {
  World* world = World::getInstance();
  if (!world) return;
  reconnecting_ = false;
  _frameSnapshot.clear();
  _frameSnapshotNumber = -1;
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
