#pragma once
// What the hub's screens read of the backend login: the part that owns the
// backend client registers itself here at start-up; until one has, nobody is
// logged in, nothing is waited for and the network counts as there.
#include <string>

class BackendLink {
 public:
  virtual ~BackendLink() = default;
  // An account id is known (a login succeeded).
  virtual bool IsLoggedIn() const = 0;
  // The backend answered the last request and push poll.
  virtual bool HasInternet() const = 0;
  // The login at start has ended, successfully or not (the main menu waits for it).
  virtual bool LoginFinished() const = 0;
  // The account id; empty until a login succeeded.
  virtual std::string BackendId() const = 0;
  // The display name the backend holds, or the guest text.
  virtual std::string DisplayName() const = 0;

  // The registered link, or nullptr.
  static BackendLink* Get() { return registered(); }
  // Called by the link's owner when it starts and (with nullptr) when it goes.
  static void Register(BackendLink* link) { registered() = link; }
  // Removes the link when it is still the registered one.
  static void Unregister(BackendLink* link) {
    if (registered() == link) registered() = nullptr;
  }

 private:
  static BackendLink*& registered() {
    static BackendLink* link = nullptr;
    return link;
  }
};

// The registered link's answers, with the answers of a run without one.
inline bool BackendLoggedIn() { return BackendLink::Get() && BackendLink::Get()->IsLoggedIn(); }
inline bool BackendHasInternet() { return !BackendLink::Get() || BackendLink::Get()->HasInternet(); }
inline bool BackendLoginFinished() { return !BackendLink::Get() || BackendLink::Get()->LoginFinished(); }
inline std::string BackendAccountId() { return BackendLink::Get() ? BackendLink::Get()->BackendId() : std::string(); }
