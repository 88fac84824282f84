/*
 * Replaces the engine log's sink with one that appends to a list, then reinstates the earlier sink
 * on destruction, so nested captures must end in reverse order.
 */
#pragma once
// Captures every line written to the engine log while in scope.
#include <string>
#include <vector>

#include "platform/base/log.h"

class LogCapture {
 public:
  LogCapture() {
    previous_ =
        platform::log::setSink([this](platform::log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { platform::log::setSink(previous_); }
  // The installed sink holds this object's address, and a copy would restore the earlier sink a
  // second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(std::string_view fragment) const {
    for (const auto& line : lines)
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;

 private:
  platform::log::Sink previous_;
};
