#pragma once
// Plays whole games in the headless app through its real controls: presses
// the roll/commit, undo and cube buttons and answers the popups by pointer,
// and moves each human seat's checkers with the table's random self-play step.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/backend_upload.h"
#include "platform/app/app.h"
#include "platform/backend/backend_client.h"
#include "platform/runtime/headless_loop.h"
#include "platform/view/screen_size.h"

struct TablePlayOptions {
  int games = 1;
  unsigned seed = 1;
  bool hotseat = false;
  int level = 1;  // the computer's level 0..3
  bool cube = false;
  int points = 1;            // points to win a match
  int time = 0;              // the time setting of a hot-seat game (0 none, 1 40 s, 2 90 s, 3 600 s a player)
  bool fromMenu = false;     // every match starts from the main menu through the setup screen's buttons
  std::string screenshots;   // a folder for PNGs; empty for none
  std::string eventBackend;  // a backend's URL: the event upload goes there (logged in as a new device)
  bool ads = false;          // house ads from BG_ADS_URL: accept the consent dialog, close each fullscreen ad
};

// What the ads did in a run with --ads.
struct AdCounts {
  int violations = 0;  // an ad or statistic before consent, a broken cap, a control under the banner
  int fullscreen = 0;  // fullscreen ads shown (and closed by their button)
  int banner = 0;      // times the banner came into view
  int taps = 0;        // taps on a shown banner or fullscreen ad
  int opens = 0;       // links the taps handed to the URL opener
  int notHttps = 0;    // of those, links that are not https (each also a violation)
};

struct GameLine {
  int winner = -1;  // colour
  std::string reason;
  int value = 0;
  int turns = 0;
  long frames = 0;
  bool stalled = false;
  int cube = 1;            // the doubling cube's value at the end of the game
  bool matchOver = false;  // a match to several points ended with this game
};

class TablePlayer {
 public:
  TablePlayer(const TablePlayOptions& options, const std::filesystem::path& dataFolder);
  ~TablePlayer();
  // Starts the app and steps to the main menu; false when it did not get there.
  bool Start();
  // Plays the next game to its end (or its stall) and returns its line; none when the game did not start.
  std::optional<GameLine> PlayGame(int number);
  uint64_t checksum() const { return checksum_; }
  // True when --games counts matches: a match to several points against the computer.
  bool playsMatches() const { return options_.points > 1 && !options_.hotseat; }
  // The stored offline match counters: matches won and lost.
  int matchesWon();
  int matchesLost();
  // The fair-dice screen's figures as the store holds them now, and the rolls the games showed.
  std::string fairDiceLine();
  // The ad counts, with the links the URL opener was handed (waits up to 5 s for them).
  const AdCounts& adCounts();
  // The assets the app runs with (BG_ASSETS, else the source tree's above the program).
  static std::filesystem::path AssetsFolder();

  platform::App& app() { return *app_; }
  // Pauses the app for that much game time (frames keep coming, as on a phone in the
  // background), then resumes it; returns unpausedSeconds() at the pause.
  double Pause(double seconds);
  // The seconds of game time stepped while the app was not paused.
  double unpausedSeconds() const { return unpausedSeconds_; }
  // Steps frames until the event upload has nothing queued (at most maxFrames); false if it still has.
  bool DrainUpload(int maxFrames);
  // Whether the event backend's client is logged in (after Start, with an event backend).
  bool uploadLoggedIn() const { return client_ && client_->isLoggedIn(); }

 private:
  bool pressAt(const std::string& path);
  bool pressObject(class platform::SceneObject* object);
  void step(int frames = 1);
  bool answerPopups();
  void playFrame();
  bool startFirstGame();
  bool startFromMenu();
  bool startNextGame();
  bool awaitMatchScore(GameLine& line);
  void foldFrame();
  uint64_t stateSignature() const;
  void screenshot(const std::string& name);
  bool chance(int percent);
  void describeStall();
  bool acceptConsent();
  void watchAds();

  TablePlayOptions options_;
  std::filesystem::path dataFolder_;
  std::optional<platform::App> app_;
  std::optional<platform::HeadlessLoop> loop_;
  // Until the app logs in its own backend client, the upload goes through this one.
  std::optional<platform::backend::BackendClient> client_;
  std::optional<platform::analytics::BackendUpload> channel_;
  double unpausedSeconds_ = 0;
  uint64_t checksum_ = 0xcbf29ce484222325ull;
  int lastTick_ = -1;
  uint64_t rng_ = 0;
  bool gameOverSeen_ = false;
  int gamesStarted_ = 0;
  long framesInGame_ = 0;
  int turns_ = 0;
  int lastTurnType_ = -1;
  int shotsTaken_ = 0;
  long rollsShown_ = 0;  // rolls the table was sent in all games
  int waitingSerial_ = -1;
  int undoDecidedAt_ = -1;
  AdCounts ads_;
  platform::ScreenSize screen_{1280, 720};
  bool bannerWasShown_ = false;
  bool fullscreenWasShown_ = false;
  int closeStep_ = 0;              // 1: the close button's press is down
  bool bannerTapped_ = false;      // the banner in view now was tapped
  bool fullscreenTapped_ = false;  // the fullscreen ad on screen now was tapped
  bool adTapDown_ = false;         // an ad tap's press is down (its own pointer)
  platform::Vec2 adTapAt_{};
  std::vector<double> fullscreenTimes_;
};
