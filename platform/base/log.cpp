/*
 * Routes log lines to one replaceable sink shared by the whole program. write() and setSink()
 * reach it through the same function-local static and hold the same mutex, so the sink is not
 * swapped while another thread is still inside it. The two text helpers touch no shared state.
 */
#include "platform/base/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

namespace platform::log {
namespace {

void writeToStderr(Level level, std::string_view line) {
  const char* tag = level == Level::Error ? "E " : level == Level::Warning ? "W " : "";
  // The view need not end in a null byte, so its length goes in as the precision.
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

Sink& currentSink() {
  static Sink sink = writeToStderr;
  return sink;
}

// Lines may come from a worker thread (a file written in the background): one at a time.
std::recursive_mutex& sinkMutex() {
  // Recursive, so that a sink which itself logs a line does not deadlock on its own thread.
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace

void write(Level level, std::string_view line) {
  const std::lock_guard lock(sinkMutex());
  if (currentSink()) currentSink()(level, line);
}

Sink setSink(Sink sink) {
  const std::lock_guard lock(sinkMutex());
  // An empty sink is exchanged for the standard error one, so passing {} resets the log.
  return std::exchange(currentSink(), sink ? std::move(sink) : Sink(writeToStderr));
}

std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

std::string clockStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec, millis);
  return text;
}

}  // namespace platform::log
