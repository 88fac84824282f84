/*
 * Runs the usage event log on real files in a temporary folder. Events are appended one JSON line
 * each, then checked through readAll() and partly on the file itself: their order, the change to
 * one older file, the bounds on lines and files, a torn last line and folders that cannot be
 * written. Each event carries a running number in its value, and in its time, so that a lost or
 * misplaced one shows. Failures are read from the result of append() and from the captured log.
 */
#include "platform/analytics/event_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/log_capture.h"
#include "support/temp_folder.h"

using namespace platform::analytics;

namespace {

// event(2) has the value "2v" and a time 2 ms after the base; a long value makes a line of a
// wanted length.
UsageEvent event(int n, std::string value = "v") {
  return {1798578000000 + n, "custom_played5min", {{"value", std::to_string(n) + value}}, "attribution"};
}

class EventLogTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder / "usage" / "events.jsonl"; }
  std::string content(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  TempFolder folder;
};

}  // namespace

TEST_F(EventLogTest, EventsAreAppendedOneLineEachAndReadBackInOrder) {
  EventLog log({.file = file()});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(log.append(event(i)));
  const auto events = log.readAll();
  ASSERT_EQ(events.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(events[i].parameters[0].second, std::to_string(i) + "v");
  const std::string text = content(file());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(EventLogTest, AFullFileBecomesTheOneOlderFileAndNoFileGrowsBeyondItsBound) {
  EventLog log({.file = file(), .maxLineBytes = 4096, .maxFileBytes = 2000});
  // The extra byte is the newline that ends each line in the file.
  const std::size_t lineBytes = toJsonLine(event(0, std::string(100, 'x'))).size() + 1;
  const int count = 60;  // three files' worth: the first is gone by the end
  for (int i = 0; i < count; ++i) ASSERT_TRUE(log.append(event(i, std::string(100, 'x'))));
  EXPECT_LE(std::filesystem::file_size(file()), 2000u);
  EXPECT_LE(std::filesystem::file_size(log.olderFile()), 2000u);
  const auto events = log.readAll();
  const std::size_t perFile = 2000 / lineBytes;
  // What remains is the older file, which was full, and the current one, which may hold anything
  // up to full: between one and two files' worth.
  EXPECT_GE(events.size(), perFile);
  EXPECT_LE(events.size(), 2 * perFile);
  EXPECT_EQ(events.back().parameters[0].second, std::to_string(count - 1) + std::string(100, 'x'));
  for (std::size_t i = 1; i < events.size(); ++i) EXPECT_EQ(events[i].timeMs, events[i - 1].timeMs + 1);  // no gap
}

TEST_F(EventLogTest, ALineOverItsBoundIsRefusedAndTheFileKeepsWhatItHad) {
  EventLog log({.file = file(), .maxLineBytes = 200});
  ASSERT_TRUE(log.append(event(1)));
  LogCapture captured;
  EXPECT_FALSE(log.append(event(2, std::string(250, 'y'))));
  EXPECT_TRUE(captured.contains("longer than 200 bytes"));
  EXPECT_EQ(log.readAll().size(), 1u);
}

TEST_F(EventLogTest, ATornLastLineIsSkippedAndTheNextEventStartsALineOfItsOwn) {
  EventLog log({.file = file()});
  ASSERT_TRUE(log.append(event(1)));
  {
    // The fragment has no newline. Were event 3 written straight after it, the two would share one
    // unreadable line and event 3 would be lost as well.
    std::ofstream torn(file(), std::ios::app | std::ios::binary);
    torn << toJsonLine(event(2)).substr(0, 30);  // killed mid-write
  }
  EXPECT_EQ(log.readAll().size(), 1u);
  ASSERT_TRUE(log.append(event(3)));
  const auto events = log.readAll();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].parameters[0].second, "3v");
}

TEST_F(EventLogTest, AFolderThatCannotBeWrittenIsLoggedOnceAndEveryAppendReportsIt) {
  // Root writes into any folder whatever its modes: then a folder of the kernel's stands in.
  const bool root = ::geteuid() == 0;
  std::filesystem::create_directories(file().parent_path());
  std::filesystem::permissions(file().parent_path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EventLog log({.file = root ? std::filesystem::path("/proc/self/bg-usage/events.jsonl") : file()});
  LogCapture captured;
  EXPECT_FALSE(log.append(event(1)));
  EXPECT_FALSE(log.append(event(2)));
  int warnings = 0;
  // The comparison adds 1 for each matching line. Two failed appends must leave one warning, so a
  // lasting fault does not flood the log.
  for (const auto& line : captured.lines) warnings += line.find("Event log: cannot write") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.readAll().empty());
  // Gives the owner the rights back, so that the temporary folder can be cleared away.
  std::filesystem::permissions(file().parent_path(), std::filesystem::perms::owner_all);
}

TEST_F(EventLogTest, AFileInPlaceOfTheLogFolderIsAWriteErrorNotACrash) {
  {
    // A plain file bears the name the log folder needs, so the folder cannot be made, not even by
    // root.
    std::ofstream blocker(folder / "usage", std::ios::binary);
    blocker << "not a folder";
  }
  EventLog log({.file = file()});
  LogCapture captured;
  EXPECT_FALSE(log.append(event(1)));
  EXPECT_TRUE(captured.contains("Event log: cannot write"));
  EXPECT_TRUE(log.readAll().empty());
}
