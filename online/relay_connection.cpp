// The relay client's side of the relay manager. The relay client itself comes
// with online play; until then the state stays as its callbacks would leave it,
// and leaving or disconnecting is one log line.
#include "config/debug.h"
#include "online/relay_manager.h"

bool RelayManager::InRoom() const { return inRoom; }

bool RelayManager::Connected() const { return connected; }

std::string RelayManager::ReadyForAction() const { return ""; }

void RelayManager::LeaveRoom() { Debug::Log("RelayManager.LeaveRoom"); }

void RelayManager::Disconnect() { Debug::Log("RelayManager.Disconnect"); }

std::string RelayManager::GetSimulationClientID() const { return ""; }
