#pragma once
// Files of the data folder written on a worker thread, so that no frame waits
// for the disk (each write is atomic and synced). One write at a time, in the
// order asked; a newer content for a file still waiting replaces the older.
// Main thread: write() and poll(); the destructor waits for what is asked.
#include <deque>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/data_folder.h"

namespace platform::files {

class BackgroundWrites {
 public:
  explicit BackgroundWrites(const DataFolder& folder) : folder_(folder) {}
  ~BackgroundWrites() { flush(); }
  BackgroundWrites(const BackgroundWrites&) = delete;
  BackgroundWrites& operator=(const BackgroundWrites&) = delete;

  // Asks for the file (relative to the data folder) to hold bytes; it is written soon, off this thread.
  void write(std::string relative, std::string bytes);
  // Starts the next write when the last is done; the files whose write failed since the last call.
  std::vector<std::string> poll();
  // Waits until every asked write is done (at the end of a run); the files that failed.
  std::vector<std::string> flush();
  bool idle() const { return queue_.empty() && !running_.valid(); }

 private:
  void startNext();
  // Collects a finished write (a failure kept for poll or flush) and starts the next.
  void advance();
  const DataFolder& folder_;
  std::deque<std::pair<std::string, std::string>> queue_;
  std::future<bool> running_;
  std::string runningFile_;
  std::vector<std::string> failed_;
};

}  // namespace platform::files
