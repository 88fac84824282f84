#pragma once
// This platform's install-attribution service: there is none. Its events
// are kept in the local event log under the route "attribution" and nothing
// leaves the device; the uninstall token is dropped unseen; there is no
// attributed share link (empty: callers use their own plain link).
#include <string>
#include <string_view>

#include "platform/analytics/analytics.h"

namespace platform::analytics {

class Attribution {
 public:
  explicit Attribution(Analytics& analytics) : analytics_(analytics) {}

  // Starts the service with the developer key (never logged); logs that there is no attribution here.
  void start(std::string_view developerKey);
  bool started() const { return started_; }
  // Keeps an event with its values in the event log (route "attribution").
  void sendEvent(std::string_view name, const Parameters& values);
  // The uninstall-tracking token: dropped, never stored or logged.
  void setUninstallToken(std::string_view token);
  // The attributed share link: always empty here.
  std::string shareLink() const { return {}; }

 private:
  Analytics& analytics_;
  bool started_ = false;
};

}  // namespace platform::analytics
