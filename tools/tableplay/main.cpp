// bg-tableplay: plays whole games in the headless app through the table's
// real controls and prints one line per game and a last line
// "stalls <n> checksum <hex>". The same options print the same lines.
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/log.h"
#include "servers/backend/backend_process.h"
#include "table_player.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: bg-tableplay [--games N] [--seed S] [--hotseat] [--level L] [--cube] [--points P] [--time T]"
               " [--from-menu] [--screenshots DIR] [--ads]\n");
  return 2;
}

bool number(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!end || *end || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

const char* colourName(int color) { return color == 0 ? "white" : color == 1 ? "black" : "none"; }

}  // namespace

int main(int argc, char** argv) {
  TablePlayOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    int value = 0;
    if (arg == "--hotseat") options.hotseat = true;
    else if (arg == "--from-menu") options.fromMenu = true;
    else if (arg == "--cube") options.cube = true;
    else if (arg == "--ads") options.ads = true;
    else if (arg == "--games" && hasValue && number(argv[++i], 1, 100000, value)) options.games = value;
    else if (arg == "--seed" && hasValue && number(argv[++i], 0, 2000000000, value))
      options.seed = static_cast<unsigned>(value);
    else if (arg == "--level" && hasValue && number(argv[++i], 0, 3, value)) options.level = value;
    else if (arg == "--points" && hasValue && number(argv[++i], 1, 25, value)) options.points = value;
    else if (arg == "--time" && hasValue && number(argv[++i], 0, 3, value)) options.time = value;
    else if (arg == "--screenshots" && hasValue) options.screenshots = argv[++i];
    else return usage();
  }
  if (options.hotseat && options.cube) {
    std::fprintf(stderr, "bg-tableplay: a hot-seat game has no doubling cube\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // The app's log would drown the game lines: only errors pass, on standard error.
  // BG_TABLEPLAY_LOG names a file that takes the whole log.
  static FILE* logFile = std::getenv("BG_TABLEPLAY_LOG") ? std::fopen(std::getenv("BG_TABLEPLAY_LOG"), "w") : nullptr;
  platform::log::setSink([](platform::log::Level level, std::string_view line) {
    if (logFile) std::fprintf(logFile, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (level == platform::log::Level::Error)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("bg-tableplay-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  // The project's house ads served by bg-files on loopback.
  backend::BackendProcess files;
  if (options.ads) {
    const std::filesystem::path served = TablePlayer::AssetsFolder() / "served";
    if (!files.start(BG_FILES_PROGRAM, {"--root", served.string()})) {
      std::fprintf(stderr, "bg-tableplay: bg-files did not start\n");
      return 1;
    }
    setenv("BG_ADS_URL", (files.url() + "/houseads.json").c_str(), 1);
  }
  int stalls = 0;
  AdCounts ads;
  uint64_t checksum = 0;
  std::string fairDice;
  bool failed = false;
  {
    TablePlayer player(options, data);
    if (!player.Start()) {
      std::fprintf(stderr, "bg-tableplay: the app did not reach the main menu\n");
      failed = true;
    }
    // With points to win against the computer, --games counts whole matches.
    int matches = 0;
    int points[2] = {0, 0};  // the running match score, white first
    for (int game = 0; !failed && (player.playsMatches() ? matches < options.games : game < options.games); ++game) {
      const auto started = std::chrono::steady_clock::now();
      const std::optional<GameLine> line = player.PlayGame(game);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (!line) {
        std::fprintf(stderr, "bg-tableplay: game %d did not start\n", game + 1);
        failed = true;
        break;
      }
      std::printf("game %d winner %s reason %s value %d turns %d frames %ld%s\n", game + 1, colourName(line->winner),
                  line->reason.c_str(), line->value, line->turns, line->frames, line->stalled ? " stalled" : "");
      std::fprintf(stderr, "game %d took %.1f s\n", game + 1, seconds);
      std::fflush(stdout);
      if (line->stalled) {
        ++stalls;
        break;  // the app is stuck in that game
      }
      if (line->winner == 0 || line->winner == 1) points[line->winner] += line->value * line->cube;
      if (line->matchOver) {
        ++matches;
        std::printf("match %d winner %s points white %d black %d\n", matches, colourName(points[0] > points[1] ? 0 : 1),
                    points[0], points[1]);
        points[0] = points[1] = 0;
      }
    }
    if (player.playsMatches()) std::printf("matches won %d lost %d\n", player.matchesWon(), player.matchesLost());
    checksum = player.checksum();
    fairDice = player.fairDiceLine();
    ads = player.adCounts();
  }
  std::filesystem::remove_all(data);
  if (options.ads) {
    std::printf("violations %d fullscreen %d banner %d\n", ads.violations, ads.fullscreen, ads.banner);
    if (ads.violations > 0) failed = true;
  }
  std::printf("stalls %d checksum %016llx\n", stalls, static_cast<unsigned long long>(checksum));
  std::printf("%s\n", fairDice.c_str());
  return failed || stalls > 0 ? 1 : 0;
}
