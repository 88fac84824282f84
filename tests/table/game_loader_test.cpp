/*
 * Drives GameLoader through whole match starts in a running app: a normal start, a doubled one,
 * one broken off, online starts without a room, a slow relay, a rematch and a continued save. Load
 * raises the block on the app at once, and the rest of the start happens as the driver steps
 * frames. The tests that break a start off finish by playing a second one, because leftover state
 * would show there. Relay and match flags are shared, so a test that changes them must restore
 * them.
 */
#include "shell/match_start/game_loader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shell/hub/scene_names.h"
#include "support/log_capture.h"
#include "table_fixture.h"

namespace {

class GameLoaderTest : public TableTest {
 protected:
  void SetUp() override {
    startApp();
    setUpMatch(0, false);
  }
  RelayManager& relay() { return *RelayManager::Instance(); }
  // All three must hold: the loader is ready, touches get through and no start is still running.
  // Checking one alone could pass halfway through a start.
  bool appUsable() { return GameLoader::ready && !world().TouchBlockShown() && !GameLoader::Instance()->IsRunning(); }
  bool backInTheMenu(int maxFrames = 400) {
    return driver->loop().runUntil([&] { return world().in_mainmenu && appUsable(); }, maxFrames);
  }
  // A second start plays its first turn.
  void expectASecondStartWorks() {
    setUpMatch(0, false);
    // An online test may have left the flag set, and the second start is meant to be offline.
    WorldMatchFlags::multiplayer = false;
    GameLoader::Instance()->Load(false, false, 0, false);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(waitForStart());
    EXPECT_TRUE(driver->loop().runUntil([&] { return frame() && !frame()->global().FirstRoll; }, 400));
  }
};

TEST_F(GameLoaderTest, StartRunsItsWaitsInOrderAndGivesTheAppBack) {
  LogCapture log;
  GameLoader::Instance()->Load(false, false, 0, false);
  // Checked before any frame has run: the block must be up as soon as Load returns, or a second
  // tap could get in.
  EXPECT_FALSE(GameLoader::ready);
  EXPECT_TRUE(world().TouchBlockShown());
  EXPECT_FALSE(world().in_mainmenu);
  driver->step();
  EXPECT_TRUE(GameLoader::Instance()->IsRunning());
  ASSERT_TRUE(waitForStart());
  EXPECT_TRUE(appUsable());
  EXPECT_TRUE(app->runtime().isSceneLoaded(scenes::Game));
  EXPECT_TRUE(board().GUI.get());
  EXPECT_TRUE(log.contains("SendWorkingDone (0) : Setup or Reset complete"));
  // Both seats filled from the simulation: the local human and the computer opponent.
  EXPECT_TRUE(GameData::player[0].me);
  EXPECT_EQ(GameData::player[1].type, Vestra::PlayerType::Computer);
  EXPECT_EQ(GameData::player[1].playername, Globals::cpuNames[0].name);
  EXPECT_NE(GameData::player[0].color, GameData::player[1].color);
}

TEST_F(GameLoaderTest, ASecondLoadDuringAStartIsIgnored) {
  LogCapture log;
  GameLoader::Instance()->Load(false, false, 0, false);
  driver->step();
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  int starts = 0;
  // The comparison yields 0 or 1, so the sum counts the log lines with the start marker. A second
  // start would make it 2.
  for (const auto& line : log.lines) starts += line.find("World.UpdateStartStatistics") != std::string::npos;
  EXPECT_EQ(starts, 1);
}

TEST_F(GameLoaderTest, StopInTheMiddleOfAStartLeavesTheAppUsable) {
  GameLoader::Instance()->Load(false, false, 0, false);
  // Three frames put the loader in the middle of its waits, which the next line confirms before
  // the game is left.
  driver->step(3);
  ASSERT_TRUE(GameLoader::Instance()->IsRunning());
  board().onBackToMainmenu();
  ASSERT_TRUE(backInTheMenu());
  EXPECT_FALSE(relay().SimulationRunning());
  expectASecondStartWorks();
}

TEST_F(GameLoaderTest, OnlineLoadWithoutARoomStartsNothing) {
  GameLoader::Instance()->Load(true, false, 0, false);
  EXPECT_TRUE(appUsable());
  EXPECT_TRUE(world().in_mainmenu);
  // The refusal was already visible without a frame; these steps show that no scene load was
  // queued behind it.
  driver->step(5);
  EXPECT_FALSE(app->runtime().isSceneLoaded(scenes::Game));
  expectASecondStartWorks();
}

TEST_F(GameLoaderTest, OnlineStartThatLostItsRoomEndsWithAnAlertAndTheMainMenu) {
  // The room exists just long enough for Load to accept the start. It is gone before the first
  // frame, so the loss is met inside the running start and not at the entrance as in the test
  // above.
  relay().inRoom = true;
  GameLoader::Instance()->Load(true, false, 0, false);
  relay().inRoom = false;
  ASSERT_TRUE(driver->loop().runUntil([&] { return !popups().openAlerts().empty(); }, 200));
  const platform::SceneObject* text = popups().openAlerts().back()->object().child("Panel/txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getComponent<platform::TextView>()->text(), "The connection was lost. The game has ended.");
  ASSERT_TRUE(backInTheMenu());
  driver->step(3);
  EXPECT_FALSE(app->runtime().isSceneLoaded(scenes::Game));
  EXPECT_FALSE(relay().SimulationRunning());
  popups().DeleteAlerts();
  expectASecondStartWorks();
}

TEST_F(GameLoaderTest, LeavingAnOnlineGameWaitsForTheRelayOnlyAFewSeconds) {
  LogCapture log;
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  // The relay reports a connection that never goes away.
  WorldMatchFlags::multiplayer = true;
  relay().connected = true;
  relay().inRoom = true;
  board().onBackToMainmenu();
  // Allows 600 frames instead of the usual 400, since the way back includes waiting for the relay
  // to time out.
  ASSERT_TRUE(backInTheMenu(20 * 30));
  // Shutting down may still be waiting after the menu is back, so frames are run until its first
  // timeout is logged.
  driver->loop().runUntil([&] { return log.contains("ShutDown: the relay did not disconnect in time"); }, 20 * 30);
  EXPECT_TRUE(log.contains("WaitForMainmenu: the relay did not disconnect in time; going on"));
  EXPECT_TRUE(log.contains("ShutDown: the relay did not leave the room in time; going on"));
  relay().connected = relay().inRoom = false;
  WorldMatchFlags::multiplayer = false;
}

TEST_F(GameLoaderTest, RematchStartsASecondGameInTheSameGameScene) {
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  // Kept to compare addresses after the rematch: the same pointer means the scene was reused and
  // not loaded again.
  const platform::Scene* scene = app->runtime().loadedScene(scenes::Game);
  ASSERT_TRUE(playGame({}));
  GameLoader::Instance()->Load(false, false, 1, false);
  ASSERT_TRUE(waitForStart());
  EXPECT_EQ(app->runtime().loadedScene(scenes::Game), scene);
  EXPECT_FALSE(world().GameOver);
  ASSERT_TRUE(playGame({}));
  EXPECT_EQ(board().resultAlerts, 2);
}

}  // namespace

namespace {

class ContinueTest : public TableTest {};

TEST_F(ContinueTest, AContinuedSaveGameStartsWithItsColourAndDiceWithoutAFlight) {
  // Black (the player, colour 1) to move with 3 and 5 on a position in the middle of a game.
  const std::array<int, 26> saved = {0, 2, 0, 0, 0, 0, -5, 0, -3, 0, 0, 0, 4, -4, 0, 0, 0, 3, 0, 5, 0, 0, 0, 0, -1, 0};
  startApp([&](platform::KeyValueStore& store) {
    // The sign of a point is the colour and its size the number of checkers. The positive points
    // hold 2 + 4 + 3 + 5 = 14 and home 0 holds 1; the negative ones hold 13 and home 1 holds 2,
    // which makes 15 for each side.
    nlohmann::json game = {{"playercolor", 1}, {"board", saved}, {"home", {1, 2}}, {"dices", {3, 5, 0, 0}}};
    store.setString("prevs_saveGame", game.dump());
    store.setInt("prevs_saveGameAvailable", 1);
    store.setInt("prevs_kiAktiv", 1);
    store.setInt("prevs_lastPlayerColor", 1);
    store.setInt("prevs_gameShowMoves", 1);
  });
  auto viewsHoldTheSave = [&] {
    for (int i = 0; i < 26; ++i)
      if (board().point[i]->GetRealChipCount() != std::abs(saved[i])) return false;
    return board().home[0]->GetRealChipCount() == 1 && board().home[1]->GetRealChipCount() == 2;
  };
  ASSERT_TRUE(viewsHoldTheSave());  // placed for the main menu
  GameLoader::Instance()->Load(false, true, 0, false);
  // Compares the views after each frame, not just at the end. A checker set up by flying in would
  // leave some count wrong for a few frames and fail here with its frame number.
  for (int i = 0; i < 400 && !(frame() && frame()->global().Rolled); ++i) {
    driver->step();
    ASSERT_TRUE(viewsHoldTheSave()) << "frame " << i;
  }
  ASSERT_TRUE(frame());
  const sim::_globals_& g = frame()->global();
  EXPECT_FALSE(g.FirstRoll);
  EXPECT_EQ(g.Position.CurrentColor, 1);
  EXPECT_EQ(g.CurrentTurn.Roll.dice, (std::array<int32_t, 2>{3, 5}));
  EXPECT_EQ(GameData::GetMe()->color, 1);
  // The views were compared by count alone, so this is where the signs, and with them the colours,
  // are checked.
  for (int i = 0; i < 26; ++i) EXPECT_EQ(g.Position.Point[i], saved[i]) << i;
}

}  // namespace
