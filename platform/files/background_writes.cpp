/*
 * Runs file writes one after another on a worker thread. Requests wait in queue_, startNext()
 * hands the front one to std::async, and advance() or flush() collects its result. The worker uses
 * only folder_ and its own strings, so the queue and the failure list need no lock.
 */
#include "platform/files/background_writes.h"

#include <chrono>

namespace platform::files {

void BackgroundWrites::write(std::string relative, std::string bytes) {
  for (auto& waiting : queue_)
    if (waiting.first == relative) {
      // The entry keeps its place in the queue. A file already being written has left queue_, so
      // newer content for it waits as a new entry.
      waiting.second = std::move(bytes);
      return;
    }
  queue_.emplace_back(std::move(relative), std::move(bytes));
  advance();  // failures stay for the next poll or flush
}

void BackgroundWrites::startNext() {
  if (running_.valid() || queue_.empty()) return;
  auto [file, bytes] = std::move(queue_.front());
  queue_.pop_front();
  runningFile_ = file;
  running_ = std::async(std::launch::async, [this, file = std::move(file), bytes = std::move(bytes)] {
    return folder_.write(file, bytes);
  });
}

void BackgroundWrites::advance() {
  if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    // get() leaves the future invalid, which is what lets startNext() go on.
    if (!running_.get()) failed_.push_back(runningFile_);
  }
  startNext();
}

std::vector<std::string> BackgroundWrites::poll() {
  advance();
  return std::exchange(failed_, {});
}

std::vector<std::string> BackgroundWrites::flush() {
  while (running_.valid() || !queue_.empty()) {
    if (running_.valid() && !running_.get()) failed_.push_back(runningFile_);
    startNext();
  }
  return std::exchange(failed_, {});
}

}  // namespace platform::files
