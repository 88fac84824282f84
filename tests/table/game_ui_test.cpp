/*
 * Plays real games against the running app and checks the controls over the table: roll button,
 * undo, automatic roll switch, cube, clocks, pip counters and the panels turned for hot-seat. A
 * test sets up a match, loads it, waits for the start and then steps frames until the situation it
 * needs turns up, mostly with the fixture's tapper making the moves. Expected states are read from
 * the simulation frame, the controls and the scene objects. Preferences are static, so they are
 * set after the match set-up and before Load.
 */
#include "table/game_ui.h"

#include <gtest/gtest.h>

#include "shell/hub/scene_names.h"
#include "table/button_status.h"
#include "table/game_scene.h"
#include "table/pip_counter.h"
#include "table_fixture.h"

namespace {

class GameUITest : public TableTest {
 protected:
  void SetUp() override { startApp(); }
  void TearDown() override {
    // The clock preference outlives a test; left on, it would put a clock into the next test's
    // game.
    Prefs::time_ = 0;
    TableTest::TearDown();
  }
  GameUI& controls() { return *board().GUI.get(); }
  // A path that finds no object counts as not shown. An expectation that something is hidden
  // therefore also passes when the path is misspelt or the scene is gone.
  bool shown(const char* path) {
    platform::SceneObject* object = driver->find(path);
    return object && platform::isShownOnCanvas(*object);
  }
  bool loaded(const char* scene) { return app->runtime().isSceneLoaded(scene); }
  const Vestra::Player& mover() { return GameData::GetPlayerWithColor(frame()->global().Position.CurrentColor); }
  // The frame is tested first because there is none before the simulation runs. Callers put
  // inPlay() in front of mover(), which reads the frame without a check.
  bool inPlay() {
    const sim::Frame* f = frame();
    return f && GameLoader::ready && Status::SetupComplete && !f->global().GameOver && !f->global().FirstRoll;
  }
};

TEST_F(GameUITest, AtTheOpeningRollTheSwitchesShowButCannotBeUsedAndNoUndoShows) {
  setUpMatch(-1, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  // The opening roll lasts only a while, so the loop looks for one frame of it in up to 600.
  // Without this flag the test would pass even if it never saw one.
  bool checked = false;
  for (int i = 0; i < 600 && !checked; ++i) {
    driver->step();
    const sim::Frame* f = frame();
    if (!f || !f->global().FirstRoll || !Status::SetupComplete || !board().GUI.get()) continue;
    for (int nr = 0; nr < 2; ++nr) {
      EXPECT_EQ(controls().autoRollStatus[nr], ButtonStatus::Deactivated) << nr;
      EXPECT_TRUE(shown(game_scene::AutoRollPath(nr))) << nr;
      EXPECT_FALSE(controls().autoRollButton[nr]->interactable()) << nr;
      EXPECT_FALSE(shown(game_scene::UndoPath(nr))) << nr;
    }
    checked = true;
  }
  EXPECT_TRUE(checked) << "the opening roll was never seen";
}

TEST_F(GameUITest, WithTheCubeNoAutomaticRollSwitchEverShows) {
  setUpMatch(1, true, 3);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  for (int i = 0; i < 1500; ++i) {
    tapperFrame(TapperStyle{});
    for (int nr = 0; nr < 2; ++nr) ASSERT_FALSE(shown(game_scene::AutoRollPath(nr))) << "frame " << i;
  }
  // Shows that the tapper really played during the 1500 frames; an idle table would prove little
  // about the switch.
  EXPECT_GT(taps, 0);
}

TEST_F(GameUITest, LeavingDuringTheComputersTurnWaitsForThePlayersTurn) {
  setUpMatch(1, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        tapperFrame(TapperStyle{});
        // Stops while the computer is on move and its turn is being carried out, the moment when
        // leaving has to wait.
        return inPlay() && !mover().me && board().working;
      },
      4000));
  ASSERT_TRUE(driver->press(game_scene::kMenuButton));
  EXPECT_TRUE(shown("GameUI/Panel/Left/MainMenuWait")) << "the wait sign";
  EXPECT_FALSE(shown(game_scene::kMenuButton));
  EXPECT_TRUE(loaded(scenes::Game)) << "nothing happens during the computer's turn";
  int frames = 0;
  // Steps without the tapper, so the return to the menu comes from the earlier press alone. The
  // limit of 4000 frames keeps a return that never happens from hanging the test.
  for (; frames < 4000 && loaded(scenes::Game); ++frames) driver->step();
  EXPECT_GT(frames, 1) << "left at once";
  // The colour the table showed on move when it left.
  const bool myTurnWhenLeft = GameData::GetPlayerWithColor(Engine::currentColor).me;
  EXPECT_FALSE(loaded(scenes::Game));
  EXPECT_TRUE(myTurnWhenLeft) << "the return happens on the player's own turn";
  EXPECT_TRUE(driver->loop().runUntil([&] { return world().in_mainmenu; }, 400));
}

TEST_F(GameUITest, TheCubeOfferAsksFirstAndCancelSendsNothing) {
  setUpMatch(1, true, 5);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        // The tapper plays until the player's own turn begins; then nothing rolls until the cube is decided.
        if (!inPlay() || !mover().me || Status::Rolled) tapperFrame(TapperStyle{});
        else driver->step();
        // The cube can be offered only before the dice, so the tapper has to stop as soon as the
        // player's turn begins; a roll would close the chance.
        return inPlay() && mover().me && board().GUI.get() && controls().statusCube == ButtonStatus::Available;
      },
      4000));
  EXPECT_TRUE(shown("GameUI/Panel/CubeSwitch/CubeMarker"));
  // Waits until no info popup lies over the table before the cube is pressed.
  ASSERT_TRUE(driver->loop().runUntil([&] { return popups().openInfos().empty(); }, 100)) << "an info over the table";
  ASSERT_TRUE(driver->press(game_scene::kCube));
  ASSERT_TRUE(driver->loop().runUntil([&] { return !popups().openAlerts().empty(); }, 50)) << "the offer confirmation";
  press(*popups().openAlerts().back(), "Panel/btn_cancel");
  driver->step(10);
  // The turn still Active and the multiplier still 1 show that cancelling sent nothing. The same
  // offer is then made again and confirmed.
  EXPECT_EQ(frame()->global().CurrentTurn.Status, sim::TurnStatus::Active) << "no offer was sent";
  EXPECT_EQ(frame()->global().Cube.Multiplier, 1);
  ASSERT_TRUE(driver->press(game_scene::kCube));
  ASSERT_TRUE(driver->loop().runUntil([&] { return !popups().openAlerts().empty(); }, 50));
  press(*popups().openAlerts().back(), "Panel/btn_ok");
  // The computer takes (the cube shows 2, the offline state keeps it) or passes (the game ends).
  ASSERT_TRUE(driver->loop().runUntil(
      [&] { return frame() && (frame()->global().GameOver || frame()->global().Cube.Multiplier == 2); }, 2000));
  // The computer's answer is not fixed by the test, so both outcomes are accepted. A pass ends the
  // game as given up, and nothing is left to check about the cube.
  if (frame()->global().GameOver) {
    EXPECT_TRUE(world().GivenUp);
    return;
  }
  ASSERT_TRUE(driver->loop().runUntil([&] { return !popups().openAlerts().empty(); }, 400)) << "the double-taken note";
  EXPECT_EQ(Prefs::cubeMultiplier, 2);
  EXPECT_EQ(controls().cubeText->text(), "2");
}

TEST_F(GameUITest, TheCountdownCommitsThreeSecondsAfterTheEndOfTurnPicture) {
  setUpMatch(1, false);
  // With the automatic end off, a finished turn stays on the end-of-turn picture until the button
  // or the countdown commits it.
  Prefs::gameAutomaticEnd = 0;
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        tapperFrame(TapperStyle{});
        return inPlay() && mover().me && controls().statusRollButton == ButtonStatus::EndOfTurn;
      },
      4000));
  // Measured in the runtime's own time, so the speed of the test machine does not matter.
  const double started = app->runtime().time().time();
  EXPECT_TRUE(controls().turnTimer->active);
  EXPECT_TRUE(shown("GameUI/Panel/ButtonSwitch/Countdown"));
  ASSERT_TRUE(driver->loop().runUntil([&] { return !Status::Rolled; }, 200)) << "the turn was committed";
  const double elapsed = app->runtime().time().time() - started;
  // The picture and the commit are both noticed at frame steps, so the three seconds are allowed
  // to come out between 2.95 and 3.2.
  EXPECT_GE(elapsed, 2.95);
  EXPECT_LE(elapsed, 3.2);
  EXPECT_FALSE(controls().turnTimer->active);
}

// The countdown of a turn that has ended meanwhile must not press the button for the next turn.
TEST_F(GameUITest, ACountdownThatOutlivesItsTurnPressesNothing) {
  setUpMatch(-1, false);
  Prefs::gameAutomaticEnd = 0;
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  // With automatic rolling off for both seats and a tapper that rolls by hand, the next turn stays
  // at its Roll button. Otherwise the dice could fall by themselves and hide what a late countdown
  // does.
  for (auto& seat : GameData::player) seat.autoroll = 0;
  TapperStyle style;
  style.manualRoll = true;
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        tapperFrame(style);
        return inPlay() && controls().statusRollButton == ButtonStatus::EndOfTurn;
      },
      4000));
  const int colour = frame()->global().Position.CurrentColor;
  // The turn ends another way (as the clock or the other seat would end it).
  board().Commit();
  // The late countdown matters only once the other colour is on move, its turn is active and the
  // same button now means Roll. Calling it sooner would test the old turn.
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        return inPlay() && frame()->global().Position.CurrentColor != colour &&
               frame()->global().CurrentTurn.Status == sim::TurnStatus::Active &&
               controls().statusRollButton == ButtonStatus::Roll;
      },
      400));
  // Called directly to stand for a countdown that was not stopped in time. The frames after it
  // give a wrongly pressed button time to roll.
  controls().CountdownExpired();
  driver->step(20);
  EXPECT_FALSE(frame()->global().Rolled) << "the late countdown rolled for the next turn";
  EXPECT_FALSE(Status::Rolled);
}

// A disconnect of a relay connection left over from an online game must not end an offline game.
TEST_F(GameUITest, ALateDisconnectLeavesAnOfflineGameRunning) {
  setUpMatch(1, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  // The handler is called by hand, as there is no relay connection in an offline match.
  controls().OnDisconnected("ServerTimeout");
  driver->step(5);
  EXPECT_EQ(controls().connectionLostAlerts, 0);
  EXPECT_TRUE(popups().openAlerts().empty());
  EXPECT_NE(frame(), nullptr) << "the simulation still runs";
  EXPECT_TRUE(loaded(scenes::Game));
}

TEST_F(GameUITest, AHotSeatClockCountsTheTurnDownAndWarnsThreeTimesAtMost) {
  setUpMatch(-1, false);
  Prefs::time_ = 1;
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  TapperStyle stall;
  // A tapper that stalls lets the clock run out, so both games end on time.
  stall.stalls = true;
  std::string firstShown;
  for (int game = 0; game < 2; ++game) {
    ASSERT_TRUE(driver->loop().runUntil(
        [&] {
          tapperFrame(stall);
          for (auto& clock : controls().timer)
            if (clock->active && firstShown.empty()) firstShown = clock->tmp->text();
          // Only the clock of the side on move is shown.
          if (inPlay() && controls().timer[0]->active && controls().timer[1]->active) ADD_FAILURE() << "both clocks";
          // The count runs on over both games: the first is over at 1, the second at 2.
          return resultAlertsAnswered > game;
        },
        6000))
        << "game " << game;
    EXPECT_EQ(world().endReason, sim::EndReason::Timeout);
    for (auto& clock : controls().timer) EXPECT_LE(clock->warningsSounded, 3);
    const int warnings = controls().timer[0]->warningsSounded + controls().timer[1]->warningsSounded;
    if (game == 0) {
      // Exactly three is asked of the first game only. In both games each clock is held to three
      // at most.
      EXPECT_EQ(warnings, 3) << "the first timed-out turn sounds three warnings";
    }
    ASSERT_TRUE(driver->loop().runUntil([&] { return loaded(scenes::GameResult); }, 400));
    driver->step(20);
    if (game == 0) {
      // Starts the second game from the result screen, which shows that the clocks and their
      // warnings work again after a rematch.
      ASSERT_TRUE(driver->press("GameResult_UI/Panel/btnNeu"));
      ASSERT_TRUE(waitForStart());
    }
  }
  // 39 is accepted too, because the first look may come a frame after the clock has started.
  EXPECT_TRUE(firstShown == "40" || firstShown == "39") << firstShown << ": the clock starts at the full 40 seconds";
}

TEST_F(GameUITest, PipCountersJumpToTheStartCountAndCountDownOnePipAtATime) {
  PipCounter& counter = *board().pipCounterWhite.get();
  counter.object().setActive(true);
  counter.reset();
  EXPECT_EQ(counter.tmpText->text(), "");
  EXPECT_FALSE(counter.label->activeSelf()) << "no pip symbol beside a blank count";
  // Not forced, yet it jumps, because the counter was blank. From a shown number the same call
  // counts down step by step, as the next one does.
  counter.set(167, false);
  EXPECT_EQ(counter.tmpText->text(), "167") << "a new game jumps to the start count";
  EXPECT_TRUE(counter.label->activeSelf()) << "the count is labelled";
  counter.set(160, false);
  // After 0.4 s the count must be somewhere between 167 and 160; after 0.85 s in all it must have
  // arrived.
  driver->loop().runFor(0.4);
  EXPECT_GT(counter.currentPip, 160);
  EXPECT_LT(counter.currentPip, 167);
  driver->loop().runFor(0.45);
  EXPECT_EQ(counter.tmpText->text(), "160");
  // One click for each pip from 167 to 160. The jump to 167 added none.
  EXPECT_EQ(counter.clicks, 7);
  counter.set(150, true);
  EXPECT_EQ(counter.tmpText->text(), "150") << "forced: at once";
  counter.set(0, true);
  EXPECT_EQ(counter.tmpText->text(), "") << "0 shows as blank";
}

// Whether an object of the game scene is turned (by a half turn on itself or above it).
bool turnedOnScreen(const platform::SceneObject& object) {
  // The turn may sit on a panel far above the object, so the walk goes up through all parents and
  // stops at the first one that is turned.
  for (const platform::SceneObject* node = &object; node; node = node->parent())
    if (const auto* turn = node->getComponent<platform::UiHalfTurn>(); turn && turn->turned) return true;
  return false;
}

TEST_F(GameUITest, InAHotSeatGameTheFarSeatsPanelAndRollGroupFaceItsPlayer) {
  setUpMatch(-1, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  // The opponent's panel is turned in its place: its name, at the panel's foot upright, reads at its top.
  platform::SceneObject& name = *driver->find("GameUI/Panel/Left/SlotLinks/Spieler1/Name");
  const platform::Rect panel = platform::shownRect(*driver->find("GameUI/Panel/Left/SlotLinks"));
  EXPECT_TRUE(controls().slotLinksTurned);
  EXPECT_TRUE(turnedOnScreen(name));
  // Screen y grows downwards, so a smaller centre means the name now stands in the upper half of
  // its panel.
  EXPECT_LT(platform::shownRect(name).centerY(), panel.centerY());
  EXPECT_FALSE(turnedOnScreen(*driver->find("GameUI/Panel/Left/Spieler2/Name"))) << "the near seat's stays upright";
  // The roll button faces the seat on move: at the far end, turned, while seat 1 rolls; pressed there, it rolls.
  TapperStyle style;
  style.manualRoll = true;
  bool pressedFar = false, seenNear = false;
  // The line between the two seats' ends of the screen: the roll button must lie above it for seat
  // 1 and below it for the other seat.
  const float middle = float(driver->find(game_scene::kCanvas)->getComponent<platform::Canvas>()->screenSize().y) / 2;
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        if (inPlay() && controls().statusRollButton == ButtonStatus::Roll && popups().openAlerts().empty()) {
          platform::SceneObject& roll = *driver->find(game_scene::kRollButton);
          const bool far = mover().id == 1;
          EXPECT_EQ(turnedOnScreen(roll), far);
          EXPECT_EQ(platform::shownRect(roll).centerY() < middle, far) << "seat " << mover().id;
          if (far && !pressedFar) {
            EXPECT_TRUE(driver->press(game_scene::kRollButton));
            // The press may still be waiting in the board or may already have become a roll;
            // either shows that the turned button was hit.
            EXPECT_TRUE(board().pending || Status::Rolled) << "the turned button took the press";
            pressedFar = true;
            // Ends this frame's work, so the tapper cannot act on top of the press just made.
            return false;
          }
          seenNear |= !far;
        }
        tapperFrame(style);
        // Both seats must have been seen at their Roll button, or one side of the comparison would
        // go untested.
        return pressedFar && seenNear;
      },
      6000));
}

TEST_F(GameUITest, AgainstTheComputerNothingIsTurned) {
  setUpMatch(1, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  for (int i = 0; i < 600; ++i) {
    tapperFrame(TapperStyle{});
    // Asked in each of the 600 frames, so a panel that turned for a moment when the computer comes
    // on move would be caught as well.
    ASSERT_FALSE(controls().slotLinksTurned);
    ASSERT_FALSE(turnedOnScreen(*driver->find(game_scene::kRollButton))) << "frame " << i;
  }
}

}  // namespace
