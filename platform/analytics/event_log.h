#pragma once
// The local event log: one JSON line per usage event in a file of the data
// folder, at most 4 KB a line and 1 MB a file; a full file becomes the one
// older file (replacing the previous older one) and a new file starts. A
// torn last line (the program killed mid-write) is skipped when read and
// never glued to the next event. A write that fails is logged once and the
// program goes on without the line.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/usage_event.h"

namespace platform::analytics {

struct EventLogConfig {
  std::filesystem::path file;  // the current file; the older one is the same name with ".1" added
  std::size_t maxLineBytes = 4096;
  std::size_t maxFileBytes = 1024 * 1024;
};

class EventLog {
 public:
  explicit EventLog(EventLogConfig config);

  // Appends the event as one line; false when it could not be written (logged
  // the first time) or the line would be longer than the bound (logged).
  bool append(const UsageEvent& event);

  // Every whole event of the older file, then of the current one, in order.
  std::vector<UsageEvent> readAll() const;

  const std::filesystem::path& file() const { return config_.file; }
  std::filesystem::path olderFile() const;

 private:
  bool write(const std::string& line);
  void failed(const std::string& reason);

  EventLogConfig config_;
  bool failureLogged_ = false;
};

}  // namespace platform::analytics
