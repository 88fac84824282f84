#pragma once
// One app instance of bg-onlineplay: the real app headless in its own data
// folder, with its backend manager, through one phase (a start, or a start
// that registers the account), ending with a relay connect under the
// backend's ticket. Its log goes to "app.log" in the folder, and the secrets
// it held (device id, push token, tickets, password) to "secrets.txt", so
// that the parent can look for them in every log.
#include <filesystem>
#include <string>

namespace onlineplay {

struct InstanceOptions {
  std::filesystem::path folder;
  std::string backendUrl;
  int relayPort = 0;
  bool registerAccount = false;  // this phase adds user name and password
  std::string username, email, password;
};

// What one phase ended with.
struct InstanceResult {
  bool loggedIn = false;
  bool byUsername = false;  // the login used the stored user name
  bool relayIn = false;
  bool registered = false;
  std::string accountId;
  std::string failure;  // why not, when something failed
};

// Runs one phase in this process (the app's state is static: one per process).
InstanceResult runInstance(const InstanceOptions& options);

}  // namespace onlineplay
