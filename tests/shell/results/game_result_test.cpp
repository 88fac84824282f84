/*
 * Checks the result screen opened over a finished game: its title, winner mark, points, record and
 * ring, and where its buttons lead. Each test first sets the game's outcome in the world, the
 * stored counts and the services, then opens the screen and reads what it shows. The recording
 * services keep their calls in a list, so a test can compare which calls were made and in what
 * order. A second fixture runs one way back through the app's own services instead.
 */
#include "shell/results/game_result.h"

#include "results_fixture.h"
#include "support/log_capture.h"

namespace {

constexpr const char* kRoot = "GameResult_UI";

class GameResultTest : public ResultsTest {
 protected:
  void SetUp() override { start(); }
  // The ASSERT sits in a helper, so a failed opening ends the helper and not the test that called
  // it.
  void openResult() { ASSERT_TRUE(openOverGame(scenes::GameResult)); }
};

TEST_F(GameResultTest, OfflineWinShowsNoPointsGainNoNumbersAndNoOnlineButtons) {
  // Counts are stored although the screen must not show them: this proves that the missing login
  // blanks the numbers, not an empty record.
  app->store().setInt("Offline_Won", 3);
  app->store().setInt("Offline_Lost", 1);
  // A save game is put in place so that its removal by the result screen can be seen at the end.
  Prefs::saveGameAvailable = 1;
  Prefs::saveGame = "{}";
  offlineGameOver(0, 0, 2);
  openResult();
  ASSERT_EQ(GameResult::instance, driver->component<GameResult>(kRoot));
  EXPECT_EQ(text(kRoot, "Panel/txtTitle"), "You won!");
  EXPECT_EQ(text(kRoot, "Panel/txtonoff"), "Offline");
  EXPECT_EQ(text(kRoot, "Panel/player1pointsgain"), "");
  EXPECT_EQ(text(kRoot, "Panel/player2pointsgain"), "");
  EXPECT_TRUE(shown(kRoot, "Panel/winner2"));
  EXPECT_FALSE(shown(kRoot, "Panel/winner1"));
  EXPECT_EQ(text(kRoot, "Panel/txtName1"), "Ludwig");
  EXPECT_EQ(text(kRoot, "Panel/txtName2"), "Mira");
  EXPECT_FALSE(shown(kRoot, "Panel/buttladder"));
  EXPECT_FALSE(shown(kRoot, "Panel/butthistorie"));
  EXPECT_TRUE(shown(kRoot, "Panel/btnNeu"));
  EXPECT_TRUE(shown(kRoot, "Panel/btnBack"));
  // Not logged in to the backend: no numbers, even offline, and the empty ring.
  EXPECT_EQ(text(kRoot, "Panel/txtgameswinCell/txtgameswin"), "");
  EXPECT_EQ(text(kRoot, "Panel/txtgameslostCell/txtgameslost"), "");
  EXPECT_EQ(text(kRoot, "Panel/wonCircleTrack/txtpercentwin"), "0");
  // The empty ring keeps a sliver of 0.005 instead of going down to 0, while the percentage beside
  // it reads 0.
  EXPECT_FLOAT_EQ(ring(kRoot, "Panel/wonCircleTrack/wonCircle"), 0.005f);
  // The offline game is over: no save game to continue.
  EXPECT_EQ(Prefs::saveGameAvailable, 0);
  // The stored copy must be cleared along with the variable. The default of -1 tells a key that
  // was never written from a stored 0.
  EXPECT_EQ(app->store().getInt("prevs_saveGameAvailable", -1), 0);
}

TEST_F(GameResultTest, LoggedInOfflineShowsTheRecordButNoOnlineButtons) {
  // The login alone brings the numbers back. The online buttons stay hidden, because the game was
  // still offline.
  services->loggedIn = true;
  app->store().setInt("Offline_Won", 3);
  app->store().setInt("Offline_Lost", 1);
  offlineGameOver(1, 0, 1);
  openResult();
  EXPECT_EQ(text(kRoot, "Panel/txtTitle"), "You lost!");
  EXPECT_TRUE(shown(kRoot, "Panel/winner1"));
  EXPECT_FALSE(shown(kRoot, "Panel/winner2"));
  EXPECT_EQ(text(kRoot, "Panel/txtgameswinCell/txtgameswin"), "3");
  EXPECT_EQ(text(kRoot, "Panel/txtgameslostCell/txtgameslost"), "1");
  // 3 won of 3 + 1 games is 75 percent, and the ring is filled to the same share, 0.75.
  EXPECT_EQ(text(kRoot, "Panel/wonCircleTrack/txtpercentwin"), "75");
  EXPECT_FLOAT_EQ(ring(kRoot, "Panel/wonCircleTrack/wonCircle"), 0.75f);
  EXPECT_FALSE(shown(kRoot, "Panel/buttladder"));
  EXPECT_FALSE(shown(kRoot, "Panel/butthistorie"));
}

TEST_F(GameResultTest, OnlineShowsThePointsGainedAndTheOnlineRecord) {
  services->loggedIn = true;
  WorldMatchFlags::multiplayer = true;
  seats(1, Vestra::PlayerType::Human);
  world().WinnerColor = 0;  // the opponent won a gammon
  world().GameValue = 2;
  // The online record comes from the world, not from the stored offline counts: 4 won of 4 + 6
  // games gives the 40 percent below.
  world().onlinewon = 4;
  world().onlinelost = 6;
  openResult();
  EXPECT_EQ(text(kRoot, "Panel/txtTitle"), "You lost!");
  EXPECT_EQ(text(kRoot, "Panel/txtonoff"), "Online");
  // The winner's side gains the game value of 2 and is drawn in green; the loser's side shows a
  // plain 0 in a muted red.
  EXPECT_EQ(text(kRoot, "Panel/player1pointsgain"), "+2");
  EXPECT_EQ(text(kRoot, "Panel/player2pointsgain"), "0");
  EXPECT_EQ(color(kRoot, "Panel/player1pointsgain"), (platform::Color{0, 255, 0, 255}));
  EXPECT_EQ(color(kRoot, "Panel/player2pointsgain"), (platform::Color{186, 108, 108, 255}));
  EXPECT_EQ(text(kRoot, "Panel/wonCircleTrack/txtpercentwin"), "40");
  EXPECT_TRUE(shown(kRoot, "Panel/buttladder"));
  EXPECT_TRUE(shown(kRoot, "Panel/butthistorie"));
}

TEST_F(GameResultTest, NewGameOfflineIsARematchInTheSameGameScene) {
  offlineGameOver(0, 1, 1);
  openResult();
  press(kRoot, "Panel/btnNeu");
  // The whole list is compared, so the rematch is the one call made and nothing asks for the main
  // menu.
  EXPECT_EQ(services->calls, std::vector<std::string>{"StartMatch 0 0 1 0"});
  EXPECT_TRUE(loaded(scenes::GameResult));  // the match start unloads it
}

TEST_F(GameResultTest, NewGameOnlineGoesBackForTheLobby) {
  WorldMatchFlags::multiplayer = true;
  seats(0, Vestra::PlayerType::Human);
  openResult();
  press(kRoot, "Panel/btnNeu");
  driver->step();
  // Online the screen starts no match itself. It leaves this flag set and goes back to the menu.
  EXPECT_TRUE(world().startNewMultiplayerGame);
  EXPECT_FALSE(services->called("StartMatch 1 0 1 0"));
  EXPECT_TRUE(services->called("ReturnToMainMenu"));
  EXPECT_FALSE(loaded(scenes::GameResult));
}

TEST_F(GameResultTest, BackLeavesForTheMainMenuThroughTheControls) {
  offlineGameOver(0, 0, 1);
  // Set beforehand so that the test can see the way back clear it.
  world().fromResultScreen = true;
  openResult();
  press(kRoot, "Panel/btnBack");
  driver->step();
  // The order counts: the return to the menu is asked for before the table controls are shown
  // again.
  EXPECT_EQ(services->calls, (std::vector<std::string>{"ReturnToMainMenu", "ShowTableControls"}));
  EXPECT_FALSE(world().fromResultScreen);
  EXPECT_FALSE(loaded(scenes::GameResult));
  EXPECT_TRUE(loaded(scenes::Game));
  // The pointer must be cleared once the scene is gone, or later code would reach a destroyed
  // screen.
  EXPECT_EQ(GameResult::instance, nullptr);
}

TEST_F(GameResultTest, BackKeyAndInvitationTakeTheSameWayBack) {
  offlineGameOver(0, 0, 1);
  openResult();
  driver->pressBack();
  driver->step();
  EXPECT_FALSE(loaded(scenes::GameResult));
  EXPECT_EQ(services->calls, (std::vector<std::string>{"ReturnToMainMenu", "ShowTableControls"}));
  // Emptied between the two halves, so the second comparison sees just the calls caused by the
  // invitation.
  services->calls.clear();
  openResult();
  World::Invited();
  driver->step();
  EXPECT_FALSE(loaded(scenes::GameResult));
  EXPECT_EQ(services->calls, (std::vector<std::string>{"ReturnToMainMenu", "ShowTableControls"}));
}

TEST_F(GameResultTest, APendingInvitationSendsThePlayerStraightBack) {
  // The room is set before the screen opens. The screen has to notice it while opening, as no
  // button is pressed and no extra frame is run.
  services->room = "Friend's room";
  offlineGameOver(0, 0, 1);
  openResult();
  EXPECT_FALSE(loaded(scenes::GameResult));
  EXPECT_TRUE(services->called("ReturnToMainMenu"));
}

TEST_F(GameResultTest, LeaderboardNeedsTheNetwork) {
  // The login is given but the network is not, so the alert must come from the missing connection.
  services->loggedIn = true;
  WorldMatchFlags::multiplayer = true;
  seats(0, Vestra::PlayerType::Human);
  openResult();
  press(kRoot, "Panel/buttladder");
  driver->step(3);
  EXPECT_TRUE(loaded(scenes::PopupAlert));
  EXPECT_EQ(text("PopupAlert_UI", "Panel/txt"), "No internet connection.");
  EXPECT_TRUE(loaded(scenes::GameResult));
  // The flag marks a player who left for another screen; since the result screen stays open here,
  // it must remain false.
  EXPECT_FALSE(world().fromResultScreen);
}

TEST_F(GameResultTest, LeaderboardAndHistoryLeaveTheResultScreenWhenTheyExist) {
  services->loggedIn = services->internet = true;
  WorldMatchFlags::multiplayer = true;
  seats(0, Vestra::PlayerType::Human);
  openResult();
  LogCapture log;
  // Pressed before the leaderboard, because the result screen survives this press but not the next
  // one.
  press(kRoot, "Panel/butthistorie");  // this build has no match history yet: the result screen stays
  EXPECT_TRUE(loaded(scenes::GameResult));
  EXPECT_TRUE(log.contains("No screen UI_Matches in this build"));
  press(kRoot, "Panel/buttladder");
  driver->step(2);
  EXPECT_TRUE(world().fromResultScreen);
  EXPECT_FALSE(loaded(scenes::GameResult));
  EXPECT_TRUE(loaded(scenes::Highscore));
}

TEST_F(GameResultTest, SelfPlayTestStartsTheNextGameWhileUnderAHundred) {
  Globals::SELF_PLAY_AI_TEST = true;
  // 40 + 59 makes 99 games, just under the limit, so the next game starts without a press. With 60
  // lost the sum is 100 and no call may follow.
  app->store().setInt("Offline_Won", 40);
  app->store().setInt("Offline_Lost", 59);
  offlineGameOver(0, 0, 1);
  openResult();
  EXPECT_EQ(services->calls, std::vector<std::string>{"StartMatch 0 0 1 0"});
  // The recording services just note the match start and do not close the screen, so it is
  // unloaded by hand before it is opened again.
  driver->unload(scenes::GameResult);
  services->calls.clear();
  app->store().setInt("Offline_Lost", 60);
  openResult();
  EXPECT_TRUE(services->calls.empty());
}

// With the app's own services the way back reaches the in-game controls.
class GameResultInAppTest : public ResultsTest {
 protected:
  // Passing false leaves out the recording services, so the test below counts real requests to
  // leave instead of reading a list of calls.
  void SetUp() override { start(false); }
};

TEST_F(GameResultInAppTest, BackAsksTheInGameControlsToLeave) {
  offlineGameOver(0, 0, 1);
  ASSERT_TRUE(openOverGame(scenes::GameResult));
  press(kRoot, "Panel/btnBack");
  driver->step();
  // Exactly one request: a single press on back must not ask the controls to leave twice.
  EXPECT_EQ(LeaveCounter::requests, 1);
  EXPECT_FALSE(loaded(scenes::GameResult));
}

}  // namespace
