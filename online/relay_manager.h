#pragma once
// The relay connection manager of the hub: holds the simulation runner of the
// app, chooses it at each match start (the local runner for a match on this
// device, the sync-test runner when asked for, the networked runner online)
// and starts the match on it (the start-record half), and reports the relay
// client's state to the table and the match start.
#include <memory>
#include <string>

#include "platform/runtime/runtime.h"
#include "shell/match_start/runtime_config_container.h"
#include "simulation/game.h"

class RelayManager : public platform::Behaviour {
 public:
  // The hub's relay manager; nullptr when "Main" holds none.
  static RelayManager* Instance();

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
  // Fills the start record for a match over the relay and starts it; false when the client is in no room.
  bool StartSimulationOnline(Vestra::RuntimeConfigContainer& container);
  // The runner has started a match: sends the start record of each local player.
  void OnGameStart();
  // The runner resynchronised a match (one log line).
  void OnGameResync();
  // Unused, kept for the scene's bindings.
  void CopyTo(const sim::RuntimeConfig&, int, int) {}

  // --- The relay client's state (relay_connection.cpp), kept by the client's room and
  // connection callbacks.
  bool inRoom = false;
  bool connected = false;
  bool InRoom() const;
  bool Connected() const;
  // Empty when input may be sent; otherwise why not.
  std::string ReadyForAction() const;
  void LeaveRoom();
  void Disconnect();
  std::string GetSimulationClientID() const;

  void awake() override;
  void update() override;
  void onDestroy() override;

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
};
