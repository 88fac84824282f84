/*
 * Runs the real app scenes against globals that a test fills by hand. start() builds the app on a
 * temporary data folder, registers the scenes and runs the loop until the main menu is up; only
 * then are world(), the driver and the part helpers usable. offlineGameOver() or seats() writes a
 * finished game into World, GameData and Prefs, and openOverGame() loads the screen that reads it.
 * What the screen shows is read back by object path, and what it asked for is read from the shared
 * RecordingServices.
 */
#pragma once
// The app started headless with the result screens on recording services, a
// stand-in game scene whose controls count the requests to leave, and
// stand-ins for the profile hub and the leaderboard.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/app_scenes.h"
#include "config/globals.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "platform/view/controls.h"
#include "shell/hub/back_handler.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/results/result_scenes.h"
#include "shell/settings/prefs.h"
#include "support/runtime_driver.h"
#include "support/temp_folder.h"

// Every call the screens made, in order, with the answers the test chose.
class RecordingServices : public ResultServices {
 public:
  bool LoggedIn() const override { return loggedIn; }
  bool HasInternet() const override { return internet; }
  // Neither callback is run here. Both are kept, so the test decides when the answer arrives,
  // usually after the screen has opened; a second request replaces the first pair.
  void GetStatistics(StatisticsAnswer answer, StatisticsFailure failure) override {
    calls.push_back("GetStatistics");
    ok = std::move(answer);
    error = std::move(failure);
  }
  std::string PendingInvitationRoom() const override { return room; }
  // The room is emptied as well as the call noted, so PendingInvitationRoom() gives no room from
  // then on.
  void ForgetInvitation() override {
    calls.push_back("ForgetInvitation");
    room.clear();
  }
  void ShowTableControls() override { calls.push_back("ShowTableControls"); }
  void ResetTableCube() override { calls.push_back("ResetTableCube"); }
  bool TablePending() const override { return pending; }
  void ShutDownSimulation() override { calls.push_back("ShutDownSimulation"); }
  void RequestReturnToMainMenu() override { calls.push_back("ReturnToMainMenu"); }
  // The arguments become part of the recorded text, with bools as 0 or 1: StartMatch(false, false,
  // 2, false) is kept as "StartMatch 0 0 2 0".
  void StartMatch(bool multiplayer, bool continueGame, int inGame, bool reset) override {
    calls.push_back("StartMatch " + std::to_string(multiplayer) + " " + std::to_string(continueGame) + " " +
                    std::to_string(inGame) + " " + std::to_string(reset));
  }
  // Compares the whole text, so a StartMatch is found only when its four arguments are given too.
  bool called(const std::string& call) const {
    for (const std::string& made : calls)
      if (made == call) return true;
    return false;
  }

  // Read afresh at each question, so a test can change an answer while a screen is open.
  bool loggedIn = false, internet = false, pending = false;
  std::string room;
  std::vector<std::string> calls;
  StatisticsAnswer ok;
  StatisticsFailure error;
};

// The count is static because the scene creates the component itself and the test holds no pointer
// to it.
struct LeaveCounter : GameLeaveHandler {
  static inline int requests = 0;
  void BackToMainmenuRequested() override { ++requests; }
  void LeaveCheck(int) override {}
};

struct StandInScreen : BackHandler {
  void OnBack() override {}
};

class ResultsTest : public ::testing::Test {
 protected:
  // Starts the app into its main menu; with recording false the screens use the app's own services.
  void start(bool recording = true) {
    platform::AppConfig config;
    config.dataFolder = data.path();
    config.assetsFolder = platform::files::findAssetsFolder();
    app.emplace(config);
    // Stored before loadScene(0), so the choice is already there when the first scene starts. With
    // 0 nothing is written and the new data folder stays without these keys.
    if (language != 0) {  // a player who chose this language before
      app->store().setInt("prevs_gameShowMoves", 1);
      app->store().setInt("prevs_language", language);
    }
    platform::Runtime& runtime = app->runtime();
    RegisterAppScenes(runtime);
    // Comes after RegisterAppScenes so that the recording services take the place of the app's own
    // for the result screens.
    if (recording) RegisterResultScenes(runtime, services);
    runtime.registerScene(scenes::Game,
                          [](platform::Scene& s) { s.createObject("GameUI").addComponent<LeaveCounter>(); });
    runtime.registerScene(scenes::Profil,
                          [](platform::Scene& s) { s.createObject("Profil").addComponent<StandInScreen>(); });
    runtime.registerScene(scenes::Highscore,
                          [](platform::Scene& s) { s.createObject("Highscore").addComponent<StandInScreen>(); });
    driver.emplace(runtime);
    runtime.loadScene(0);
    // The instance can still be null while the app is loading, so it is tested before in_mainmenu
    // is read.
    ASSERT_TRUE(driver->loop().runUntil([] { return World::getInstance() && World::getInstance()->in_mainmenu; }, 600));
    // A static count survives from one test to the next within the process.
    LeaveCounter::requests = 0;
  }
  World& world() { return *World::getInstance(); }

  // An offline game against the computer just ended: the local player (seat 0) plays localColor.
  void offlineGameOver(int localColor, int winnerColor, int gameValue, int cube = 1) {
    // The winner is given as a colour, not as a seat. offlineGameOver(0, 1, 1, 2) is a lost game
    // worth 1 * 2 = 2 points, since the local player has colour 0.
    WorldMatchFlags::multiplayer = false;
    WorldMatchFlags::expertMode = false;
    Prefs::kiAktiv = 1;
    seats(localColor, Vestra::PlayerType::Computer);
    world().WinnerColor = winnerColor;
    world().GameValue = gameValue;
    world().CubeMultiplier = cube;
    world().GameOver = true;
  }
  void seats(int localColor, Vestra::PlayerType opponent) {
    GameData::player[0].id = 0;
    GameData::player[0].me = true;
    GameData::player[0].color = localColor;
    GameData::player[0].type = Vestra::PlayerType::Human;
    GameData::player[0].playername = "Mira";
    GameData::player[0].avatar = 3;
    GameData::player[1].id = 1;
    GameData::player[1].me = false;
    // Colours are 0 and 1, so this gives the opponent the other one; any other localColor would
    // break the pairing.
    GameData::player[1].color = 1 - localColor;
    GameData::player[1].type = opponent;
    GameData::player[1].playername = "Ludwig";
    GameData::player[1].avatar = 2;
  }
  // The game scene and the screen over it, as the table opens them.
  bool openOverGame(const char* screen) {
    world().HideHauptmenu();
    // The game scene is loaded once and stays beneath the screens, so a test can open several of
    // them in turn.
    if (!app->runtime().isSceneLoaded(scenes::Game) && !driver->load(scenes::Game)) return false;
    const bool loaded = driver->load(screen);
    driver->step(2);
    return loaded;
  }
  bool loaded(const char* scene) { return app->runtime().isSceneLoaded(scene); }

  // A part of the open screen, by path from the screen's root object.
  platform::SceneObject* part(std::string_view root, std::string_view path) {
    // A missing path is noted as a failure but does not stop the test, so the callers must cope
    // with null.
    platform::SceneObject* object = driver->find(std::string(root) + "/" + std::string(path));
    EXPECT_NE(object, nullptr) << root << "/" << path;
    return object;
  }
  std::string text(std::string_view root, std::string_view path) {
    platform::SceneObject* object = part(root, path);
    auto* view = object ? object->getComponent<platform::TextView>() : nullptr;
    // The substitute differs from an empty text, so a missing view cannot pass a check for "".
    return view ? view->text() : "(no text)";
  }
  platform::Color color(std::string_view root, std::string_view path) {
    platform::SceneObject* object = part(root, path);
    auto* view = object ? object->getComponent<platform::TextView>() : nullptr;
    return view ? view->style().color : platform::Color{};
  }
  float ring(std::string_view root, std::string_view path) {
    platform::SceneObject* object = part(root, path);
    auto* view = object ? object->getComponent<platform::ImageView>() : nullptr;
    // A fill lies between 0 and 1, so -1 cannot be mistaken for an empty ring.
    return view ? view->fillAmount() : -1;
  }
  // Shown: active and under no hidden group.
  bool shown(std::string_view root, std::string_view path) {
    platform::SceneObject* object = part(root, path);
    return object && platform::isShownOnCanvas(*object);
  }
  void press(std::string_view root, std::string_view path) {
    driver->press(std::string(root) + "/" + std::string(path));
  }

  void TearDown() override {
    // The driver works on the app's runtime and has to go first. The globals below outlive the app
    // and would carry a mode or language into the next test.
    driver.reset();
    app.reset();
    WorldMatchFlags::multiplayer = WorldMatchFlags::expertMode = false;
    Prefs::language = 0;
    Globals::SELF_PLAY_AI_TEST = false;
  }

  int language = 0;  // the text language the app starts in
  // Declared before the app so that it is destroyed after it: the data folder exists for as long
  // as the app does.
  TempFolder data;
  std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
  // Empty until start(), which lets a derived fixture set language before the app is built.
  std::optional<platform::App> app;
  std::optional<RuntimeDriver> driver;
};
