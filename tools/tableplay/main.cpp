// bg-tableplay: plays whole games in the headless app through the table's
// real controls and prints one line per game and a last line
// "stalls <n> checksum <hex>". The same options print the same lines.
// With --events it also starts a bg-backend on loopback, pauses the app three
// times (once for an hour), turns the event upload on after the first game,
// checks the event log and the events the server stored against the game's
// event table and ends with "mismatches <n> events <n> uploaded <n>".
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "event_check.h"
#include "platform/base/log.h"
#include "servers/backend/backend_process.h"
#include "table_player.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: bg-tableplay [--games N] [--seed S] [--hotseat] [--level L] [--cube] [--points P] [--time T]"
               " [--from-menu] [--screenshots DIR] [--ads] [--events]\n");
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

std::string backendProgram(const char* argv0) {
  const auto beside = std::filesystem::path(argv0).parent_path() / "bg-backend";
  if (std::filesystem::exists(beside)) return beside.string();
  return BG_BACKEND_PROGRAM;
}

// The event run's checks: the pauses' play time, the log against the table, the upload.
struct EventRun {
  std::vector<std::string> faults;
  std::size_t loggedAtSwitch = 0;
  float lastPlayed = -1;
  double lastUnpaused = 0;

  // After a pause: the stored play time grew by exactly the unpaused time since the last one.
  void checkPause(TablePlayer& player, double unpausedAtPause, const char* name) {
    const float played = player.app().store().getFloat("played", -1);
    if (lastPlayed >= 0) {
      const double grew = played - lastPlayed, counted = unpausedAtPause - lastUnpaused;
      if (std::abs(grew - counted) > 0.25)
        faults.push_back(std::string("play time at the ") + name + " pause grew by " + std::to_string(grew) +
                         " s, counted " + std::to_string(counted) + " s");
    }
    lastPlayed = played;
    lastUnpaused = unpausedAtPause;
  }
};

}  // namespace

int main(int argc, char** argv) {
  TablePlayOptions options;
  bool events = false;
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
    else if (arg == "--events") events = true;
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
  backend::BackendProcess server;
  const std::filesystem::path backendData = data / "backend";
  if (events) {
    if (!server.start(backendProgram(argv[0]), {"--data", backendData.string(), "--database", "sqlite"})) {
      std::fprintf(stderr, "bg-tableplay: the backend did not start\n");
      std::filesystem::remove_all(data);
      return 1;
    }
    options.eventBackend = server.url();
  }
  EventRun eventRun;
  std::size_t eventCount = 0, uploadedCount = 0;
  {
    TablePlayer player(options, data);
    if (!player.Start()) {
      std::fprintf(stderr, "bg-tableplay: the app did not reach the main menu (or the backend login failed)\n");
      failed = true;
    }
    if (events && !failed) eventRun.checkPause(player, player.Pause(20), "first");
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
      if (events && game == 0) {
        // The upload goes on after the first game; then the app spends an hour in the background.
        eventRun.loggedAtSwitch = player.app().analytics().log().readAll().size();
        player.app().eventUpload().setEnabled(true);
        eventRun.checkPause(player, player.Pause(3600), "hour's");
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
    if (events && !failed) {
      eventRun.checkPause(player, player.Pause(20), "last");
      if (!player.DrainUpload(20000)) eventRun.faults.push_back("the upload did not finish");
      const auto logged = player.app().analytics().log().readAll();
      eventCount = logged.size();
      for (std::string& fault : tableplay::CheckAgainstTable(logged)) eventRun.faults.push_back(std::move(fault));
      if (player.unpausedSeconds() < 3600)
        for (const auto& event : logged)
          if (event.name == "custom_played60min") eventRun.faults.push_back("an hour counted while paused");
      server.stop();
      std::vector<tableplay::StoredEvent> stored;
      std::string error;
      if (!tableplay::ReadStoredEvents((backendData / "backend.sqlite").string(), stored, error))
        eventRun.faults.push_back(error);
      uploadedCount = stored.size();
      const std::size_t from = std::min(eventRun.loggedAtSwitch, logged.size());
      // Only analytics events leave the device; attribution sends nothing here.
      std::vector<platform::analytics::UsageEvent> afterSwitch;
      for (std::size_t i = from; i < logged.size(); ++i)
        if (logged[i].route == platform::analytics::kRouteAnalytics) afterSwitch.push_back(logged[i]);
      for (std::string& fault : tableplay::CompareUploaded(afterSwitch, stored))
        eventRun.faults.push_back(std::move(fault));
      if (afterSwitch.empty()) eventRun.faults.push_back("no event was recorded while the upload was on");
    }
    fairDice = player.fairDiceLine();
    ads = player.adCounts();
  }
  server.stop();
  std::filesystem::remove_all(data);
  if (options.ads) {
    std::printf("ad taps %d opens %d not https %d\n", ads.taps, ads.opens, ads.notHttps);
    std::printf("violations %d fullscreen %d banner %d\n", ads.violations, ads.fullscreen, ads.banner);
    if (ads.violations > 0) failed = true;
  }
  std::printf("stalls %d checksum %016llx\n", stalls, static_cast<unsigned long long>(checksum));
  std::printf("%s\n", fairDice.c_str());
  if (events) {
    for (const std::string& fault : eventRun.faults) std::fprintf(stderr, "event mismatch: %s\n", fault.c_str());
    std::printf("mismatches %zu events %zu uploaded %zu\n", eventRun.faults.size(), eventCount, uploadedCount);
  }
  return failed || stalls > 0 || !eventRun.faults.empty() ? 1 : 0;
}
