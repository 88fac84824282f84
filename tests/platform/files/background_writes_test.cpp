// Data-folder files written on a worker: every asked content lands, the newest
// for a file waiting wins, flush waits for all, a refused write is reported.
#include "platform/files/background_writes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/temp_folder.h"

namespace {

using platform::files::BackgroundWrites;
using platform::files::DataFolder;

TEST(BackgroundWrites, EveryAskedWriteLandsTheNewestForAFileWinsAndFlushWaitsForAll) {
  TempFolder root;
  DataFolder folder(root.path());
  {
    BackgroundWrites writes(folder);
    for (int i = 0; i < 50; ++i) writes.write("ads/counts.json", std::to_string(i));
    writes.write("ads/answer.json", "yes");
    EXPECT_TRUE(writes.flush().empty());
    EXPECT_TRUE(writes.idle());
    EXPECT_EQ(folder.read("ads/counts.json"), "49");
    EXPECT_EQ(folder.read("ads/answer.json"), "yes");
    writes.write("ads/answer.json", "no");
  }  // the destructor waits too
  EXPECT_EQ(folder.read("ads/answer.json"), "no");
}

TEST(BackgroundWrites, AWriteOutsideTheFolderIsReportedAndTheOthersGoOn) {
  TempFolder root;
  DataFolder folder(root.path());
  BackgroundWrites writes(folder);
  writes.write("../outside.json", "x");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // refused before the next write is asked
  writes.write("inside.json", "y");
  EXPECT_EQ(writes.flush(), std::vector<std::string>{"../outside.json"});
  EXPECT_EQ(folder.read("inside.json"), "y");
  EXPECT_FALSE(std::filesystem::exists(root.path().parent_path() / "outside.json"));
}

}  // namespace
