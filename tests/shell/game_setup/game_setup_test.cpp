// The offline setup in the started app: opened from the main menu, its
// panels and cycles, the cube rules, rename, start and back; and its
// screenshots in both window shapes and four languages.
#include "shell/game_setup/game_setup.h"
#include "shell/match_start/game_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/globals.h"
#include "shell/game_setup/game_setup_layout.h"
#include "shell/hub/scene_names.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/popups/popup_input.h"
#include "shell/texts/localized.h"
#include "support/log_capture.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"
#include "support/started_app.h"

namespace {

using namespace setup_layout;

// The setup_layout constants are paths below the setup's root, while the driver looks objects up
// by their full path, so they go through here; kRoot itself is passed as it is.
std::string At(const char* path) { return std::string(kRoot) + "/" + path; }

struct GameSetupTest : StartedApp {
  // The before callback is handed to start, ahead of the main menu, so what it puts in the store
  // stands for what an earlier run left there. This helper and press return nothing because ASSERT
  // macros can only stand in void functions.
  void openSetup(const std::function<void(platform::App&)>& before = {}) {
    start(before);
    ASSERT_TRUE(reachMainMenu());
    ASSERT_TRUE(driver->press(mainmenu_layout::kOffline));
    // The scene need not be there in the frame of the press, so this waits for its root object and
    // then gives it two more steps before a test looks at it.
    ASSERT_TRUE(driver->loop().runUntil([&] { return driver->find(kRoot) != nullptr; }, 10));
    driver->step(2);
  }
  void press(const char* path) { ASSERT_TRUE(driver->press(At(path))); }
  // Both helpers read the switch on the screen and not Prefs::cubeEnabled, because the two part
  // ways in a game to one point: the switch shows off while the stored choice can still be 1.
  bool cubeOn() { return driver->component<platform::Toggle>(At(kCube))->isOn(); }
  bool cubeUsable() { return driver->component<platform::Toggle>(At(kCube))->interactable; }
};

TEST_F(GameSetupTest, OpensOnTheComputerPanelEvenAfterAHotSeatGame) {
  openSetup([](platform::App& a) {
    a.store().setInt("prevs_gameShowMoves", 1);
    // The hot-seat tab leaves 0 in kiAktiv; opening the setup has to turn it back to 1, whatever
    // was stored.
    a.store().setInt("prevs_kiAktiv", 0);
  });
  EXPECT_EQ(Prefs::kiAktiv, 1);
  EXPECT_TRUE(shown(At(kPanelCpu)));
  EXPECT_FALSE(shown(At(kPanelHuman)));
  EXPECT_FALSE(shown(At(kRename)));
  // The tab of the open panel cannot be pressed, only the one that leads to the other panel.
  EXPECT_FALSE(driver->component<platform::Button>(At(kTabCpu))->interactable());
  EXPECT_TRUE(driver->component<platform::Button>(At(kTabHuman))->interactable());
  EXPECT_EQ(text(At(kName)), "Liam");
}

TEST_F(GameSetupTest, OpponentsCycleAndAreStoredAtOnce) {
  openSetup();
  // One step back from opponent 0 wraps to 7, the last of eight. Level 3 fills the skill bar to (3
  // + 1) / 4 = 1.0; the step forward returns to opponent 0, whose level 0 gives 0.25. The risk bar
  // does not follow the level: it stands at 0.75 for that same opponent.
  press(kPrev);
  EXPECT_EQ(Prefs::cpuSelect, 7);
  EXPECT_EQ(Prefs::kiLevel, 3);
  EXPECT_EQ(text(At(kName)), "Nora");
  // Neither start nor back has been pressed yet, so the arrow itself must have written the store.
  // The default of -1 tells a missing key from a stored value.
  EXPECT_EQ(app->store().getInt("prevs_cpuSelect", -1), 7);
  EXPECT_EQ(app->store().getInt("prevs_kiLevel", -1), 3);
  EXPECT_FLOAT_EQ(driver->component<platform::ImageView>(At(kSkillFill))->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(driver->component<platform::ImageView>(At(kRiskFill))->fillAmount(), 1.0f);
  press(kNext);
  EXPECT_EQ(Prefs::cpuSelect, 0);
  EXPECT_EQ(text(At(kName)), "Liam");
  EXPECT_FLOAT_EQ(driver->component<platform::ImageView>(At(kSkillFill))->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(driver->component<platform::ImageView>(At(kRiskFill))->fillAmount(), 0.75f);
  EXPECT_FALSE(driver->component<platform::ImageView>(At(kPicture))->image().empty());
}

TEST_F(GameSetupTest, ColourAndPointsCycleWithTheirTexts) {
  openSetup();
  EXPECT_EQ(text(At(kColorCpuText)), Localized("Settings_Color2"));
  // The colour starts at 2, so the first press already wraps to 0 and the fourth wraps again.
  for (int expected : {0, 1, 2, 0}) {
    press(kColorCpu);
    EXPECT_EQ(Prefs::color, expected);
    EXPECT_EQ(text(At(kColorCpuText)), Localized("Settings_Color" + std::to_string(expected)));
  }
  for (int expected : {3, 5, 7, 1}) {
    press(kPoints);
    EXPECT_EQ(Prefs::pointsToWin, expected);
    EXPECT_EQ(text(At(kPointsText)), std::to_string(expected));
  }
}

TEST_F(GameSetupTest, CubeIsOffForASingleGameAndComesBackWithMorePoints) {
  openSetup();
  EXPECT_FALSE(cubeOn());
  EXPECT_FALSE(cubeUsable());
  // The driver reports a press even on a switch that is not interactable, so only the unchanged
  // pref on the next line shows that nothing was switched.
  ASSERT_TRUE(driver->press(At(kCube)));  // cannot be switched on for a single game
  EXPECT_EQ(Prefs::cubeEnabled, 0);
  press(kPoints);  // 3
  EXPECT_TRUE(cubeUsable());
  EXPECT_FALSE(cubeOn());
  ASSERT_TRUE(driver->press(At(kCube)));
  EXPECT_TRUE(cubeOn());
  EXPECT_EQ(Prefs::cubeEnabled, 1);
  // The cube is on during this round, so passing through 5 and 7 and ending at 1 shows that the
  // way back to a single game hides the choice without clearing it.
  for (int i = 0; i < 3; ++i) press(kPoints);  // 5, 7, 1
  EXPECT_EQ(Prefs::pointsToWin, 1);
  EXPECT_FALSE(cubeOn());
  EXPECT_FALSE(cubeUsable());
  EXPECT_EQ(Prefs::cubeEnabled, 1);  // a single game never uses it; the choice stays
  press(kPoints);                    // 3: the choice made before is shown again
  EXPECT_TRUE(cubeOn());
  EXPECT_TRUE(cubeUsable());
}

TEST_F(GameSetupTest, HotSeatPanelWithTimePictureAndRename) {
  openSetup();
  press(kTabHuman);
  EXPECT_EQ(Prefs::kiAktiv, 0);
  EXPECT_TRUE(shown(At(kPanelHuman)));
  EXPECT_FALSE(shown(At(kPanelCpu)));
  EXPECT_FALSE(shown(At(kSkills)));
  EXPECT_TRUE(shown(At(kRename)));
  EXPECT_EQ(text(At(kName)), Prefs::opponentName);
  EXPECT_EQ(text(At(kTimeText)), Localized("Settings_Time0"));
  for (int expected : {1, 2, 3, 0}) {
    press(kTime);
    EXPECT_EQ(Prefs::time_, expected);
    EXPECT_EQ(text(At(kTimeText)), Localized("Settings_Time" + std::to_string(expected)));
  }
  // The same arrow serves both panels: here it turns gegnerIcon, in the computer panel cpuSelect.
  // Each choice has its own value, so changing one must leave the other alone.
  press(kPrev);
  EXPECT_EQ(Prefs::gegnerIcon, 7);
  EXPECT_EQ(app->store().getInt("prevs_gegnerIcon", -1), 7);
  EXPECT_EQ(Prefs::cpuSelect, 0);  // the computer opponent stays
  press(kTabCpu);
  EXPECT_EQ(Prefs::kiAktiv, 1);
  EXPECT_TRUE(shown(At(kPanelCpu)));
}

TEST_F(GameSetupTest, RenameThroughTheInputPopup) {
  openSetup();
  press(kTabHuman);
  press(kRename);
  // The popup's instance appears some time after the press; using it before this wait could
  // dereference null.
  ASSERT_TRUE(driver->loop().runUntil([] { return PopupInput::instance() != nullptr; }, 10));
  EXPECT_FALSE(shown(At(kBack)));  // the screen is hidden while the input is open
  // The limit agrees with the longest name in the NameAnswers table of the cycles test, which has
  // 20 letters.
  EXPECT_EQ(driver->component<platform::InputField>("Popup/Panel/input")->characterLimit, 20);
  driver->component<platform::InputField>("Popup/Panel/input")->setText("");
  // Hands the popup the finished text directly, in place of a player ending the edit. An empty
  // text followed by OK gives the localized default name, which has to reach the pref, the label
  // and the store.
  PopupInput::instance()->InputEnd("");
  ASSERT_TRUE(driver->press("Popup/Panel/btn_ok"));
  driver->step(2);
  EXPECT_TRUE(shown(At(kBack)));
  EXPECT_EQ(Prefs::opponentName, Localized("CPU_Name"));
  EXPECT_EQ(text(At(kName)), Localized("CPU_Name"));
  EXPECT_EQ(app->store().getString("prevs_opponentName", ""), Localized("CPU_Name"));
  // A cancelled rename changes nothing.
  press(kRename);
  ASSERT_TRUE(driver->loop().runUntil([] { return PopupInput::instance() != nullptr; }, 10));
  // The text is already handed over when cancel is pressed, so the unchanged name shows that
  // cancel drops what was typed.
  PopupInput::instance()->InputEnd("Zoe");
  ASSERT_TRUE(driver->press("Popup/Panel/btn_cancel"));
  driver->step(2);
  EXPECT_EQ(Prefs::opponentName, Localized("CPU_Name"));
}

TEST_F(GameSetupTest, StartAsksTheMatchStarter) {
  openSetup();
  press(kStart);
  // Checked right after the press, while the loader is still busy; the test does not wait for the
  // match to come up.
  EXPECT_FALSE(GameLoader::ready) << "a match start is under way";
  EXPECT_FALSE(WorldMatchFlags::continueGame);
  EXPECT_FALSE(WorldMatchFlags::multiplayer);
}

TEST_F(GameSetupTest, BackRestoresTheStoredValuesButKeepsTheOpponent) {
  openSetup([](platform::App& a) {
    a.store().setInt("prevs_gameShowMoves", 1);
    a.store().setInt("prevs_color", 1);
    // Three points are needed here so that the cube switch is usable and its press below really
    // changes the pref.
    a.store().setInt("prevs_pointsToWin", 3);
    a.store().setInt("prevs_cubeEnabled", 0);
    a.store().setInt("prevs_time", 2);
  });
  // Each press moves a value away from the stored one: colour 1 to 2, points 3 to 5, cube 0 to 1,
  // opponent 0 to 1, time 2 to 3. Without these differences the checks after going back would
  // prove nothing.
  press(kColorCpu);
  press(kPoints);
  ASSERT_TRUE(driver->press(At(kCube)));
  press(kNext);
  press(kTabHuman);
  press(kTime);
  EXPECT_EQ(Prefs::cubeEnabled, 1);
  press(kBack);
  driver->step(2);
  EXPECT_FALSE(loaded(scenes::GameSetup));
  EXPECT_TRUE(world().in_mainmenu);
  EXPECT_EQ(Prefs::color, 1);
  EXPECT_EQ(Prefs::pointsToWin, 3);
  EXPECT_EQ(Prefs::cubeEnabled, 0);
  EXPECT_EQ(Prefs::time_, 2);
  // The hot-seat tab had set this to 0; leaving the setup sets it back to the computer game.
  EXPECT_EQ(Prefs::kiAktiv, 1);
  EXPECT_EQ(Prefs::cpuSelect, 1);  // the changed opponent stays
  EXPECT_EQ(Prefs::kiLevel, 0);
}

TEST_F(GameSetupTest, BackKeyAndInvitationLeaveTheSetup) {
  openSetup();
  driver->pressBack();
  driver->step(2);
  EXPECT_FALSE(loaded(scenes::GameSetup));
  EXPECT_TRUE(world().in_mainmenu);
  // Opens the setup a second time in the same run, because the back key has closed it and the
  // invitation needs an open one to close.
  ASSERT_TRUE(driver->press(mainmenu_layout::kOffline));
  driver->step(3);
  ASSERT_TRUE(loaded(scenes::GameSetup));
  World::Invited();
  driver->step(2);
  EXPECT_FALSE(loaded(scenes::GameSetup));
}

using Shot = ScreenShot;

class GameSetupScreenshot : public GameSetupTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(GameSetupScreenshot, BothPanelsAreLegible) {
  const Shot& shot = GetParam();
  // Declared outside the callback that fills it, since it has to outlive the start and be drawn
  // from later. The ASSERT after openSetup makes sure that the callback ran and made a view.
  std::unique_ptr<platform::View> view;
  openSetup([&](platform::App& a) {
    a.store().setInt("prevs_gameShowMoves", 1);  // an earlier run chose the language
    a.store().setInt("prevs_language", shot.number);
    view = OffscreenView(a.runtime(), shot.phone, shot.notch);
  });
  ASSERT_TRUE(view);
  press(kPoints);  // 3 points: the cube switch can be used
  // The order counts: the setup opens on the computer panel, and only the second pass presses the
  // tab.
  for (const char* panel : {"computer", "hotseat"}) {
    SCOPED_TRACE(panel);
    if (std::string(panel) == "hotseat") press(kTabHuman);
    // The step lets the pressed tab take effect before the view draws; capture then takes the
    // picture just drawn.
    driver->step();
    view->draw(app->runtime());
    const platform::Image frame = view->capture();
    EXPECT_TRUE(frame.savePng(ScreenshotPath(std::string("setup_") + panel + "_" + shot.language + ShapeSuffix(shot))));
    const platform::SceneObject& root = *driver->find(kRoot);
    ExpectTappableApart(root);
    ExpectTextsLegible(root, frame);
    ExpectDrawnByTheKit(root);
  }
  // The view is destroyed at the end of the test body, before TearDown ends the app, so it has to
  // leave the runtime first.
  view->detach(app->runtime());
}

TEST_P(GameSetupScreenshot, EachOfTheEightOpponentsShowsItsOwnPicture) {
  const Shot& shot = GetParam();
  std::unique_ptr<platform::View> view;
  openSetup([&](platform::App& a) {
    a.store().setInt("prevs_gameShowMoves", 1);
    a.store().setInt("prevs_language", shot.number);
    view = OffscreenView(a.runtime(), shot.phone, shot.notch);
  });
  ASSERT_TRUE(view);
  std::vector<const void*> pictures;
  // Starts at opponent 0 and presses the arrow after each picture, so n and cpuSelect run
  // together; the eighth press wraps back to 0.
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Prefs::cpuSelect, n);
    driver->step();
    view->draw(app->runtime());
    const platform::Image frame = view->capture();
    EXPECT_TRUE(frame.savePng(
        ScreenshotPath(std::string("setup_opponent_") + std::to_string(n) + "_" + shot.language + ShapeSuffix(shot))));
    ExpectTextsLegible(*driver->find(kRoot), frame);
    const platform::Image& picture = driver->component<platform::ImageView>(At(kPicture))->image();
    EXPECT_FALSE(picture.empty());
    pictures.push_back(picture.surface());
    press(kNext);
  }
  // std::unique only drops equal neighbours, so the addresses are sorted first. This compares
  // which surface is shown, not its pixels; that the pictures look different is checked in the
  // avatars test.
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end()) << "a picture of its own for each";
  view->detach(app->runtime());
}

// Both tests of the fixture run once for each entry of kScreenShots.
INSTANTIATE_TEST_SUITE_P(Shapes, GameSetupScreenshot, ::testing::ValuesIn(kScreenShots), ScreenShotName);

}  // namespace
