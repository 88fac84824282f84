/*
 * Supplies the fallback for a run without a registered backend, and default account operations
 * that answer at once with a failure. NoBackend overrides just the state queries and inherits
 * those defaults.
 */
#include "shell/hub/backend_link.h"

#include "shell/settings/prefs.h"

namespace {

class NoBackend final : public BackendLink {
 public:
  bool IsLoggedIn() const override { return false; }
  bool HasInternet() const override { return true; }
  bool LoginFinished() const override { return true; }
  std::string BackendId() const override { return {}; }
  std::string DisplayName() const override { return Prefs::backendName; }
};

BackendLink::Error NoAnswer() { return {platform::backend::kNoAnswer, "No backend in this run"}; }

}  // namespace

BackendLink& BackendLink::Get() {
  // Static, so the returned reference stays valid; the registered link is looked up on each call
  // and takes over once present.
  static NoBackend none;
  BackendLink* link = Registered();
  return link ? *link : none;
}

// The default answers before it returns, so callers must be ready for the callback inside their
// own call.
void BackendLink::IsStoredAccount(const std::string&, std::optional<std::string>,
                                  std::function<void(bool same)> answered) {
  if (answered) answered(false);
}

void BackendLink::LoginWithBackendAccount(const std::string&, const std::string&, LoginAnswer answered) {
  // A local object: the pointer is valid only during the callback, so a receiver must copy what it
  // keeps.
  const Error error = NoAnswer();
  if (answered) answered(&error);
}

void BackendLink::RegisterUser(const std::string&, const std::string&, const std::string&, Success, Failure failed) {
  if (failed) failed(NoAnswer());
}

void BackendLink::SetNewDisplayName(const std::string&, Success, Failure failed) {
  if (failed) failed(NoAnswer());
}

void BackendLink::UpdateUserData(const std::map<std::string, std::string>&, Success, Failure failed) {
  if (failed) failed(NoAnswer());
}

void BackendLink::DeleteTitleAccount(std::function<void(bool deleted)> answered) {
  if (answered) answered(false);
}
