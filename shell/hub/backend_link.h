#pragma once
// What the hub and the shell's screens read of the backend login, whose
// manager sits above them (online/): app/ registers its side at start-up;
// before that, and in a run without a backend manager, nobody is logged in,
// the login counts as ended (nothing to wait for) and the network as there.
#include <string>

#include "shell/hub/registered_link.h"

class BackendLink : public RegisteredLink<BackendLink> {
 public:
  virtual ~BackendLink() = default;
  // The registered side, or one that answers as a run without a backend.
  static BackendLink& Get();

  // An account id is known (a login succeeded).
  virtual bool IsLoggedIn() const = 0;
  // The backend answered the last request and push poll.
  virtual bool HasInternet() const = 0;
  // The login at start has ended, successfully or not (the main menu waits for it).
  virtual bool LoginFinished() const = 0;
  // The account id; empty until a login succeeded.
  virtual std::string BackendId() const = 0;
  // The display name the backend holds, or the guest text; the stored name without a backend.
  virtual std::string DisplayName() const = 0;
};
