#pragma once
// A stand-in for the desktop's URL opener that records every link it is handed.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

// A stand-in for xdg-open: appends its one argument as a line to "opened".
inline void WriteRecordingOpener(const TempFolder& folder, const std::string& name = "opener") {
  folder.write(name, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
  std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
}

// The lines the recording opener wrote, waiting (up to 5 s) until there are count of them.
inline std::vector<std::string> OpenedLinks(const TempFolder& folder, std::size_t count) {
  std::vector<std::string> lines;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    lines.clear();
    std::ifstream in(folder / "opened");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
  return lines;
}
