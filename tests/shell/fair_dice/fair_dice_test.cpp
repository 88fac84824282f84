// The fair-dice screen in the started app: opened from the main menu, real
// figures from the counted dice, back to the menu; screenshots in both window
// shapes and four languages.
#include "shell/fair_dice/fair_dice.h"

#include <gtest/gtest.h>

#include "platform/ads/house_ads_kit.h"
#include "shell/fair_dice/dice_counts.h"
#include "shell/fair_dice/fair_dice_layout.h"
#include "shell/hub/scene_names.h"
#include "shell/main_menu/main_menu_layout.h"
#include "support/log_capture.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"
#include "support/started_app.h"

namespace {

// Turns a path below the screen's root into the full one that text and press are given.
std::string At(std::string_view path) { return std::string(fairdice_layout::kRoot) + "/" + std::string(path); }

// A test calls start() first, since open() works on the running app. The ASSERT macros return from
// the function they stand in, which is why open() returns void; the checks after it in the test
// still run.
struct FairDiceTest : StartedApp {
  void open() {
    ASSERT_TRUE(reachMainMenu());
    ASSERT_TRUE(driver->press(mainmenu_layout::kFairDice));
    ASSERT_TRUE(driver->loop().runUntil([&] { return driver->find(fairdice_layout::kRoot) != nullptr; }, 10));
    driver->step();
  }
};

TEST_F(FairDiceTest, BeforeAnyThrowShowsZeros) {
  LogCapture log;
  start();
  open();
  for (int face = 1; face <= 6; ++face) EXPECT_EQ(text(At(fairdice_layout::ValuePath(face))), "0.00 %");
  EXPECT_EQ(text(At(fairdice_layout::kThrows)), "0");
  // The year comes from the app's own clock, so the expected caption moves on with it.
  EXPECT_EQ(text(At(fairdice_layout::kCaption)), "FAIR DICE " + std::to_string(app->runtime().time().localNow().year));
  auto* kit = platform::ads::HouseAdsKit::instance(app->runtime());
  ASSERT_NE(kit, nullptr);
  EXPECT_TRUE(kit->placementInView("Backgammon_Banner"));
  // The menu counts as left while the screen is open; the tests below check that closing restores
  // it.
  EXPECT_FALSE(world().in_mainmenu);
}

TEST_F(FairDiceTest, ShowsTheCountedDiceAndReturnsToTheMenu) {
  start([](platform::App& a) {
    // The two dice run through all 36 pairs six times. That is 432 dice, 72 of each face, and 72 /
    // 432 reads as 16.67 %.
    for (int i = 0; i < 216; ++i) DiceCounts::AddRoll(a.store(), 1 + i % 6, 1 + (i / 6) % 6);
  });
  open();
  for (int face = 1; face <= 6; ++face) EXPECT_EQ(text(At(fairdice_layout::ValuePath(face))), "16.67 %") << face;
  EXPECT_EQ(text(At(fairdice_layout::kThrows)), "216");
  ASSERT_TRUE(driver->press(At(fairdice_layout::kOk)));
  // The scene is checked only after the app has stepped on, as closing need not finish within the
  // press.
  driver->step(2);
  EXPECT_FALSE(loaded(scenes::FairDice));
  EXPECT_TRUE(world().in_mainmenu);
}

TEST_F(FairDiceTest, BackKeyAndInvitationCloseIt) {
  start();
  open();
  driver->pressBack();
  driver->step(2);
  EXPECT_FALSE(loaded(scenes::FairDice));
  EXPECT_TRUE(world().in_mainmenu);
  ASSERT_TRUE(driver->press(mainmenu_layout::kFairDice));
  driver->step(3);
  ASSERT_TRUE(loaded(scenes::FairDice));
  // An arriving invitation must close the screen without any key or button, so it is opened a
  // second time for this.
  World::Invited();
  driver->step(2);
  EXPECT_FALSE(loaded(scenes::FairDice));
}

using Shot = ScreenShot;

class FairDiceScreenshot : public FairDiceTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(FairDiceScreenshot, IsLegible) {
  const Shot& shot = GetParam();
  // Declared outside the callback that fills it, because the view is needed until the end of the
  // test.
  std::unique_ptr<platform::View> view;
  start([&](platform::App& a) {
    a.store().setInt("prevs_gameShowMoves", 1);
    // Set while the app starts, so the screen is already built in the language of this shot.
    a.store().setInt("prevs_language", shot.number);
    // Counts as after some weeks of play.
    const int faces[] = {4391, 4420, 4356, 4478, 4402, 4389};
    for (int face = 1; face <= 6; ++face) a.store().setInt("fairdice_face" + std::to_string(face), faces[face - 1]);
    // The faces above add up to 26,436 dice, two for each of these throws, so the shares look like
    // real ones: face 1 reads 16.61 %.
    a.store().setInt("fairdice_throws", 13218);
    view = OffscreenView(a.runtime(), shot.phone);
  });
  ASSERT_TRUE(view);
  open();
  // The frame has to be drawn after open(), or the picture would not show the screen that is
  // checked below.
  view->draw(app->runtime());
  const platform::Image frame = view->capture();
  EXPECT_TRUE(frame.savePng(
      ScreenshotPath(std::string("fair_dice_") + shot.language + (shot.phone ? "_phone" : "_landscape"))));
  const platform::SceneObject& root = *driver->find(fairdice_layout::kRoot);
  ExpectTappableApart(root);
  ExpectTextsLegible(root, frame);
  ExpectDrawnByTheKit(root);
  // Detached while the runtime still exists, before the view is destroyed at the end of the test.
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(Shapes, FairDiceScreenshot, ::testing::ValuesIn(kScreenShots), ScreenShotName);

}  // namespace
