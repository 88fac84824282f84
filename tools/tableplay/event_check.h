#pragma once
// The usage events of a play run checked against the game's event table:
// each event's name, its parameter names in order, its fixed values and the
// services it may go to; and the events stored by the backend compared with
// those the event log recorded while the upload was on.
#include <string>
#include <vector>

#include "platform/analytics/usage_event.h"

namespace tableplay {

// One line per fault found in the events (empty: all match the table).
std::vector<std::string> CheckAgainstTable(const std::vector<platform::analytics::UsageEvent>& events);

// An event as the backend stores it: the name and the parameters as a JSON array of pairs.
struct StoredEvent {
  std::string name;
  std::string parameters;
};

// The stored events of a backend's SQLite file, or none with a reason.
bool ReadStoredEvents(const std::string& sqliteFile, std::vector<StoredEvent>& out, std::string& error);

// One line per event that the server holds and the log does not, or the other way round
// (each stored once, in any order).
std::vector<std::string> CompareUploaded(const std::vector<platform::analytics::UsageEvent>& logged,
                                         const std::vector<StoredEvent>& stored);

}  // namespace tableplay
