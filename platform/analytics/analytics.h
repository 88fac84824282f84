#pragma once
// This platform's analytics service: named events with string parameters,
// each kept as a line of the local event log and, while the upload switch is
// on, queued for our backend. Open once the event log is (the app opens it at
// start); a closed service keeps nothing.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/analytics/event_log.h"
#include "platform/analytics/event_upload.h"

namespace platform::analytics {

class Analytics {
 public:
  // The clock of the events' times: milliseconds since the epoch (tests replace it).
  using Now = std::function<std::int64_t()>;
  Analytics(EventLog& log, EventUploader& uploader, Now now = {});

  // Records one event with its parameters in order.
  void logEvent(std::string_view name, const Parameters& parameters);
  bool isOpen() const { return open_; }
  void setOpen(bool open) { open_ = open; }

  EventUploader& uploader() { return uploader_; }
  EventLog& log() { return log_; }
  std::int64_t now() const;

 private:
  EventLog& log_;
  EventUploader& uploader_;
  Now now_;
  bool open_ = true;
};

// The wall clock in milliseconds since the epoch.
std::int64_t wallClockMs();

}  // namespace platform::analytics
