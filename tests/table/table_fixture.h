#pragma once
// The app started headless on its own data folder, with the table reached
// through the real hub, match start, simulation and computer player, and a
// tapper that plays the local seats by tapping the point views.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/app_scenes.h"
#include "config/globals.h"
#include "online/relay_manager.h"
#include "platform/app/app.h"
#include "platform/base/random.h"
#include "platform/files/locations.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/match_start/game_loader.h"
#include "shell/popups/popup_alert.h"
#include "shell/popups/popups.h"
#include "shell/settings/prefs.h"
#include "simulation/checker_steps.h"
#include "support/runtime_driver.h"
#include "support/temp_folder.h"
#include "table/board.h"
#include "table/game_ui.h"

// How the tapper plays its seats.
struct TapperStyle {
  bool manualRoll = false;    // roll through the table's entry point instead of the automatic roll
  bool manualCommit = false;  // commit through the table's entry point instead of the automatic end
  int undoPercent = 0;        // chance of taking back a move just made
  int offerPercent = 0;       // chance of offering the cube when it may
  bool takes = true;          // the answer to the computer's offers
  bool stalls = false;        // never moves: the turn clock ends the game
};

class TableTest : public ::testing::Test {
 public:
  // A position whose black half mirrors its white half (point i holds minus point 25 - i),
  // so that a case written for white plays the same for whichever colour starts.
  static std::array<int, 26> mirrored(std::initializer_list<std::pair<int, int>> white) {
    std::array<int, 26> pos{};
    for (auto [nr, count] : white) pos[nr] = count, pos[25 - nr] = -count;
    return pos;
  }

 protected:
  static std::filesystem::path realAssets() { return platform::files::findAssetsFolder(); }

  // Starts the app and steps to the main menu; frames are 1/20 s of game time.
  void startApp(const std::function<void(platform::KeyValueStore&)>& stored = {}) {
    platform::AppConfig config;
    config.dataFolder = data.path();
    config.assetsFolder = realAssets();
    app.emplace(config);
    if (stored) stored(app->store());
    RegisterAppScenes(app->runtime());
    driver.emplace(app->runtime(), 1.0 / 20.0);
    platform::random::seed(11);
    app->runtime().loadScene(0);
    ASSERT_TRUE(
        driver->loop().runUntil([&] { return World::getInstance() && World::getInstance()->in_mainmenu; }, 600));
    Prefs::chipAnimation = Prefs::ANIMATION_INSTANT;
    Globals::DICE_ROLL_SPEED = 10.0f;
    Globals::COMPARE_POSITIONS = true;
    Prefs::gameSound = 0;
  }

  void TearDown() override {
    driver.reset();
    app.reset();
    Globals::DICE_ROLL_SPEED = 1.0f;
    Globals::COMPARE_POSITIONS = false;
    Globals::DEBUG_POSITION = false;
    Globals::debug_pos = Globals::default_debug_pos;
    Globals::FORCE_DICE0 = Globals::FORCE_DICE1 = 0;
    WorldMatchFlags::multiplayer = false;
    Prefs::gameAutomaticEnd = 1;
    GameLoader::ready = true;
  }

  Board& board() { return *Board::getInstance(); }
  World& world() { return *World::getInstance(); }
  const sim::Frame* frame() {
    RelayManager* relay = RelayManager::Instance();
    return relay && relay->SimulationRunning() ? relay->Runner().verifiedFrame() : nullptr;
  }
  Popups& popups() { return *Popups::Of(app->runtime()); }

  // Sets up an offline match: level -1 for hot-seat.
  void setUpMatch(int level, bool cube, int pointsToWin = 1) {
    Prefs::kiAktiv = level >= 0 ? 1 : 0;
    if (level >= 0) Prefs::cpuSelect = level * 2;
    Prefs::kiLevel = level >= 0 ? level : 0;
    Prefs::cubeEnabled = cube ? 1 : 0;
    Prefs::pointsToWin = pointsToWin;
    Prefs::crawford = 0;
    Prefs::time_ = 0;
  }

  // Steps until the match start is over and the first turn can begin.
  bool waitForStart(int maxFrames = 400) {
    return driver->loop().runUntil([&] { return GameLoader::ready && Status::SetupComplete && !board().working; },
                                   maxFrames);
  }

  // The pointer target of a point view: taps it the way a player does.
  void tap(Point& p) {
    // A timed info popup over the board takes the touch: wait until it has closed.
    driver->loop().runUntil([&] { return popups().openInfos().empty(); }, 100);
    auto* target = p.object().getComponent<platform::PointerTarget>();
    ASSERT_NE(target, nullptr);
    app->runtime().input().pointerDown(target->pressPoint());
    driver->step();
    app->runtime().input().pointerUp(target->pressPoint());
    driver->step();
  }

  // Starts a hot-seat game on that position with every roll forced, and steps to the
  // starting colour's first chance to move; returns that colour.
  int startOn(const std::array<int, 26>& pos, int die0, int die1, bool cube = false) {
    setUpMatch(-1, cube);
    Prefs::gameAutomaticEnd = 0;
    Globals::DEBUG_POSITION = true;
    Globals::debug_pos = pos;
    Globals::FORCE_DICE0 = die0;
    Globals::FORCE_DICE1 = die1;
    GameLoader::Instance()->Load(false, false, 0, false);
    EXPECT_TRUE(waitForStart());
    EXPECT_TRUE(driver->loop().runUntil(
        [&] { return Status::Rolled && idle() && board().CheckAllowed("onPointClicked"); }, 400));
    return Engine::currentColor;
  }
  // The view of point nr of a case written for white, for the colour playing it (25: the tray).
  Point& viewFor(int nr, int color) {
    if (nr == 25) return *board().home[color == 0 ? 0 : 1].get();
    return *board().point[color == 0 ? nr : 25 - nr].get();
  }
  bool waitIdle(int maxFrames = 200) {
    return driver->loop().runUntil([&] { return idle() && Status::Rolled; }, maxFrames);
  }
  std::array<int32_t, 26> frameBoard() { return frame()->global().Position.Point; }

  bool idle() { return !board().working && !board().pending && Status::Chip == ChipStatus::Off; }

  // Checks the table against the frame: fifteen checkers a colour, and the same board when idle.
  void checkTable() {
    const sim::Frame* f = frame();
    if (!f || board().SetupStatus != SetupStatus::SetupComplete || !Status::SetupComplete) return;
    for (int color : {0, 1}) {
      ASSERT_EQ(sim::CheckerCount(f->global().Position, color), 15) << "frame, colour " << color;
    }
    if (!idle() || !board().E.P || f->global().GameOver) return;
    const Position& p = *board().E.P;
    int counts[2] = {p.home[0], p.home[1]};
    for (int i = 0; i < 26; ++i) counts[0] += bg::checkersOf(p.point[i], 0), counts[1] += bg::checkersOf(p.point[i], 1);
    ASSERT_EQ(counts[0], 15) << "table engine, white";
    ASSERT_EQ(counts[1], 15) << "table engine, black";
    for (int i = 0; i < 26; ++i) ASSERT_EQ(p.point[i], f->global().Position.Point[i]) << "point " << i;
  }

  // One frame of the tapper: answers alerts, rolls, taps a start and a target, undoes, commits.
  void tapperFrame(const TapperStyle& style) {
    std::vector<PopupAlert*> alerts = popups().openAlerts();
    if (!alerts.empty()) {
      PopupAlert* alert = alerts.back();
      if (alert->isGameOver()) {
        ++resultAlertsAnswered;
        press(*alert, "Panel/btn_ok");
      } else {
        ++offersAnswered;
        press(*alert, style.takes ? "Panel/btn_ok" : "Panel/btn_cancel");
      }
      return;
    }
    driver->step();
    const sim::Frame* f = frame();
    if (!f || !GameLoader::ready || !Status::SetupComplete || f->global().GameOver) return;
    const Vestra::Player& mover = GameData::GetPlayerWithColor(f->global().Position.CurrentColor);
    if (!mover.me || style.stalls) return;
    if (style.manualRoll)
      for (auto& seat : GameData::player) seat.autoroll = 0;
    if (style.offerPercent > 0 && board().GUI.get() && board().GUI->statusCube == ButtonStatus::Available &&
        !board().pending && chance(style.offerPercent)) {
      board().CubeRequest(mover.color);
      ++offersMade;
      return;
    }
    // With the cube in play nothing rolls by itself: the player presses roll.
    if ((style.manualRoll || Prefs::DoublingCubeEnabled()) && board().CheckAllowed("Rolling")) {
      board().onRollButtonPressed();
      return;
    }
    if (style.undoPercent > 0 && board().CheckAllowed("Undo") && chance(style.undoPercent)) {
      board().onUndoButtonPressed();
      ++undos;
      return;
    }
    if (board().CheckAllowed("onPointClicked")) {
      tapMove();
      return;
    }
    if (style.manualCommit && board().CheckAllowed("Commit")) board().onCommitButtonPressed();
  }

  void tapMove() {
    std::vector<Point*> starts, targets;
    Point* selected = nullptr;
    for (auto& ref : board().point) {
      Point* p = ref.get();
      if (p->selected) selected = p;
      if (p->validStart) starts.push_back(p);
    }
    auto addTarget = [&](Point* p) {
      if (p->clickable && p->validEnd && !p->illegal) targets.push_back(p);
    };
    for (auto& ref : board().point) addTarget(ref.get());
    for (auto& ref : board().home) addTarget(ref.get());
    if (selected && !targets.empty()) {
      tap(*targets[pick(targets.size())]);
      ++taps;
      return;
    }
    if (selected && !board().singlePointActive) {
      tap(*selected);  // nothing legal from here: drop the selection
      return;
    }
    if (!starts.empty()) tap(*starts[pick(starts.size())]);
  }

  void press(PopupAlert& alert, std::string_view path) {
    platform::SceneObject* part = alert.object().child(path);
    auto* target = part ? part->getComponent<platform::PointerTarget>() : nullptr;
    ASSERT_NE(target, nullptr) << path;
    app->runtime().input().pointerDown(target->pressPoint());
    driver->step();
    app->runtime().input().pointerUp(target->pressPoint());
    driver->step();
  }

  // Plays the started game to its end; false when it did not end within the frames.
  bool playGame(const TapperStyle& style, int maxFrames = 40000) {
    const int alertsBefore = resultAlertsAnswered;
    for (int i = 0; i < maxFrames; ++i) {
      tapperFrame(style);
      checkTable();
      if (HasFatalFailure()) return false;
      if (resultAlertsAnswered > alertsBefore) {
        driver->step(20);  // the end advertisement and the result scene
        return true;
      }
    }
    return false;
  }

  bool chance(int percent) { return std::uniform_int_distribution<int>(1, 100)(random) <= percent; }
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }

  TempFolder data;
  std::optional<platform::App> app;
  std::optional<RuntimeDriver> driver;
  std::mt19937 random{7};
  int resultAlertsAnswered = 0, offersAnswered = 0, offersMade = 0, undos = 0, taps = 0;
};
