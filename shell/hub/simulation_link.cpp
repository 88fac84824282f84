/*
 * Get answers with the registered side or one shared object that refuses each start, so callers
 * need no null check on the link, only on Runner().
 */
#include "shell/hub/simulation_link.h"

namespace {

class NoRelay final : public SimulationLink {
 public:
  sim::Runner* Runner() override { return nullptr; }
  bool InRoom() const override { return false; }
  bool StartSimulationOffline(Vestra::RuntimeConfigContainer&, int, int, int, bool) override { return false; }
  bool StartSimulationOnline(Vestra::RuntimeConfigContainer&) override { return false; }
  void SimulateDisconnect() override {}
};

}  // namespace

SimulationLink& SimulationLink::Get() {
  static NoRelay none;
  SimulationLink* link = Registered();
  return link ? *link : none;
}
