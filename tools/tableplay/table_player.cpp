/*
 * Drives the app through whole games by running its frames and pressing its controls with a
 * simulated pointer. Start builds the app and the frame loop that the playing methods rely on, so
 * it comes first; PlayGame then starts a game, alternates answerPopups and playFrame with step,
 * and returns the result. step is where the network client is polled, the checksum grows and ads
 * are watched; waits through loop_->runUntil bypass it and add nothing to the frame count or
 * checksum. Choices come from one seeded generator, so the order of the draws is part of a run's
 * outcome.
 */
#include "table_player.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/app_scenes.h"
#include "config/globals.h"
#include "online/relay_manager.h"
#include "platform/ads/ad_layer.h"
#include "platform/ads/house_ads_kit.h"
#include "platform/base/random.h"
#include "platform/device/url_opener.h"
#include "platform/files/locations.h"
#include "platform/runtime/input.h"
#include "platform/view/controls.h"
#include "platform/view/view.h"
#include "shell/fair_dice/dice_counts.h"
#include "shell/game_setup/game_setup_layout.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/match/game_data.h"
#include "shell/match_start/game_loader.h"
#include "shell/popups/popup_alert.h"
#include "shell/popups/popups.h"
#include "shell/settings/prefs.h"
#include "simulation/events.h"
#include "table/board.h"
#include "table/game_scene.h"
#include "table/game_ui.h"

namespace {

// Game time per frame, not real time: frames run as fast as the machine allows, and 20 of them
// make one second for the app.
constexpr double kFrameSeconds = 1.0 / 20.0;
constexpr int kAdPointer = 7;                      // the pointer the ad taps use, beside the player's 0
constexpr const char* kOpenedFile = "opened.txt";  // the links the stand-in opener was handed
// Also game time: at 0.05 s a frame, 30 s are 600 frames without a change of state.
constexpr double kStallSeconds = 30.0;
constexpr long kFrameLimitPerGame = 400000;

// Mixes a value in byte by byte, lowest byte first, in the manner of 64-bit FNV-1a. Shifting
// instead of reading memory makes the result independent of the machine's byte order; the order of
// the calls does change it.
void fold(uint64_t& hash, uint64_t value) {
  for (int i = 0; i < 8; ++i) hash = (hash ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
}

const char* reasonName(sim::EndReason reason) {
  switch (reason) {
    case sim::EndReason::Normal: return "normal";
    case sim::EndReason::Timeout: return "timeout";
    case sim::EndReason::GivenUp: return "given-up";
    case sim::EndReason::Quit: return "quit";
  }
  // Reached only by a value outside the named reasons.
  return "?";
}

// Null while no simulation runs, as before the first game, so callers test the result. It is
// fetched anew at each use and not kept across frames.
const sim::Frame* verified() {
  RelayManager* relay = RelayManager::Instance();
  return relay && relay->SimulationRunning() ? relay->Runner().verifiedFrame() : nullptr;
}

// The packaged assets: the first "assets" folder above the program that holds the texts.
std::filesystem::path assetsFolder() {
  // With BG_ASSETS set, the platform's own search decides and the folders above the program are
  // not tried.
  if (std::getenv("BG_ASSETS")) return platform::files::findAssetsFolder();
  std::error_code error;
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  // Looks at the program's own folder and up to five above it. The bound is needed because the
  // parent of the root is the root itself; a failed link read skips the loop and falls back to the
  // platform's search.
  for (int up = 0; !error && up <= 5 && !folder.empty(); ++up, folder = folder.parent_path())
    if (std::filesystem::exists(folder / "assets" / "localizedtext_en.json")) return folder / "assets";
  return platform::files::findAssetsFolder();
}

// An object without a Button counts as usable once it is shown; with one, the button must also be
// interactable.
bool shownAndUsable(platform::SceneObject* object) {
  if (!object || !platform::isShownOnCanvas(*object)) return false;
  const auto* button = object->getComponent<platform::Button>();
  return !button || button->interactable();
}

}  // namespace

std::filesystem::path TablePlayer::AssetsFolder() { return assetsFolder(); }

// The added 1 keeps the generator's state from starting at zero for seed 0.
TablePlayer::TablePlayer(const TablePlayOptions& options, const std::filesystem::path& dataFolder)
    : options_(options), dataFolder_(dataFolder), rng_(options.seed * 0x9E3779B97F4A7C15ull + 1) {}

// The upload holds a pointer to channel_, so it is detached while both still exist. The loop was
// built on the app's runtime and therefore goes before the app.
TablePlayer::~TablePlayer() {
  if (app_) app_->eventUpload().setChannel(nullptr);
  loop_.reset();
  app_.reset();
}

// True in about the given share of calls: the draw is 0 to 99, so chance(75) holds for 0 to 74.
// Each call moves the generator on, so an added, dropped or reordered call changes the later
// decisions of a seed.
bool TablePlayer::chance(int percent) {
  rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
  // Uses the high bits, because the low bits of a generator that wraps at a power of two repeat
  // after short periods.
  return static_cast<int>((rng_ >> 33) % 100) < percent;
}

void TablePlayer::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Polled before the frame, so that replies which have arrived are handled before the app runs
    // on.
    if (client_) client_->poll();
    loop_->run(1);
    ++framesInGame_;
    foldFrame();
    if (options_.ads) watchAds();
  }
}

// Every frame of a run with ads: counts what breaks the rules and closes a
// fullscreen ad by its button (down in one frame, up in the next).
void TablePlayer::watchAds() {
  platform::ads::HouseAdsKit* kit = platform::ads::HouseAdsKit::instance(app_->runtime());
  if (!kit) return;
  platform::Runtime& runtime = app_->runtime();
  const auto banner = kit->bannerRect();
  const bool fullscreen = kit->fullscreenShown();
  // Counted again in each watched frame, so one early ad gives many violations; the number is a
  // sign of trouble, not a tally of ads.
  if (!kit->consentAnswered() && (banner || fullscreen || kit->statisticsSent() > 0)) ++ads_.violations;
  // Counts the change from hidden to shown, so a banner that stays up for many frames is one
  // banner.
  if (banner && !bannerWasShown_) ++ads_.banner;
  bannerWasShown_ = banner.has_value();
  if (banner) {
    for (platform::UiTarget* target : runtime.findAll<platform::UiTarget>()) {
      const platform::Canvas* canvas = platform::canvasOf(target->object());
      // Targets on the banner's own layer or above are skipped; what remains are the controls
      // beneath it, whose press point must not lie within its rectangle.
      if (!canvas || canvas->order() >= platform::ads::kBannerOrder || !platform::isShownOnCanvas(target->object()))
        continue;
      const platform::Vec2 point = target->pressPoint();
      if (banner->contains(point.x, point.y)) ++ads_.violations;
    }
  }
  if (fullscreen && !fullscreenWasShown_) {
    ++ads_.fullscreen;
    const double now = runtime.time().unscaledTime();
    fullscreenTimes_.push_back(now);
    if (const auto& document = kit->document()) {
      const auto& rules = document->fullscreen;
      const std::size_t shown = fullscreenTimes_.size();
      if (static_cast<int>(shown) > rules.mostPerRun) ++ads_.violations;
      // Compares with the ad before this one: shown at 100 s and 160 s under a minimum of 90 s,
      // the gap of 60 s is a violation. The first ad has nothing to compare with.
      if (shown > 1 && now - fullscreenTimes_[shown - 2] < rules.minimumIntervalSeconds) ++ads_.violations;
    }
  }
  fullscreenWasShown_ = fullscreen;
  // Once an ad has gone its mark is cleared, so that the next one gets a tap of its own.
  if (!banner) bannerTapped_ = false;
  if (!fullscreen) fullscreenTapped_ = false;
  // Each banner in view and each fullscreen ad is tapped once, with a pointer of its own so that
  // the player's presses go on; the fullscreen ad is closed only after its tap.
  if (adTapDown_) {
    runtime.input().pointerUp(adTapAt_, kAdPointer);
    adTapDown_ = false;
    return;
  }
  const char* tapped = fullscreen && !fullscreenTapped_          ? "HouseAds Fullscreen/Picture"
                       : !fullscreen && banner && !bannerTapped_ ? "HouseAds Banner/Slot"
                                                                 : nullptr;
  // No tap begins while the close button is held down. If the picture has no pointer target,
  // control falls through to closing, so the ad cannot hold up the game.
  if (tapped && closeStep_ == 0) {
    platform::SceneObject* ad = runtime.find(tapped);
    auto* target = ad ? ad->getComponent<platform::PointerTarget>() : nullptr;
    if (target) {
      adTapAt_ = target->pressPoint();
      runtime.input().pointerDown(adTapAt_, kAdPointer);
      adTapDown_ = true;
      ++ads_.taps;
      (fullscreen ? fullscreenTapped_ : bannerTapped_) = true;
      return;
    }
  }
  platform::SceneObject* close = runtime.find("HouseAds Fullscreen/Close");
  auto* button = close ? close->getComponent<platform::PointerTarget>() : nullptr;
  if (closeStep_ == 1 && button) {
    runtime.input().pointerUp(button->pressPoint());
    closeStep_ = 0;
  } else if (fullscreen && button) {
    runtime.input().pointerDown(button->pressPoint());
    closeStep_ = 1;
  }
}

const AdCounts& TablePlayer::adCounts() {
  if (!options_.ads) return ads_;
  std::vector<std::string> links;
  // The opener runs as a process of its own, so its lines can arrive late. The file is read afresh
  // until it has a line for each tap, for at most five seconds of real time; a missing file reads
  // as no links.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    links.clear();
    std::ifstream in(dataFolder_ / kOpenedFile);
    for (std::string line; std::getline(in, line);) links.push_back(line);
    if (static_cast<int>(links.size()) >= ads_.taps) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < deadline);
  // Only the difference is added, so a second call does not count the same links twice: with 2 bad
  // links the first call adds 2 and the next adds 0.
  const int before = ads_.notHttps;
  ads_.opens = static_cast<int>(links.size());
  ads_.notHttps = 0;
  for (const std::string& link : links)
    if (platform::device::UrlOpener::schemeOf(link) != "https") ++ads_.notHttps;
  ads_.violations += ads_.notHttps - before;
  return ads_;
}

// Waits for the consent dialog (at most 30 s of frames), checks that nothing
// was shown before it, and accepts it by its button.
bool TablePlayer::acceptConsent() {
  const char* accept = "HouseAds Consent/Panel/Accept";
  if (!loop_->runUntil([&] { return app_->runtime().find(accept) != nullptr; }, 600)) return false;
  // Called by hand because runUntil does not go through step. It has to come before the press,
  // while consent is still unanswered.
  watchAds();
  return pressAt(accept);
}

// Presses and releases in separate frames, so a successful press costs two steps. False for a null
// object or one without a pointer target; whether the object is shown is for the caller to check,
// as pressAt does.
bool TablePlayer::pressObject(platform::SceneObject* object) {
  auto* target = object ? object->getComponent<platform::PointerTarget>() : nullptr;
  if (!target) return false;
  // Taken once before the first step, because the press may remove the object, and the release
  // must land on the same spot.
  const platform::Vec2 point = target->pressPoint();
  app_->runtime().input().pointerDown(point);
  step();
  app_->runtime().input().pointerUp(point);
  step();
  return true;
}

bool TablePlayer::pressAt(const std::string& path) {
  // Inactive objects are found as well and then refused by shownAndUsable, so a hidden control
  // simply gives false.
  platform::SceneObject* object = app_->runtime().find(path, platform::FindScope::IncludeInactive);
  if (!shownAndUsable(object)) return false;
  return pressObject(object);
}

bool TablePlayer::Start() {
  platform::AppConfig config;
  config.dataFolder = dataFolder_;
  config.assetsFolder = assetsFolder();
  if (options_.ads) {
    // A stand-in for the desktop's opener: the links the ads open are written down, never opened.
    const std::filesystem::path opener = dataFolder_ / "opener.sh";
    // The script appends its first argument as one line to the file that adCounts reads; it must
    // be executable for the app to run it.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (dataFolder_ / kOpenedFile).string() << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    config.urlOpener = opener.string();
  }
  app_.emplace(config);
  // A window's size, so that the banner, the screens and the table agree where the banner is.
  if (options_.ads) app_->runtime().provide<platform::ScreenSize>(&screen_);
  RegisterAppScenes(app_->runtime());
  loop_.emplace(app_->runtime(), kFrameSeconds);
  // The game time of every frame while not paused, as the play time is counted.
  app_->runtime().addFrameHook([this] {
    platform::Runtime& runtime = app_->runtime();
    if (!runtime.isPaused()) unpausedSeconds_ += runtime.time().deltaTime();
  });
  // Seeded before the first scene loads, so that draws made during loading repeat too.
  platform::random::seed(options_.seed);
  app_->runtime().loadScene(0);
  // Up to 2000 frames, 100 s of game time, for the main menu.
  if (!loop_->runUntil([] { return World::getInstance() && World::getInstance()->in_mainmenu; }, 2000)) return false;
  if (options_.ads && !acceptConsent()) return false;
  Prefs::chipAnimation = Prefs::ANIMATION_INSTANT;
  Globals::DICE_ROLL_SPEED = 10.0f;
  Prefs::gameSound = 0;
  Prefs::kiAktiv = options_.hotseat ? 0 : 1;
  // Keeps the two level settings in step: level 3 gives cpuSelect 6 and kiLevel 3.
  Prefs::cpuSelect = options_.level * 2;
  Prefs::kiLevel = options_.level;
  Prefs::cubeEnabled = options_.cube ? 1 : 0;
  Prefs::pointsToWin = options_.points;
  Prefs::crawford = 0;
  Prefs::time_ = options_.time;
  Prefs::gameAutomaticEnd = 0;   // the player ends each turn with the button (or its countdown)
  Prefs::gameAutomaticRoll = 0;  // and rolls with it
  Prefs::gamePip = 1;
  if (std::getenv("BG_TABLEPLAY_LOG")) Globals::LOG_SIMULATION = true;
  if (!options_.eventBackend.empty()) {
    platform::backend::BackendConfig config;
    config.baseUrl = options_.eventBackend;
    config.timeoutMs = 5000;
    client_.emplace(config);
    channel_.emplace(*client_);
    app_->eventUpload().setChannel(&*channel_);
    bool answered = false;
    client_->loginWithDevice(
        "tableplay-" + platform::analytics::randomBatchId(), true, [&](const auto&) { answered = true; },
        [&](const platform::backend::BackendError& error) {
          std::fprintf(stderr, "bg-tableplay: the backend login failed: %s\n", error.message.c_str());
          answered = true;
        });
    // The reply comes in through the poll in step. Both callbacks set answered, so a refusal ends
    // the wait early, and isLoggedIn then tells the two outcomes apart.
    for (int i = 0; i < 2000 && !answered; ++i) step();
    if (!client_->isLoggedIn()) return false;
  }
  return true;
}

// Puts the app in the background for the given game time and returns the unpaused seconds counted
// up to that moment, which main compares with the play time the app stored. The frame that runs
// after the pause is not in the returned value.
double TablePlayer::Pause(double seconds) {
  platform::Runtime& runtime = app_->runtime();
  const double pausedAt = unpausedSeconds_;
  runtime.setPaused(true);
  const double frame = loop_->frameSeconds();
  const double maximum = runtime.time().maximumDelta();
  // Long frames while in the background, so that an hour passes quickly.
  const double pausedFrame = std::min(seconds, 60.0);
  // The runtime's limit on a frame's length is raised too, or the long frames would be cut short.
  runtime.time().setMaximumDelta(std::max(maximum, pausedFrame));
  loop_->setFrameSeconds(pausedFrame);
  // The small tolerance keeps rounding in the sum from adding one more frame.
  for (double passed = 0; passed + 1e-9 < seconds; passed += pausedFrame) step();
  // Both lengths are restored before the pause ends; otherwise the first unpaused frame would
  // count as up to a minute of play.
  loop_->setFrameSeconds(frame);
  runtime.time().setMaximumDelta(maximum);
  runtime.setPaused(false);
  step();
  return pausedAt;
}

// Steps until the queue is empty, as each step polls the client. The sleep gives the server real
// time that the fast simulated frames would not: 20000 frames allow at least 40 s.
bool TablePlayer::DrainUpload(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (app_->eventUpload().queued() == 0) return true;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the server answers in real time
  }
  // Asked once more, since the last step may have emptied the queue.
  return app_->eventUpload().queued() == 0;
}

void TablePlayer::foldFrame() {
  const sim::Frame* f = verified();
  // Several app frames can show the same tick; folding it once keeps the checksum from depending
  // on how many did.
  if (!f || f->tick() == lastTick_) return;
  lastTick_ = f->tick();
  fold(checksum_, f->checksum());
  const int type = static_cast<int>(f->global().CurrentTurn.Type);
  // A turn is counted at the change from Play to Countdown, not for each frame spent in either.
  if (lastTurnType_ == static_cast<int>(sim::TurnType::Play) && type == static_cast<int>(sim::TurnType::Countdown))
    ++turns_;
  lastTurnType_ = type;
}

// A hash of what counts as progress, which PlayGame compares to notice a stall. The tick is left
// out on purpose: it moves on even when the game is stuck, and the signature would then never
// stand still.
uint64_t TablePlayer::stateSignature() const {
  uint64_t hash = 0xcbf29ce484222325ull;
  if (const sim::Frame* f = verified()) {
    const sim::_globals_& g = f->global();
    for (int32_t count : g.Position.Point) fold(hash, static_cast<uint64_t>(count));
    // Value and used flag share one number: an unused 5 folds as 10, a used one as 11.
    for (int i = 0; i < 4; ++i) fold(hash, static_cast<uint64_t>(g.Position.Dice[i] * 2 + g.Position.DiceUsed[i]));
    fold(hash, static_cast<uint64_t>(g.Position.CurrentColor));
    fold(hash, static_cast<uint64_t>(g.CurrentTurn.Status) * 16 + static_cast<uint64_t>(g.CurrentTurn.Type));
    fold(hash, static_cast<uint64_t>(g.Cube.Multiplier * 4 + g.Cube.Color + 1));
    fold(hash, g.GameOver ? 1 : 0);
  }
  // Steps shown on the table count too, so a move not yet in the verified frame is progress as
  // well.
  if (Board* board = Board::getInstance()) fold(hash, static_cast<uint64_t>(board->shownSteps));
  return hash;
}

// Draws the current state through a view made for this one picture. Without a folder it does
// nothing, and a view that cannot be created is passed over, since the game can go on without the
// picture.
void TablePlayer::screenshot(const std::string& name) {
  if (options_.screenshots.empty()) return;
  std::filesystem::create_directories(options_.screenshots);
  platform::ViewOptions viewOptions;
  viewOptions.mode = platform::ViewOptions::Mode::Offscreen;
  std::string error;
  auto view = platform::View::create(viewOptions, &error);
  if (!view) return;
  view->attach(app_->runtime());
  view->draw(app_->runtime());
  view->capture().savePng((std::filesystem::path(options_.screenshots) / (name + ".png")).string());
  view->detach(app_->runtime());
  // With ads the player's own screen size is provided again after the view is detached, so the
  // banner and the table go on sharing one window size.
  if (options_.ads) app_->runtime().provide<platform::ScreenSize>(&screen_);
}

// Answers the topmost alert; true when one was answered.
bool TablePlayer::answerPopups() {
  Popups* popups = Popups::Of(app_->runtime());
  if (!popups) return false;
  std::vector<PopupAlert*> alerts = popups->openAlerts();
  if (alerts.empty()) return false;
  PopupAlert* alert = alerts.back();
  platform::SceneObject* ok = alert->object().child("Panel/btn_ok");
  platform::SceneObject* cancel = alert->object().child("Panel/btn_cancel");
  // The result alert is only noted, not pressed, so that it is still there for the picture;
  // PlayGame closes it afterwards.
  if (alert->isGameOver()) {
    gameOverSeen_ = true;
    return true;
  }
  const bool hasCancel = cancel && platform::isShownOnCanvas(*cancel);
  // Offers and confirmations: mostly yes.
  if (!pressObject(hasCancel && !chance(75) ? cancel : ok)) step();
  return true;
}

// Does at most one thing for the side to move and leaves the frame to PlayGame. It returns early
// while the table is loading, busy, showing an info or waiting for someone other than the local
// human.
void TablePlayer::playFrame() {
  const sim::Frame* f = verified();
  Board* board = Board::getInstance();
  if (!f || !board || !GameLoader::ready || !Status::SetupComplete || f->global().GameOver) return;
  GameUI* ui = board->GUI.get();
  if (!ui) return;
  if (Popups* popups = Popups::Of(app_->runtime()); popups && !popups->openInfos().empty()) return;
  const Vestra::Player& mover = GameData::GetPlayerWithColor(f->global().Position.CurrentColor);
  if (!mover.me || mover.type != Vestra::PlayerType::Human || board->pending || board->working) return;
  // The short-circuit order matters: a draw is made only while the cube is available, and a press
  // that fails lets the turn go on below.
  if (options_.cube && ui->statusCube == ButtonStatus::Available && chance(10) && pressAt(game_scene::kCube)) return;
  if (ui->statusRollButton == ButtonStatus::Roll) {
    pressAt(game_scene::kRollButton);
    return;
  }
  // Now and then a move just made is taken back (decided once per move).
  const int index = 1 - mover.id;
  if (ui->undoStatus[static_cast<size_t>(index)] == ButtonStatus::Available && board->shownSteps != undoDecidedAt_) {
    // Recorded before the draw, or the 8 percent would be drawn again in each frame until the move
    // was taken back.
    undoDecidedAt_ = board->shownSteps;
    if (chance(8) && pressAt(game_scene::UndoPath(index))) return;
  }
  if (board->CheckAllowed("onPointClicked")) {
    board->SelfPlay();
    return;
  }
  // The end of the turn: mostly pressed, sometimes left to the countdown.
  if (ui->statusRollButton == ButtonStatus::EndOfTurn && ui->TurnSerial() != waitingSerial_) {
    if (chance(80)) pressAt(game_scene::kRollButton);
    else waitingSerial_ = ui->TurnSerial();
  }
}

// Serves for the first game and for the first game of a new match, by the menu or by loading the
// table directly. Either way it waits up to 4000 frames for the table to be set up.
bool TablePlayer::startFirstGame() {
  if (options_.fromMenu) {
    if (!startFromMenu()) return false;
  } else {
    GameLoader::Instance()->Load(false, false, 0, false);
  }
  return loop_->runUntil([] { return GameLoader::ready && Status::SetupComplete; }, 4000);
}

// The main menu's offline button, the setup screen's computer or hot-seat tab, then its start button.
bool TablePlayer::startFromMenu() {
  const std::string offline = mainmenu_layout::kOffline;
  const std::string setup = std::string(setup_layout::kRoot) + "/";
  const std::string tab = setup + (options_.hotseat ? setup_layout::kTabHuman : setup_layout::kTabCpu);
  const std::string start = setup + setup_layout::kStart;
  platform::Runtime& rt = app_->runtime();
  // Looks among inactive objects too, so it can be asked repeatedly while a screen is still
  // opening.
  auto usable = [&](const std::string& path) {
    return shownAndUsable(rt.find(path, platform::FindScope::IncludeInactive));
  };
  if (!loop_->runUntil([&] { return usable(offline); }, 2000) || !pressAt(offline)) {
    std::fprintf(stderr, "bg-tableplay: the main menu's offline button cannot be pressed\n");
    return false;
  }
  if (!loop_->runUntil([&] { return usable(start); }, 2000)) {
    std::fprintf(stderr, "bg-tableplay: the setup screen did not open\n");
    return false;
  }
  if (usable(tab)) pressAt(tab);  // the tab already chosen is not a button
  step(5);
  if (!pressAt(start)) {
    std::fprintf(stderr, "bg-tableplay: the setup screen's start button cannot be pressed\n");
    return false;
  }
  return true;
}

// Leaves the result screen by one of three ways: a finished match returns to the menu and starts
// anew, a single game of a menu run does the same, and the rest press the screen's button for the
// next game.
bool TablePlayer::startNextGame() {
  platform::Runtime& rt = app_->runtime();
  if (!loop_->runUntil([&] { return rt.isSceneLoaded(scenes::GameResult) || rt.isSceneLoaded(scenes::Tournament); },
                       400)) {
    std::fprintf(stderr, "bg-tableplay: no result screen after the game\n");
    return false;
  }
  step(20);  // the screen has come in
  const bool tournament = rt.isSceneLoaded(scenes::Tournament);
  // A match-score screen without a usable continue button means the match has ended, the same test
  // that awaitMatchScore uses.
  if (tournament &&
      !shownAndUsable(rt.find("Tournament_UI/Panel/weiterButton", platform::FindScope::IncludeInactive))) {
    // The match is over: back to the main menu, and a new match from there.
    if (!pressAt("Tournament_UI/Panel/btnBack") ||
        !loop_->runUntil([] { return World::getInstance()->in_mainmenu && GameLoader::ready; }, 2000)) {
      std::fprintf(stderr, "bg-tableplay: no way back to the main menu after the match\n");
      return false;
    }
    step(20);
    return startFirstGame();
  }
  if (!tournament && options_.fromMenu) {
    // Back to the main menu, and the next game from there.
    // Leaving a hot-seat game asks first: the answer is yes.
    auto confirmed = [&] {
      if (Popups* popups = Popups::Of(rt))
        if (auto alerts = popups->openAlerts(); !alerts.empty())
          pressObject(alerts.back()->object().child("Panel/btn_ok"));
      return World::getInstance()->in_mainmenu && GameLoader::ready;
    };
    if (!pressAt("GameResult_UI/Panel/btnBack") || !loop_->runUntil(confirmed, 2000)) {
      std::fprintf(stderr, "bg-tableplay: no way back to the main menu after the game\n");
      return false;
    }
    step(20);
    return startFirstGame();
  }
  const char* next = tournament ? "Tournament_UI/Panel/weiterButton" : "GameResult_UI/Panel/btnNeu";
  if (!pressAt(next)) {
    std::fprintf(stderr, "bg-tableplay: %s cannot be pressed\n", next);
    return false;
  }
  // The test of World's GameOver is needed because ready and SetupComplete may still be set from
  // the game just ended.
  return loop_->runUntil([] { return GameLoader::ready && Status::SetupComplete && !World::getInstance()->GameOver; },
                         4000);
}

// Writes the state to standard error and changes nothing. A missing table screen shows as -1 for
// its buttons, and a "u" after a die marks it as used.
void TablePlayer::describeStall() {
  const sim::Frame* f = verified();
  Board* board = Board::getInstance();
  GameUI* ui = board ? board->GUI.get() : nullptr;
  Popups* popups = Popups::Of(app_->runtime());
  if (!f || !board) {
    std::fprintf(stderr, "stall: no frame or table\n");
    return;
  }
  const sim::_globals_& g = f->global();
  std::fprintf(stderr,
               "stall: turn type %d status %d player %d working %d colour %d rolled %d firstroll %d | table pending %d "
               "working %d noMoves %d Status rolled %d chip %d | roll button %d cube %d | alerts %zu infos %zu\n",
               int(g.CurrentTurn.Type), int(g.CurrentTurn.Status), g.CurrentTurn.Player.number(), g.CurrentTurn.Working,
               g.Position.CurrentColor, g.Rolled, g.FirstRoll, board->pending, board->working, board->noMoves,
               Status::Rolled, int(Status::Chip), ui ? int(ui->statusRollButton) : -1, ui ? int(ui->statusCube) : -1,
               popups ? popups->openAlerts().size() : 0, popups ? popups->openInfos().size() : 0);
  std::fprintf(stderr, "stall: points");
  for (int32_t count : g.Position.Point) std::fprintf(stderr, " %d", count);
  std::fprintf(stderr, " | home %d %d | dice", g.Position.Home[0], g.Position.Home[1]);
  for (int i = 0; i < 4; ++i) std::fprintf(stderr, " %d%s", g.Position.Dice[i], g.Position.DiceUsed[i] ? "u" : "");
  std::fprintf(stderr, "\n");
}

// Plays one game to its result alert. Number 0 starts the first game, a higher number goes on from
// the last result screen, so calls must come in order. Nothing is returned when the game cannot be
// started or the match score does not appear; a stall is returned as a line with its flag set.
std::optional<GameLine> TablePlayer::PlayGame(int number) {
  framesInGame_ = 0;
  turns_ = 0;
  gameOverSeen_ = false;
  if (!(number == 0 ? startFirstGame() : startNextGame())) return std::nullopt;
  // Automatic rolling is turned off for each seat after loading, so that rolls go through the
  // button.
  for (auto& seat : GameData::player) seat.autoroll = 0;
  // Reset again because starting the game used steps; line.frames counts from the table being
  // ready.
  framesInGame_ = 0;
  // Counts roll commands for as long as this game is played. The total runs on across games for
  // fairDiceLine.
  auto rolls = RelayManager::Instance()->Runner().events().subscribe<sim::EventPlayCommandReceived>(
      [this](const sim::EventPlayCommandReceived&) { ++rollsShown_; });
  uint64_t signature = stateSignature();
  long lastChange = 0;
  GameLine line;
  const long stallFrames = static_cast<long>(kStallSeconds / kFrameSeconds);
  while (framesInGame_ < kFrameLimitPerGame) {
    if (!answerPopups()) playFrame();
    // Leaves before another step, with the result alert still on the screen.
    if (gameOverSeen_) break;
    step();
    // A change of signature restarts the stall count, which allows 600 frames; the 601st without a
    // change ends the game.
    if (const uint64_t now = stateSignature(); now != signature) {
      signature = now;
      lastChange = framesInGame_;
    }
    if (framesInGame_ - lastChange > stallFrames) {
      line.stalled = true;
      break;
    }
    // One picture per run, at six turns, when the table is no longer in its opening position.
    if (shotsTaken_ == 0 && turns_ == 6 && !options_.screenshots.empty()) {
      screenshot("tableplay_in_game");
      ++shotsTaken_;
    }
  }
  World* world = World::getInstance();
  line.winner = world ? world->WinnerColor : -1;
  line.reason = world ? reasonName(world->endReason) : "?";
  line.value = world ? world->GameValue : 0;
  line.cube = world ? world->CubeMultiplier : 1;
  line.turns = turns_;
  line.frames = framesInGame_;
  // Running into the frame limit without a result alert is a stall as well.
  if (!gameOverSeen_) line.stalled = true;
  if (line.stalled) {
    describeStall();
    screenshot("tableplay_stall_" + std::to_string(number + 1));
    return line;
  }
  screenshot("tableplay_game_" + std::to_string(number + 1));
  // Close the result alert.
  if (Popups* popups = Popups::Of(app_->runtime()))
    if (auto alerts = popups->openAlerts(); !alerts.empty()) pressObject(alerts.back()->object().child("Panel/btn_ok"));
  // In a match the score screen must be read before the next game, since only it tells whether the
  // match is over.
  if (playsMatches() && !awaitMatchScore(line)) return std::nullopt;
  return line;
}

// Waits for the match-score screen after a game of a match and reads the score from it.
bool TablePlayer::awaitMatchScore(GameLine& line) {
  platform::Runtime& rt = app_->runtime();
  if (!loop_->runUntil([&] { return rt.isSceneLoaded(scenes::Tournament); }, 400)) {
    std::fprintf(stderr, "bg-tableplay: no match-score screen after the game\n");
    return false;
  }
  step(20);  // the screen has come in and booked the game
  line.matchOver = !shownAndUsable(rt.find("Tournament_UI/Panel/weiterButton", platform::FindScope::IncludeInactive));
  return true;
}

// Sets the throws kept in the app's store beside the rolls seen as events, so the two can be
// compared, followed by the share of each face.
std::string TablePlayer::fairDiceLine() {
  if (!app_) return "fair dice: no app";
  const DiceCounts::Figures figures = DiceCounts::Read(app_->store());
  std::string line = "fair dice: throws " + figures.throws + " (rolls shown " + std::to_string(rollsShown_) + ") faces";
  for (const std::string& share : figures.percentages) line += " " + share;
  return line;
}

// Zero when there is no app or the store has no such entry yet, the same as no match won.
int TablePlayer::matchesWon() { return app_ ? app_->store().getInt("Offline_WonTurnier", 0) : 0; }

int TablePlayer::matchesLost() { return app_ ? app_->store().getInt("Offline_LostTurnier", 0) : 0; }
