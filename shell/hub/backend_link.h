#pragma once
// What the hub and the shell's screens read of the backend login, and the
// account operations of the account screen, whose manager sits above them
// (online/): app/ registers its side at start-up; before that, and in a run
// without a backend manager, nobody is logged in, the login counts as ended
// (nothing to wait for), the network as there, and every request fails
// without an answer from a backend.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/backend/backend_client.h"
#include "shell/hub/registered_link.h"

class BackendLink : public RegisteredLink<BackendLink> {
 public:
  using Error = platform::backend::BackendError;
  using Success = platform::backend::BackendClient::Success;
  using Failure = platform::backend::BackendClient::Failure;
  // A ready code (BackendManager's onBackendReady) with the backend's error or nullptr.
  using ReadyHandler = std::function<void(int code, const Error* error)>;
  // The answer of one login to its caller: nullptr when it succeeded, else its error.
  using LoginAnswer = std::function<void(const Error* error)>;

  // Ready codes of the account screen.
  static constexpr int NO_INTERNET = 6, LOGIN_READY = 7, LOGIN_ERROR = 8;
  // Field limits in characters.
  static constexpr int MAX_NAMELEN = 20, MIN_NAMELEN = 3, MAX_EMAILLEN = 40, MIN_EMAILLEN = 8, MAX_PWLEN = 40,
                       MIN_PWLEN = 6;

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

  // --- The account screen's side (each does nothing, or fails, without a backend).
  // The account has a user name.
  virtual bool IsRegistered() const { return false; }
  // A login is on its way or the one at start is still to be sent: another waits until it ends.
  virtual bool LoginRunning() const { return false; }
  // The stored user name, empty when none.
  virtual std::string StoredUsername() const { return {}; }
  // Whether the user name and password (none: the stored one) are the stored credentials.
  virtual void IsStoredAccount(const std::string& username, std::optional<std::string> password,
                               std::function<void(bool same)> answered);
  // Subscribes to the ready codes; the number unsubscribes.
  virtual int SubscribeReady(ReadyHandler) { return 0; }
  virtual void UnsubscribeReady(int) {}
  // Logs in by user name; the answer comes before that login's code 7, and only
  // a login that succeeded this way stores the credentials.
  virtual void LoginWithBackendAccount(const std::string& username, const std::string& password, LoginAnswer answered);
  // Adds user name, e-mail and password to the account (code 6 without network or account).
  virtual void RegisterUser(const std::string& username, const std::string& email, const std::string& password,
                            Success ok, Failure failed);
  // Asks for a display name with the caller's answers.
  virtual void SetNewDisplayName(const std::string& name, Success ok, Failure failed);
  // Accepts a display name the backend holds (stored, the friend list reloaded).
  virtual void SetDisplayName(const std::string&) {}
  // Sets the account's avatar URL ("07.png").
  virtual void SetAvatar(const std::string&) {}
  // Writes user data; without network the error answer comes without an error code.
  virtual void UpdateUserData(const std::map<std::string, std::string>& values, Success ok, Failure failed);
  // Deletes the account; the answer tells whether it was deleted.
  virtual void DeleteTitleAccount(std::function<void(bool deleted)> answered);
};
