// The friends and blocks steps of the login. The friends feature is not
// built yet: each step writes one log line, and the block check goes on at
// once with the display-name step, so the login ends.
#include "config/debug.h"
#include "online/backend_manager.h"

void BackendManager::FillBlocked(const std::string&) {
  Debug::Log("BackendManager.blocked: no friends feature yet, the blocks list stays empty");
}

void BackendManager::CheckBlocked() {
  Debug::Log("BackendManager.CheckBlocked: no friends feature yet, the login goes on");
  LoginContinue(loginDN);
}

void BackendManager::GetFriendList() { Debug::Log("BackendManager.GetFriendList: no friends feature yet"); }
