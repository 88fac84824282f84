#pragma once
// What the hub and the match start need from the relay manager (online/, above
// them): the app's simulation runner and the start of a local or a networked
// match on it. app/ registers the relay manager's side at start-up; before
// that, and while "Main" holds no relay manager, there is no runner and no start.
#include "shell/hub/registered_link.h"
#include "shell/match_start/runtime_config_container.h"
#include "simulation/game.h"

class SimulationLink : public RegisteredLink<SimulationLink> {
 public:
  virtual ~SimulationLink() = default;
  // The registered side, or one without a relay manager; call it for every relay operation.
  static SimulationLink& Get();

  // The app's simulation runner; nullptr without a relay manager.
  virtual sim::Runner* Runner() = 0;
  // The relay client is in a room.
  virtual bool InRoom() const = 0;
  // Fills the start record of a local match and starts it; false without a relay manager.
  virtual bool StartSimulationOffline(Vestra::RuntimeConfigContainer& container, int LocalPlayer, int Bots,
                                      int currentColor, bool continueGame) = 0;
  // Fills the start record of a match over the relay and starts it; false when it cannot start.
  virtual bool StartSimulationOnline(Vestra::RuntimeConfigContainer& container) = 0;
  // Cuts the relay connection's traffic so that it times out (the D key of a test build).
  virtual void SimulateDisconnect() = 0;
};
