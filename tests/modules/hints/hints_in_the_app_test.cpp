// The started app's menu ticker with the hints service: a served hint from
// bg-files, the cached one with the server gone, the built-in one on a fresh
// data folder without a server; and the menu's screenshots with its ticker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "modules/hints/hints_script.h"
#include "servers/backend/backend_process.h"
#include "shell/main_menu/main_menu.h"
#include "shell/main_menu/main_menu_layout.h"
#include "support/screen_shots.h"
#include "support/started_app.h"

namespace {

using HintsManager::HintsScript;

// Every message in one language of a hint document of the project.
std::set<std::string> TextsOf(const std::filesystem::path& document, const std::string& code) {
  std::ifstream in(document);
  // Parsing throws when the file is missing or damaged, so the test fails here and not later
  // against an empty set.
  const nlohmann::json json = nlohmann::json::parse(in);
  std::set<std::string> texts;
  // Hints without the language are skipped. A ticker text that fell back to English is therefore
  // not found among the texts of another language.
  for (const auto& hint : json["Hints"])
    if (hint.contains("message") && hint["message"].contains(code)) texts.insert(hint["message"][code]);
  return texts;
}

// The server address reaches the app through the environment, so serve() has to run before
// start(). Both the server and the data folder outlast restart(), which lets one test move from a
// served set to a cached one.
class HintsInTheApp : public StartedApp {
 protected:
  void TearDown() override {
    StartedApp::TearDown();
    // The variable would otherwise send later tests in this process to a server that has stopped.
    unsetenv("BG_HINTS_URL");
  }
  void serve() {
    ASSERT_TRUE(files.start(BG_FILES_PROGRAM, {"--root", (Assets() / "served").string()}));
    setenv("BG_HINTS_URL", (files.url() + "/hints/").c_str(), 1);
  }
  // Starts the app, reaches the menu and waits until its ticker has been laid out.
  HintsScript& startAndWaitForTheTicker() {
    start();
    return waitForTheTicker();
  }
  // Waits for the menu's textloaded flag, since the menu can appear before its ticker has a text.
  // The returned service belongs to the running app, so the reference ends with restart().
  HintsScript& waitForTheTicker() {
    EXPECT_TRUE(reachMainMenu());
    for (int frame = 0; frame < 3000 && !(MainMenu::getInstance() && MainMenu::getInstance()->textloaded); ++frame) {
      driver->step();
      app->web().wait(2);
    }
    EXPECT_TRUE(MainMenu::getInstance()->textloaded);
    return *HintsScript::instance;
  }
  // This only drops the running app; the caller starts the next one. The data folder stays, so the
  // next start finds what this one cached.
  void restart() {
    driver.reset();
    app.reset();
  }
  std::filesystem::path servedDocument() const { return Assets() / "served/hints/hintsFile-1.1.json"; }
  std::filesystem::path packagedDocument() const { return Assets() / "Hints/hintsFileDefault.json"; }

  backend::BackendProcess files;
};

// Runs the app three times and takes away one source each time. The references served, cached and
// packaged are each valid only until the next restart().
TEST_F(HintsInTheApp, TheMenusTickerShowsAServedHintThenTheCachedOneThenTheBuiltInOne) {
  serve();
  HintsScript& served = startAndWaitForTheTicker();
  EXPECT_EQ(served.source, HintsScript::Source::Remote);
  EXPECT_EQ(served.setVersion, "1.1");
  EXPECT_TRUE(TextsOf(servedDocument(), "en").contains(text(mainmenu_layout::kTickerText)))
      << text(mainmenu_layout::kTickerText);
  EXPECT_TRUE(shown(mainmenu_layout::kTickerText));

  restart();
  // The variable still names the stopped server, so the second start tries it, gets no answer and
  // uses the cached set.
  files.stop();
  HintsScript& cached = startAndWaitForTheTicker();
  EXPECT_EQ(cached.source, HintsScript::Source::Cached);
  EXPECT_TRUE(TextsOf(servedDocument(), "en").contains(text(mainmenu_layout::kTickerText)));

  restart();
  // Emptying the folder while no app is open removes the cached set too, and the empty variable
  // below means no server. That leaves the packaged document.
  std::filesystem::remove_all(data.path());
  std::filesystem::create_directories(data.path());
  setenv("BG_HINTS_URL", "", 1);
  HintsScript& packaged = startAndWaitForTheTicker();
  EXPECT_EQ(packaged.source, HintsScript::Source::Packaged);
  EXPECT_TRUE(TextsOf(packagedDocument(), "en").contains(text(mainmenu_layout::kTickerText)));
}

TEST_F(HintsInTheApp, TheMenusLanguageChangeRewritesTheTickerInTheNewLanguage) {
  serve();
  start();
  auto view = OffscreenView(app->runtime(), false);  // texts are measured by the view's fonts
  ASSERT_TRUE(view);
  waitForTheTicker();
  const std::string english = text(mainmenu_layout::kTickerText);
  // Setting the number alone does not touch the menu; ChangeLanguage() is what rewrites its texts.
  Prefs::language = 8;
  MainMenu::getInstance()->ChangeLanguage();
  const std::string persian = text(mainmenu_layout::kTickerText);
  EXPECT_TRUE(TextsOf(servedDocument(), "fa").contains(persian)) << english << " became " << persian;
  EXPECT_TRUE(driver->component<platform::TextView>(mainmenu_layout::kTickerText)->style().rightToLeft);
  // The copies follow and the strip moves right (but for a copy that wraps round).
  platform::SceneObject* ticker = driver->find(mainmenu_layout::kTicker);
  // Half a text width separates ordinary movement from a wrap. With a text 400 wide, a move of 2
  // is counted, while a jump of -400 lies beyond -200 and is ignored.
  const float w = driver->component<platform::TextView>(mainmenu_layout::kTickerText)->preferredWidth();
  int right = 0, left = 0;
  for (int frame = 0; frame < 60; ++frame) {
    std::vector<float> before;
    // Positions are kept by child index, so the comparison after the step relies on the children
    // keeping their order.
    for (platform::SceneObject* copy : ticker->children()) before.push_back(copy->transform().localPosition().x);
    driver->step();
    for (std::size_t i = 0; i < before.size(); ++i) {
      const float dx = ticker->children()[i]->transform().localPosition().x - before[i];
      if (dx > 0 && dx < w / 2) ++right;
      if (dx < 0 && dx > -w / 2) ++left;  // a wrap jumps by a whole text
    }
  }
  // At least one move to the right is required as well, because a strip that stands still would
  // also give no moves to the left.
  EXPECT_GT(right, 0);
  EXPECT_EQ(left, 0);
  for (platform::SceneObject* copy : ticker->children()) {
    EXPECT_EQ(copy->getComponent<platform::TextView>()->text(), persian);
    EXPECT_TRUE(copy->getComponent<platform::TextView>()->style().rightToLeft);
  }
  view->detach(app->runtime());
}

// Reuses the fixture above and runs once for every entry of kScreenShots.
class HintsMenuScreenshot : public HintsInTheApp, public ::testing::WithParamInterface<ScreenShot> {};

TEST_P(HintsMenuScreenshot, ShowsAServedHintInTheTickerInTheGamesLanguage) {
  const ScreenShot& shot = GetParam();
  serve();
  // The language goes in through the app's store, the way a saved setting would, and not by
  // writing Prefs::language as the test above does.
  start([&](platform::App& a) { a.store().setInt("prevs_language", shot.number); });
  auto view = OffscreenView(app->runtime(), shot.phone, shot.notch);
  ASSERT_TRUE(view);
  waitForTheTicker();
  driver->step(420);  // the hint has scrolled in
  // The document keeps Persian under "fa", so language number 8 is looked up by that code and the
  // others by the shot's own label.
  const std::string code = shot.number == 8 ? "fa" : shot.language;
  EXPECT_TRUE(TextsOf(servedDocument(), code).contains(text(mainmenu_layout::kTickerText)));
  view->draw(app->runtime());
  const std::string name = std::string("main_menu_hints_") + shot.language + ShapeSuffix(shot);
  EXPECT_TRUE(view->capture().savePng(ScreenshotPath(name)));
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(Shapes, HintsMenuScreenshot, ::testing::ValuesIn(kScreenShots), ScreenShotName);

}  // namespace
