/*
 * Keeps events as JSON lines in a current file with one older file behind it. An append opens the
 * file, checks its size and last byte, rotates if the text would not fit, and writes it with a
 * single call. No descriptor or size is remembered between appends, so each goes by what is on
 * disk. Reading takes the older file first, which gives the events in append order.
 */
#include "platform/analytics/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/base/log.h"

namespace platform::analytics {

namespace {

// The events of one file; lines that are not whole events are skipped.
void readFile(const std::filesystem::path& path, std::vector<UsageEvent>& events) {
  // A missing file leaves the stream failed, so the loop adds nothing.
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line))
    if (auto event = fromJsonLine(line)) events.push_back(std::move(*event));
}

// The size of the file, and whether its last byte is a line end (true for an empty file); -1 when missing.
long long sizeOf(int fd, bool& endsWithNewline) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return -1;
  endsWithNewline = true;
  if (info.st_size > 0) {
    char last = 0;
    // Reading needs the O_RDWR descriptor from write(); if it fails, the file counts as ending in
    // a newline.
    if (::pread(fd, &last, 1, info.st_size - 1) == 1) endsWithNewline = last == '\n';
  }
  return info.st_size;
}

}  // namespace

EventLog::EventLog(EventLogConfig config) : config_(std::move(config)) {}

std::filesystem::path EventLog::olderFile() const { return config_.file.string() + ".1"; }

bool EventLog::append(const UsageEvent& event) {
  const std::string line = toJsonLine(event) + "\n";
  // The newline counts too: with a limit of 100, the JSON itself may take 99 bytes.
  if (line.size() > config_.maxLineBytes) {
    log::write(log::Level::Warning, "Event log: the event " + log::printable(event.name) + " is longer than " +
                                        std::to_string(config_.maxLineBytes) + " bytes and is not kept");
    return false;
  }
  return write(line);
}

bool EventLog::write(const std::string& line) {
  std::error_code error;
  std::filesystem::create_directories(config_.file.parent_path(), error);
  int fd = ::open(config_.file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    failed(std::strerror(errno));
    return false;
  }
  bool endsWithNewline = true;
  const long long size = sizeOf(fd, endsWithNewline);
  std::string text = endsWithNewline ? line : "\n" + line;  // a torn line stays a line of its own
  // With a limit of 1000, a 950-byte file still takes 50 bytes but rotates for 51. The sign test
  // must come first, since -1 cast to unsigned would be huge.
  if (size >= 0 && static_cast<unsigned long long>(size) + text.size() > config_.maxFileBytes) {
    ::close(fd);
    // The rename replaces any earlier older file, so the oldest events are dropped here.
    std::filesystem::rename(config_.file, olderFile(), error);
    if (error) {
      failed("rotation: " + error.message());
      return false;
    }
    fd = ::open(config_.file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      failed(std::strerror(errno));
      return false;
    }
    // The new file has no torn line to separate from, so the leading newline goes.
    text = line;
  }
  const ssize_t written = ::write(fd, text.data(), text.size());
  // Saved before close, which may overwrite errno.
  const int writeError = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(text.size())) {
    failed(written < 0 ? std::strerror(writeError) : "short write");
    return false;
  }
  return true;
}

void EventLog::failed(const std::string& reason) {
  if (failureLogged_) return;
  failureLogged_ = true;
  log::write(log::Level::Warning, "Event log: cannot write " + log::printable(config_.file.string()) + ": " + reason +
                                      " (events are not kept; the game goes on)");
}

std::vector<UsageEvent> EventLog::readAll() const {
  std::vector<UsageEvent> events;
  readFile(olderFile(), events);
  readFile(config_.file, events);
  return events;
}

}  // namespace platform::analytics
