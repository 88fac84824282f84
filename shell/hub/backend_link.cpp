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

}  // namespace

BackendLink& BackendLink::Get() {
  static NoBackend none;
  BackendLink* link = Registered();
  return link ? *link : none;
}
