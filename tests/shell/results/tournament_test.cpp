/*
 * Plays finished games into the match-score screen and checks the score, the Crawford rule, the
 * stored match and the calls made on leaving. For an offline match, match() sets the totals in
 * Prefs once and each gameEnds() opens the screen, which adds the game's points itself; opening it
 * is therefore what advances the match. An expert match takes its finished totals from World and
 * leaves the offline match counters alone.
 */
#include "shell/results/tournament.h"

#include "results_fixture.h"

namespace {

constexpr const char* kRoot = "Tournament_UI";

class TournamentTest : public ResultsTest {
 protected:
  void SetUp() override { start(); }
  // Must follow start(), as it writes straight into the running app's Prefs. crawford is 0 before
  // the Crawford game, 1 when the next game is that game, and 2 once it has been played.
  void match(int pointsToWin, int player, int cpu, bool cube, int crawford = 0) {
    Prefs::pointsToWin = pointsToWin;
    Prefs::pointsPlayer = player;
    Prefs::pointsCPU = cpu;
    Prefs::cubeEnabled = cube ? 1 : 0;
    Prefs::crawford = crawford;
    Prefs::saveGameAvailable = 1;
  }
  // One game of the match ends and the table opens the match-score screen.
  void gameEnds(bool localWon, int gameValue, int cube) {
    // The local player has colour 0 here, so a winner colour of 1 is a win for the computer.
    offlineGameOver(0, localWon ? 0 : 1, gameValue, cube);
    ASSERT_TRUE(openOverGame(scenes::Tournament));
  }
  int counter(const char* key) { return app->store().getInt(key, 0); }
};

TEST_F(TournamentTest, MidMatchShowsTheScoreAndTheNextGame) {
  match(5, 1, 0, true);
  gameEnds(false, 1, 2);
  EXPECT_EQ(Prefs::pointsCPU, 2);
  // The first line belongs to the computer and the second to the local player. The lost game adds
  // 1 * 2 = 2 to the computer's 0.
  EXPECT_EQ(text(kRoot, "Panel/txtPoints1"), "2 / 5");
  EXPECT_EQ(text(kRoot, "Panel/txtPoints2"), "1 / 5");
  EXPECT_EQ(text(kRoot, "Panel/headline"), "Match score");
  EXPECT_EQ(text(kRoot, "Panel/InfoMidGame/info"), "Points to win: 5");
  EXPECT_EQ(text(kRoot, "Panel/InfoMidGame/infoCrawford"), "The doubling cube is used in the next game.");
  EXPECT_TRUE(shown(kRoot, "Panel/weiterButton"));
  EXPECT_TRUE(shown(kRoot, "Panel/InfoMidGame"));
  EXPECT_FALSE(shown(kRoot, "Panel/InfoEndGame"));
  EXPECT_TRUE(shown(kRoot, "Panel/winner1"));
  EXPECT_FALSE(shown(kRoot, "Panel/winner2"));
  EXPECT_TRUE(services->called("ResetTableCube"));
  // The next game is prepared and stored: cube back to 1, the match still running.
  EXPECT_EQ(Prefs::cubeMultiplier, 1);
  // The fallback of -1 is no possible score, so a value that was not stored fails the check
  // instead of passing by chance.
  EXPECT_EQ(app->store().getInt("prevs_pointsCPU", -1), 2);
  EXPECT_EQ(app->store().getInt("prevs_saveGameAvailable", -1), 1);
  EXPECT_EQ(counter("Offline_WonTurnier") + counter("Offline_LostTurnier"), 0);
}

TEST_F(TournamentTest, AGammonAtCubeFourAddsEightPoints) {
  // 2 + 2 * 4 = 10 leaves the player one point short of 11, which sets crawford to 1.
  match(11, 2, 1, true);
  gameEnds(true, 2, 4);
  EXPECT_EQ(Prefs::pointsPlayer, 10);
  EXPECT_EQ(text(kRoot, "Panel/txtPoints2"), "10 / 11");
  // One point away: the next game is the Crawford game, without the cube.
  EXPECT_EQ(Prefs::crawford, 1);
  EXPECT_EQ(text(kRoot, "Panel/InfoMidGame/infoCrawford"), "The doubling cube is not used in the next game.");
}

TEST_F(TournamentTest, TheMatchEndsWithTheResultAndTheMatchRecord) {
  app->store().setInt("Offline_WonTurnier", 2);
  app->store().setInt("Offline_LostTurnier", 1);
  // Starting with crawford at 2 puts the Crawford game behind, so this game may be played with the
  // cube at 4.
  match(5, 3, 4, true, 2);
  gameEnds(true, 2, 4);  // 3 + 8 = 11
  EXPECT_EQ(text(kRoot, "Panel/txtPoints2"), "11 / 5");
  EXPECT_EQ(text(kRoot, "Panel/txtPoints1"), "4 / 5");
  EXPECT_EQ(text(kRoot, "Panel/headline"), "You won!");
  EXPECT_EQ(text(kRoot, "Panel/InfoMidGame/infoCrawford"), "");
  EXPECT_FALSE(shown(kRoot, "Panel/weiterButton"));
  EXPECT_FALSE(shown(kRoot, "Panel/InfoMidGame"));
  EXPECT_TRUE(shown(kRoot, "Panel/InfoEndGame"));
  // The finished match is counted before the record is drawn: 2 won becomes 3, and 3 of 4 matches
  // give 75 percent.
  EXPECT_EQ(counter("Offline_WonTurnier"), 3);
  EXPECT_EQ(counter("Offline_LostTurnier"), 1);
  EXPECT_EQ(text(kRoot, "Panel/InfoEndGame/txtgameswinCell/txtgameswin"), "3");
  EXPECT_EQ(text(kRoot, "Panel/InfoEndGame/txtgameslostCell/txtgameslost"), "1");
  EXPECT_EQ(text(kRoot, "Panel/InfoEndGame/wonCircleTrack/txtpercentwin"), "75");
  EXPECT_FLOAT_EQ(ring(kRoot, "Panel/InfoEndGame/wonCircleTrack/wonCircle"), 0.75f);
  // The match is reset.
  EXPECT_EQ(Prefs::pointsPlayer + Prefs::pointsCPU, 0);
  // The stored match is closed while the screen still shows 11 / 5, so the texts do not follow the
  // cleared totals.
  EXPECT_EQ(Prefs::saveGameAvailable, 0);
  EXPECT_FALSE(services->called("ResetTableCube"));
}

// Game after game through the screen, as the table and the match start take
// it: each next game unloads the screen, the next end opens it again.
TEST_F(TournamentTest, AMatchToFivePlaysThroughTheCrawfordGameToTheEnd) {
  // Set only once: the points and the Crawford state then pass from game to game in Prefs, as they
  // do in a real match.
  match(5, 0, 0, true);
  struct Game {
    bool localWon;
    int value, cube;
    int crawfordAfter;
    const char* cubeLine;
  };
  // At 4:1 the player needs one more point, so crawford becomes 1 and the cube rests for one game.
  // At 4:4 the computer is one point away as well, but crawford stays at 2 because a match has a
  // single Crawford game.
  const Game games[] = {
      {true, 1, 2, 0, "The doubling cube is used in the next game."},      // 2:0
      {false, 1, 1, 0, "The doubling cube is used in the next game."},     // 2:1
      {true, 2, 1, 1, "The doubling cube is not used in the next game."},  // 4:1, Crawford game next
      {false, 1, 1, 2, "The doubling cube is used in the next game."},     // 4:2, the cube is back
      {false, 1, 2, 2, "The doubling cube is used in the next game."},     // 4:4
  };
  for (const Game& game : games) {
    SCOPED_TRACE(testing::Message() << Prefs::pointsPlayer << ":" << Prefs::pointsCPU);
    // Emptied in each round, so the last call checked below belongs to this game.
    services->calls.clear();
    gameEnds(game.localWon, game.value, game.cube);
    EXPECT_EQ(Prefs::crawford, game.crawfordAfter);
    EXPECT_EQ(text(kRoot, "Panel/InfoMidGame/infoCrawford"), game.cubeLine);
    press(kRoot, "Panel/weiterButton");
    // An offline match, not continued from a saved game, with 2 for inGame and no reset.
    EXPECT_EQ(services->calls.back(), "StartMatch 0 0 2 0");
    // The screen has to be gone before the next game ends, because the points are added when it
    // opens.
    ASSERT_TRUE(driver->unload(scenes::Tournament));
  }
  // 4 + 1 = 5 ends the match for the computer, and crawford falls back to 0 for the next one.
  gameEnds(false, 1, 1);  // 4:5
  EXPECT_EQ(text(kRoot, "Panel/headline"), "You lost!");
  EXPECT_EQ(counter("Offline_LostTurnier"), 1);
  EXPECT_EQ(counter("Offline_WonTurnier"), 0);
  EXPECT_EQ(Prefs::crawford, 0);
}

TEST_F(TournamentTest, BackMidMatchKeepsTheMatchToContinue) {
  match(7, 0, 0, false);
  gameEnds(true, 1, 1);
  press(kRoot, "Panel/btnBack");
  driver->step();
  // The whole list is compared, so the order counts and an extra call would fail. Leaving an
  // offline match does not shut down a simulation.
  EXPECT_EQ(services->calls, (std::vector<std::string>{"ResetTableCube", "ReturnToMainMenu", "ShowTableControls"}));
  EXPECT_FALSE(loaded(scenes::Tournament));
  EXPECT_EQ(app->store().getInt("prevs_pointsPlayer", -1), 1);
  // With 1 of 7 points the match is unfinished, so it can still be continued after leaving.
  EXPECT_TRUE(Prefs::validSaveGame());
  EXPECT_EQ(Prefs::crawford, 0);  // without the cube there is no Crawford game
}

TEST_F(TournamentTest, BackKeyRunsTheScreensBack) {
  match(3, 0, 0, false);
  gameEnds(true, 1, 1);
  // Goes through the back key instead of the button and must end in the same request to return to
  // the main menu.
  driver->pressBack();
  driver->step();
  EXPECT_FALSE(loaded(scenes::Tournament));
  EXPECT_TRUE(services->called("ReturnToMainMenu"));
}

class ExpertMatchTest : public TournamentTest {
 protected:
  void expertGameEnds(int mine, int theirs, bool localWon) {
    // Sets the flags itself, since offlineGameOver() would clear both. The fixture's TearDown puts
    // them back.
    WorldMatchFlags::multiplayer = WorldMatchFlags::expertMode = true;
    seats(0, Vestra::PlayerType::Human);
    world().WinnerColor = localWon ? 0 : 1;
    world().MyExpertPoints = mine;
    world().OppExpertPoints = theirs;
    ASSERT_TRUE(openOverGame(scenes::Tournament));
  }
};

TEST_F(ExpertMatchTest, NextGameWaitsForTheTableAndResetsTheRunningSimulation) {
  // Set before the screen opens, so that the button starts out disabled.
  services->pending = true;
  expertGameEnds(4, 2, true);
  EXPECT_EQ(text(kRoot, "Panel/txtPoints2"), "4 / 9");
  EXPECT_EQ(text(kRoot, "Panel/txtPoints1"), "2 / 9");
  EXPECT_EQ(text(kRoot, "Panel/InfoMidGame/info"), "Points to win: 9");
  EXPECT_EQ(text(kRoot, "Panel/InfoMidGame/infoCrawford"), "The doubling cube is used in the next game.");
  auto* next = driver->component<platform::Button>(std::string(kRoot) + "/Panel/weiterButton");
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->interactable());
  // Pressing the disabled button must start nothing; the check after it would find the call if it
  // did.
  press(kRoot, "Panel/weiterButton");
  EXPECT_FALSE(services->called("StartMatch 1 0 2 1"));
  services->pending = false;
  // The screen looks at the pending state again as it runs, so the button is enabled only after a
  // step.
  driver->step();
  EXPECT_TRUE(next->interactable());
  press(kRoot, "Panel/weiterButton");
  // Unlike an offline match, the first argument is 1 for multiplayer and the last is 1 for the
  // reset.
  EXPECT_TRUE(services->called("StartMatch 1 0 2 1"));
  EXPECT_EQ(counter("Offline_WonTurnier") + counter("Offline_LostTurnier"), 0);
}

TEST_F(ExpertMatchTest, TheEndCountsNothingAndBackStopsTheSimulationFirst) {
  // The opponent's 9 points end the match. The panel with the offline match record stays hidden,
  // as nothing was added to it.
  expertGameEnds(5, 9, false);
  EXPECT_EQ(text(kRoot, "Panel/headline"), "You lost!");
  EXPECT_FALSE(shown(kRoot, "Panel/weiterButton"));
  EXPECT_FALSE(shown(kRoot, "Panel/InfoEndGame"));
  EXPECT_EQ(counter("Offline_WonTurnier") + counter("Offline_LostTurnier"), 0);
  press(kRoot, "Panel/btnBack");
  // The simulation must be shut down before the return to the main menu is requested, and the
  // exact list fixes that order.
  EXPECT_EQ(services->calls, (std::vector<std::string>{"ShutDownSimulation", "ReturnToMainMenu", "ShowTableControls"}));
}

}  // namespace
