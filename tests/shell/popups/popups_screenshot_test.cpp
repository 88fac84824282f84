// The alert, the input and the info popups over the main menu, drawn offscreen
// in both window shapes and four languages on the screen kit's look, saved
// for a look and checked as a player needs: buttons large enough and apart,
// texts drawn and legible, every button and panel drawn by the kit.
#include <gtest/gtest.h>

#include "shell/popups/popup_data.h"
#include "shell/texts/localized.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"
#include "support/started_app.h"

namespace {

struct PopupKind {
  friend void PrintTo(const PopupKind& c, std::ostream* out) { *out << c.picture; }
  const char* picture;
  const char* root;
  void (*open)(World& world);
};

const PopupKind kPopups[] = {
    {"popup_alert", "PopupAlert_UI",
     [](World& w) {
       w.makeAlert(0, "Popup_information", "spiel_beenden", true, PopupAlertData::YES_NO_BUTTON, nullptr);
     }},
    {"popup_input", "Popup",
     [](World& w) { w.makeInput(20, 3, Localized("Setup_Rename"), Localized("CPU_Name"), "Anna", nullptr); }},
    {"popup_info", "PopupInfo_UI", [](World& w) { w.makeInfo(0, "Friends_InviteSent", true, nullptr); }},
};

class PopupsScreenshot : public StartedApp, public ::testing::WithParamInterface<std::tuple<PopupKind, ScreenShot>> {};

TEST_P(PopupsScreenshot, ShowsEveryButtonLegiblyInTheKitsLook) {
  // Named references, not a structured binding: clang 14 cannot capture one in a lambda.
  const auto& popup = std::get<0>(GetParam());
  const auto& shot = std::get<1>(GetParam());
  start([&](platform::App& a) { a.store().setInt("prevs_language", shot.number); });
  auto view = OffscreenView(app->runtime(), shot.phone, shot.notch);
  ASSERT_TRUE(view);
  ASSERT_TRUE(reachMainMenu());
  driver->step(40);
  popup.open(world());
  ASSERT_TRUE(driver->loop().runUntil([&] { return driver->find(popup.root) != nullptr; }, 20));
  driver->step(20);
  view->draw(app->runtime());
  const platform::Image frame = view->capture();
  const std::string name = std::string(popup.picture) + "_" + shot.language + ShapeSuffix(shot);
  EXPECT_TRUE(frame.savePng(ScreenshotPath(name)));
  const platform::SceneObject& root = *driver->find(popup.root);
  ExpectTappableApart(root);
  ExpectTextsLegible(root, frame);
  ExpectDrawnByTheKit(root);
  view->detach(app->runtime());
}

std::string ShotName(const ::testing::TestParamInfo<std::tuple<PopupKind, ScreenShot>>& info) {
  const ScreenShot& shot = std::get<1>(info.param);
  return std::string(std::get<0>(info.param).picture) + "_" + shot.language + ShapeSuffix(shot);
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupsScreenshot,
                         ::testing::Combine(::testing::ValuesIn(kPopups), ::testing::ValuesIn(kScreenShots)), ShotName);

}  // namespace
