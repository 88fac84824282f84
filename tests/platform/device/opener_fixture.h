#pragma once
// A stand-in for the desktop's opener (xdg-open) that writes its argument
// count and arguments to a file of the test's folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/device/url_opener.h"
#include "support/temp_folder.h"

class Opener : public ::testing::Test {
 protected:
  Opener() {
    // A stand-in for xdg-open that writes its argument count and arguments.
    folder.write("opener",
                 "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/opened.tmp\"\n"
                 "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n");
    std::filesystem::permissions(folder / "opener", std::filesystem::perms::owner_all);
  }
  std::string opened() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(folder / "opened") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(folder / "opened");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Clears what the opener wrote, before the next open.
  void forget() { std::filesystem::remove(folder / "opened"); }
  bool nothingOpened() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return !std::filesystem::exists(folder / "opened");
  }
  TempFolder folder;
  platform::device::UrlOpener opener{(folder / "opener").string()};
};
