// bg-record-dice: throws the two dice on the physics until it has ten good
// recordings per colour, and writes them as r1.dat..r10.dat (white) and
// l1.dat..l10.dat (black) into a folder (the assets folder by default).
//   bg-record-dice [--out folder] [--seed n]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "tools/dice_recorder/dice_throw.h"

int main(int argc, char** argv) {
  std::filesystem::path out = "assets";
  unsigned seed = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--out") out = argv[i + 1];
    else if (option == "--seed") seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
    else {
      std::fprintf(stderr, "unknown option %s\nusage: bg-record-dice [--out folder] [--seed n]\n", option.c_str());
      return 2;
    }
  }
  std::error_code error;
  std::filesystem::create_directories(out, error);
  std::mt19937 random(seed);
  constexpr int kCount = 10, kAttempts = 2000;
  for (int color = 0; color < 2; ++color) {
    int written = 0;
    std::map<std::string, int> refused;
    for (int attempt = 0; attempt < kAttempts && written < kCount; ++attempt) {
      std::string reason;
      const auto data = dice_recorder::recordThrow(color, random, &reason);
      if (!data) {
        ++refused[reason];
        continue;
      }
      ++written;
      const std::filesystem::path path = out / DiceData::FileName(color, written);
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file << data->ToJSON();
      if (!file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        return 1;
      }
      std::printf("%s: top %d %d, %.2f s, %zu samples (attempt %d)\n", path.string().c_str(), data->top[0],
                  data->top[1], double(data->time), data->dice0.size(), attempt + 1);
    }
    if (written < kCount) {
      std::fprintf(stderr, "only %d good throws for colour %d\n", written, color);
      for (const auto& [why, count] : refused) std::fprintf(stderr, "  %d: %s\n", count, why.c_str());
      return 1;
    }
  }
  return 0;
}
