// The relay client's side of the relay manager. The relay client itself comes
// with online play; until then the client is in no room and never connected.
#include "online/relay_manager.h"
#include "shell/config/debug.h"

bool RelayManager::InRoom() const { return false; }

bool RelayManager::Connected() const { return false; }

std::string RelayManager::ReadyForAction() const { return ""; }

void RelayManager::LeaveRoom() { Debug::Log("RelayManager.LeaveRoom"); }

void RelayManager::Disconnect() { Debug::Log("RelayManager.Disconnect"); }

std::string RelayManager::GetSimulationClientID() const { return ""; }
