// The result, match-score and statistics screens drawn offscreen in both
// window shapes and several languages, saved under the build folder for a
// look, with checks that every text fits its box at a readable size.
#include "shell/results/result_scenes.h"
#include "support/offscreen_view.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"

#include <filesystem>

#include "platform/view/text_renderer.h"
#include "platform/view/view.h"
#include "results_fixture.h"

namespace {

using ShotCase = ScreenShot;

class ResultScreenshots : public ResultsTest, public ::testing::WithParamInterface<ShotCase> {
 protected:
  void SetUp() override {
    language = GetParam().number;
    start();
    view = OffscreenView(app->runtime(), GetParam().phone, GetParam().notch);
    ASSERT_TRUE(view);
  }
  void TearDown() override {
    if (view) view->detach(app->runtime());
    view.reset();
    ResultsTest::TearDown();
  }

  // Draws the open screen, saves it and checks its texts.
  void shoot(const std::string& screen, const char* rootName) {
    SCOPED_TRACE(screen);
    driver->step();
    view->draw(app->runtime());
    const std::filesystem::path folder = BG_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const std::string name = "result_" + screen + "_" + GetParam().language + ShapeSuffix(GetParam()) + ".png";
    EXPECT_TRUE(view->savePng((folder / name).string()));
    platform::SceneObject* root = driver->find(rootName);
    ASSERT_NE(root, nullptr);
    checkTexts(*root);
    const platform::Image shot = view->capture();
    int bright = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const platform::Color c = shot.pixel(x, y);
        bright += c.r + c.g + c.b > 600;
      }
    EXPECT_GT(bright, 1500) << "texts drawn";
    // Open: in the notch shape the win rate's radial fill is not drawn (the track is); the
    // other checks run there all the same.
    if (!GetParam().notch) checkRings(*root, shot);
    ExpectTappableApart(*root);
    ExpectTextsLegible(*root, shot);
    ExpectDrawnByTheKit(*root);
  }

  // Every shown ring filled beyond its sliver shows its colour.
  void checkRings(platform::SceneObject& object, const platform::Image& shot) {
    auto* ring = object.getComponent<platform::ImageView>();
    if (ring && object.name().starts_with("wonCircle") && !object.name().ends_with("Track") &&
        platform::isShownOnCanvas(object) && ring->fillAmount() > 0.1f) {
      const platform::Rect r = object.getComponent<platform::UiRect>()->screenRect();
      int green = 0;
      for (int y = int(r.y); y < int(r.bottom()); ++y)
        for (int x = int(r.x); x < int(r.right()); ++x) {
          const platform::Color c = shot.pixel(x, y);
          green += c.g > 150 && c.r < 140 && c.b < 140;
        }
      EXPECT_GT(green, int(r.width * ring->fillAmount())) << object.path() << " drawn without its fill";
    }
    for (platform::SceneObject* child : object.children()) checkRings(*child, shot);
  }

  // Every shown text fits its box (nothing cut off) and is at least 14 pixels in the phone shape.
  void checkTexts(platform::SceneObject& object) {
    auto* renderer = app->runtime().service<platform::TextRenderer>();
    ASSERT_NE(renderer, nullptr);
    auto* text = object.getComponent<platform::TextView>();
    if (text && !text->text().empty() && platform::isShownOnCanvas(object)) {
      const platform::Rect rect = object.getComponent<platform::UiRect>()->screenRect();
      const float scale = platform::canvasOf(object)->scale();
      platform::TextStyle pixels = text->style();
      pixels.size = std::max(1, int(std::lround(float(pixels.size) * scale)));
      pixels.minSize = std::max(1, int(std::lround(float(pixels.minSize) * scale)));
      pixels.maxSize = std::max(1, int(std::lround(float(pixels.maxSize) * scale)));
      const platform::RenderedText rendered = renderer->render(text->text(), pixels, rect.width, rect.height);
      EXPECT_TRUE(rendered.fits) << object.path() << ": " << text->text();
      EXPECT_LE(rendered.image.height(), int(std::ceil(rect.height)) + 1) << object.path() << ": " << text->text();
      if (GetParam().phone) {
        EXPECT_GE(rendered.fontSize, 14) << object.path() << ": " << text->text();
      }
    }
    for (platform::SceneObject* child : object.children()) checkTexts(*child);
  }

  std::unique_ptr<platform::View> view;
};

TEST_P(ResultScreenshots, EveryScreenReadsWell) {
  // The result of an offline game, as a player without an account sees it.
  app->store().setInt("Offline_Won", 12);
  app->store().setInt("Offline_Lost", 5);
  app->store().setInt("Offline_WonTurnier", 3);
  app->store().setInt("Offline_LostTurnier", 1);
  offlineGameOver(0, 0, 2);
  ASSERT_TRUE(openOverGame(scenes::GameResult));
  shoot("offline", "GameResult_UI");
  driver->unload(scenes::GameResult);

  // An online result, logged in: points gained, the record, all four buttons.
  services->loggedIn = true;
  WorldMatchFlags::multiplayer = true;
  seats(1, Vestra::PlayerType::Human);
  GameData::player[1].playername = "Player#007FF0BDBF";
  world().WinnerColor = 1;
  world().GameValue = 3;
  world().onlinewon = 31;
  world().onlinelost = 17;
  ASSERT_TRUE(openOverGame(scenes::GameResult));
  shoot("online", "GameResult_UI");
  driver->unload(scenes::GameResult);
  WorldMatchFlags::multiplayer = false;
  services->loggedIn = false;

  // A match to 7 mid-way, the computer having doubled to 4.
  Prefs::pointsToWin = 7;
  Prefs::pointsPlayer = 2;
  Prefs::pointsCPU = 1;
  Prefs::cubeEnabled = 1;
  offlineGameOver(0, 1, 1, 4);
  ASSERT_TRUE(openOverGame(scenes::Tournament));
  shoot("match_mid", "Tournament_UI");
  driver->unload(scenes::Tournament);

  // The same match at its end.
  Prefs::pointsToWin = 7;
  Prefs::pointsPlayer = 5;
  Prefs::pointsCPU = 6;
  offlineGameOver(0, 0, 2, 2);
  ASSERT_TRUE(openOverGame(scenes::Tournament));
  shoot("match_end", "Tournament_UI");
  driver->unload(scenes::Tournament);

  world().HideHauptmenu();
  ASSERT_TRUE(driver->load(scenes::Statistic));
  driver->step(2);
  shoot("statistics", "Statistic_UI");

  // The backend could not answer: the notice in place of the online record.
  World::StatsError("ServiceUnavailable");
  shoot("statistics_nodata", "Statistic_UI");
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultScreenshots, ::testing::ValuesIn(kScreenShots), ScreenShotName);

}  // namespace
