// The running game's table drawn offscreen at its key moments, saved under the
// build folder for a look, with pixel checks where a fault would show: the
// board drawn at all, a checker where the table says one stands, a ring and a
// marker bright on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/view/scene_view.h"
#include "platform/view/view.h"
#include "support/screen_shots.h"
#include "support/started_app.h"
#include "table/camera_switch.h"
#include "table/cube_faces.h"
#include "table/cube_view.h"
#include "table/dice.h"
#include "table/dice3d.h"
#include "table/dice_faces.h"
#include "table/models/table_models.h"
#include "table/table_cameras.h"
#include "table_fixture.h"

namespace {

class TableScreenshot : public TableTest {
 protected:
  void attachView(bool phone) {
    view = OffscreenView(app->runtime(), phone);
    ASSERT_TRUE(view);
    view->cacheSceneLayersBelow(table_models::kFirstMovingLayer);  // as the game draws it
  }
  void TearDown() override {
    if (view && app) view->detach(app->runtime());
    view.reset();
    TableTest::TearDown();
  }
  // Steps until the camera has come to rest, draws and saves the picture.
  platform::Image shoot(const std::string& name, int frames = 60) {
    driver->step(frames);
    view->draw(app->runtime());
    platform::Image shot = view->capture();
    EXPECT_TRUE(shot.savePng(ScreenshotPath("table_" + name)));
    return shot;
  }
  // The pixel the active camera shows at a point of the board.
  platform::Color pixelAt(const platform::Image& shot, platform::Vec3 world) {
    const platform::CameraView* camera = platform::activeCamera(app->runtime());
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    const auto p = camera->camera().project(world, float(shot.width()), float(shot.height()));
    EXPECT_TRUE(p.has_value());
    return p ? shot.pixel(int(p->x), int(p->y)) : platform::Color{};
  }
  // The top checker's place on a point view.
  platform::Vec3 topOf(Point& p) {
    Chip* top = p.topChip();
    EXPECT_NE(top, nullptr) << "point " << p.nr;
    return top ? top->object().transform().position() + platform::Vec3{0, 0.004f, 0} : platform::Vec3{};
  }
  // Whether most of the 9 x 9 pixels around where the active camera shows world are light (a face
  // with a digit or pips on it).
  bool lightAround(const platform::Image& shot, platform::Vec3 world) { return mostly(shot, world, light); }
  // Most of the 9 x 9 pixels around the point are dark: a die's pips do not decide it.
  bool darkAround(const platform::Image& shot, platform::Vec3 world) { return mostly(shot, world, dark); }
  bool mostly(const platform::Image& shot, platform::Vec3 world, bool (*test)(platform::Color)) {
    const platform::CameraView* camera = platform::activeCamera(app->runtime());
    const auto p = camera ? camera->camera().project(world, float(shot.width()), float(shot.height())) : std::nullopt;
    if (!p) return false;
    int passed = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) passed += test(shot.pixel(int(p->x) + dx, int(p->y) + dy));
    return passed > 81 / 2;
  }
  static bool dark(platform::Color c) { return c.r + c.g + c.b < 200; }
  static bool light(platform::Color c) { return c.r + c.g + c.b > 500; }
  static bool felt(platform::Color c) { return c.g > c.r && c.g > c.b; }
  void turnBoard(int color) {
    board().currentBoardColor = color;
    board().RotateBoard(color);
  }
  std::unique_ptr<platform::View> view;
};

TEST_F(TableScreenshot, TheStartPositionFromEachSide) {
  startApp();
  attachView(false);
  startOn(Globals::start_pos, 3, 1);
  turnBoard(0);
  const platform::Image white = shoot("start_white");
  EXPECT_TRUE(light(pixelAt(white, topOf(*board().point[12].get())))) << "white's five on 12";
  EXPECT_TRUE(dark(pixelAt(white, topOf(*board().point[13].get())))) << "black's five on 13";
  turnBoard(1);
  const platform::Image black = shoot("start_black");
  EXPECT_TRUE(light(pixelAt(black, topOf(*board().point[1].get())))) << "white's two on 1";
  EXPECT_TRUE(dark(pixelAt(black, topOf(*board().point[24].get())))) << "black's two on 24";
}

TEST_F(TableScreenshot, AHitCheckerOnTheBarAndCheckersInTheTrays) {
  startApp();
  attachView(false);
  // White has borne off three, black two; a hit checker of each colour waits on its bar.
  std::array<int, 26> pos{};
  pos[0] = 1, pos[19] = 4, pos[20] = 3, pos[22] = 4;
  pos[25] = -1, pos[6] = -5, pos[4] = -4, pos[2] = -3;
  startOn(pos, 6, 5);
  turnBoard(0);
  const platform::Image shot = shoot("bar_and_trays");
  EXPECT_TRUE(light(pixelAt(shot, topOf(*board().point[0].get())))) << "white's hit checker on the bar";
  EXPECT_TRUE(dark(pixelAt(shot, topOf(*board().point[25].get())))) << "black's hit checker on the bar";
  EXPECT_EQ(board().home[0]->GetRealChipCount(), 3);
  EXPECT_TRUE(light(pixelAt(shot, topOf(*board().home[0].get())))) << "a borne-off white checker";
}

TEST_F(TableScreenshot, AFifteenCheckerStack) {
  startApp();
  attachView(false);
  startOn(mirrored({{19, 15}}), 3, 1);
  turnBoard(0);
  const platform::Image shot = shoot("fifteen_stack");
  EXPECT_EQ(board().point[19]->GetRealChipCount(), 15);
  EXPECT_TRUE(light(pixelAt(shot, topOf(*board().point[19].get()))));
}

TEST_F(TableScreenshot, TargetMarkersOfTheSelectedChecker) {
  startApp([](platform::KeyValueStore& store) { store.setInt("prevs_gameShowMoves", 1); });
  attachView(false);
  const int color = startOn(mirrored({{1, 2}, {5, 1}, {10, 11}, {13, 1}}), 6, 1);
  tap(viewFor(13, color));
  ASSERT_TRUE(viewFor(13, color).selected);
  const platform::Image shot = shoot("markers", 30);
  int markers = 0;
  for (auto& p : board().point)
    for (auto& ref : p->chips)
      if (Chip* chip = ref.get(); chip && chip->color == Chip::kMarker) {
        ++markers;
        // The marker is a ring: its band lies about 0.38 of a checker's width from the middle.
        const platform::Color c = pixelAt(shot, chip->object().transform().position() + platform::Vec3{0.0155f, 0, 0});
        EXPECT_GT(c.g, 150) << "a bright marker on point " << p->nr;
      }
  EXPECT_GT(markers, 0);
}

TEST_F(TableScreenshot, AFlyingCheckerIsDrawnInTheAirAndNotLeftBehindInTheCachedBoard) {
  startApp();
  attachView(false);
  const int color = startOn(mirrored({{1, 2}, {5, 1}, {10, 11}, {13, 1}}), 6, 1);
  turnBoard(color);
  driver->step(40);  // the camera has turned
  Prefs::chipAnimation = Prefs::ANIMATION_NORMAL;
  Point& from = viewFor(13, color);
  const platform::Vec3 left = topOf(from);
  tap(from);
  tap(viewFor(14, color));
  Chip* flying = nullptr;
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        for (auto& p : board().point)
          for (auto& ref : p->chips)
            if (Chip* chip = ref.get();
                chip && chip->object().getComponent<platform::MeshView>()->layer == table_models::kLayerFlying)
              flying = chip;
        return flying != nullptr;
      },
      100));
  const platform::Image shot = shoot("flight", 4);
  ASSERT_FALSE(flying->landed()) << "still in the air";
  EXPECT_GT(flying->object().transform().position().y, 0.05f);
  const platform::Color inAir = pixelAt(shot, flying->object().transform().position());
  EXPECT_TRUE(!felt(inAir) && inAir.r + inAir.g + inAir.b > 300) << "the ivory checker in the air";
  EXPECT_FALSE(light(pixelAt(shot, left))) << "nothing left where it stood";
  Prefs::chipAnimation = Prefs::ANIMATION_INSTANT;
}

TEST_F(TableScreenshot, AnIllegalTargetShowsItsSign) {
  startApp([](platform::KeyValueStore& store) { store.setInt("prevs_gameShowMoves", 1); });
  attachView(false);
  // White's last checker on 1 with 6 and 2 against black's block on 9: it can play one die only,
  // so it must play the 6 (to 7) and the 2 (to 3) is refused.
  std::array<int, 26> pos{};
  pos[1] = 1, pos[24] = 14, pos[9] = -2, pos[10] = -13;
  const int color = startOn(pos, 6, 2);
  if (color != 0) GTEST_SKIP() << "black opened";
  turnBoard(0);
  tap(*board().point[1].get());
  ASSERT_TRUE(board().point[1]->selected);
  const platform::Image shot = shoot("illegal_sign", 30);
  auto markerOn = [&](int nr) -> Chip* {
    for (auto& ref : board().point[size_t(nr)]->chips)
      if (Chip* chip = ref.get(); chip && chip->color == Chip::kMarker) return chip;
    return nullptr;
  };
  ASSERT_NE(markerOn(3), nullptr);
  ASSERT_NE(markerOn(7), nullptr);
  EXPECT_TRUE(markerOn(3)->illegalSign);
  EXPECT_FALSE(markerOn(7)->illegalSign);
  EXPECT_TRUE(markerOn(3)->object().child(table_models::kIllegal)->getComponent<platform::MeshView>()->visible);
  const platform::Color sign = pixelAt(shot, markerOn(3)->object().transform().position());
  EXPECT_GT(sign.r, 150) << "the sign is red";
  EXPECT_LT(sign.g, 120);
}

TEST_F(TableScreenshot, BothDiceShowTheRollAndTheCubeItsFace) {
  startApp();
  attachView(false);
  startOn(Globals::start_pos, 6, 4);
  turnBoard(0);
  platform::SceneObject* cube = app->runtime().find("Cube");
  ASSERT_NE(cube, nullptr);
  platform::SceneObject& cubeModel = *cube->child(table_models::kModel);
  EXPECT_FALSE(cubeModel.getComponent<platform::MeshView>()->visible) << "a hot-seat game plays without the cube";
  // The cube of a match with doubling: centred it shows 64, doubled to 2 and taken by white it lies on
  // white's half showing 2.
  CubeView& view = *cube->getComponent<CubeView>();
  view.setEnabled(false);
  view.Show(1, -1, 0);
  const platform::Image shot = shoot("dice_and_cube_64");
  const int values[] = {6, 4};
  for (int i = 0; i < 2; ++i) {
    Dice3D* die = board().dice[size_t(i)]->body.get();
    ASSERT_NE(die, nullptr);
    EXPECT_TRUE(die->shown());
    EXPECT_FALSE(die->samplePlaying);
    const platform::Quat turned = die->object().child(table_models::kModel)->transform().rotation();
    EXPECT_EQ(dice_faces::topFace(turned), values[i]) << "die " << i;
    EXPECT_FALSE(felt(pixelAt(shot, die->object().transform().position()))) << "die " << i << " drawn";
  }
  EXPECT_EQ(cube_faces::shownValue(cubeModel.transform().localRotation()), 64);
  EXPECT_TRUE(lightAround(shot, cube->transform().position() + platform::Vec3{0, 0.017f, 0.008f}));
  view.Show(2, 0, 0);
  const platform::Image doubled = shoot("cube_2", 2);
  EXPECT_EQ(cube_faces::shownValue(cubeModel.transform().localRotation()), 2);
  EXPECT_TRUE(lightAround(doubled, cube->transform().position() + platform::Vec3{0, 0.017f, 0.008f}));
}

TEST_F(TableScreenshot, ThePhoneShapeShowsTheWholeBoard) {
  startApp();
  attachView(true);
  startOn(Globals::start_pos, 3, 1);
  turnBoard(0);
  const platform::Image shot = shoot("start_phone");
  for (int nr : {1, 12, 13, 24}) {
    const platform::CameraView* camera = platform::activeCamera(app->runtime());
    const auto p =
        camera->camera().project(topOf(*board().point[size_t(nr)].get()), float(shot.width()), float(shot.height()));
    ASSERT_TRUE(p);
    EXPECT_GT(p->x, 0);
    EXPECT_LT(p->x, shot.width());
    EXPECT_GT(p->y, 0);
    EXPECT_LT(p->y, shot.height());
  }
}

// In the running game, in both window shapes: the board spans the width between the control
// columns, and the table it lies on fills the screen behind it (no bare background).
class TableFill : public TableScreenshot, public ::testing::WithParamInterface<bool> {};

TEST_P(TableFill, TheBoardFillsTheSpaceTheControlsLeaveOnATableTop) {
  const bool phone = GetParam();
  startApp();
  attachView(phone);
  startOn(Globals::start_pos, 3, 1);
  CameraAnimator* animator = world().mainCamera->getComponent<CameraAnimator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(driver->loop().runUntil([&] { return !animator->Moving(); }, 600));
  const platform::Image shot = shoot(std::string("fill_") + (phone ? "phone" : "landscape"), 2);
  const platform::CameraView* camera = platform::activeCamera(app->runtime());
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->fieldOfView, table_cameras::kFieldOfView, 0.01f) << "the field of view the poses are fitted to";
  const table_cameras::BoardBounds b = table_cameras::boardBounds();
  float x0 = 1e9f, x1 = -1e9f;
  for (int i = 0; i < 8; ++i) {
    const platform::Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    const auto p = camera->camera().project(corner, float(shot.width()), float(shot.height()));
    ASSERT_TRUE(p);
    x0 = std::min(x0, p->x), x1 = std::max(x1, p->x);
  }
  const float aspect = float(shot.width()) / float(shot.height());
  const float column = table_cameras::controlsShare(aspect) * float(shot.width());
  EXPECT_GE(x0, column) << "clear of the left controls";
  EXPECT_LE(x1, float(shot.width()) - column) << "clear of the right controls";
  EXPECT_GT(x1 - x0, (float(shot.width()) - 2 * column) * 0.95f) << "the board fills the width between them";
  // The corners of the screen, beyond the board, show the table top, not the view's background.
  for (platform::Vec2 corner : {platform::Vec2{4, 4}, platform::Vec2{float(shot.width()) - 5, 4},
                                platform::Vec2{4, float(shot.height()) - 5}}) {
    const platform::Color c = shot.pixel(int(corner.x), int(corner.y));
    EXPECT_NE(c, view->background) << corner.x << "," << corner.y;
    EXPECT_GT(int(c.r), int(c.b)) << "a warm wooden surface at " << corner.x << "," << corner.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TableFill, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Landscape"; });

// The opening roll against the computer, in both window shapes and four languages: one white and one
// black die on the table.
class OpeningRoll : public TableScreenshot, public ::testing::WithParamInterface<ScreenShot> {
 protected:
  void TearDown() override {
    Prefs::language = 0;
    TableScreenshot::TearDown();
  }
};

TEST_P(OpeningRoll, ShowsOneWhiteAndOneBlackDie) {
  const ScreenShot& shot = GetParam();
  startApp([&](platform::KeyValueStore& store) { store.setInt("prevs_language", shot.number); });
  view = OffscreenView(app->runtime(), shot.phone, shot.notch);
  ASSERT_TRUE(view);
  view->cacheSceneLayersBelow(table_models::kFirstMovingLayer);
  setUpMatch(1, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(driver->loop().runUntil([&] { return RelayManager::Instance()->SimulationRunning(); }, 400));
  bool thrown = false;
  auto subscription = RelayManager::Instance()->Runner().events().subscribe<sim::EventPlayCommandReceived>(
      [&](const sim::EventPlayCommandReceived&) { thrown = true; });
  auto atRest = [&](int i) {
    const Dice3D* die = board().dice[size_t(i)]->body.get();
    return die && die->shown() && !die->samplePlaying;
  };
  ASSERT_TRUE(driver->loop().runUntil([&] { return thrown && atRest(0) && atRest(1); }, 1200));
  const platform::Image picture = shoot(std::string("opening_roll_") + shot.language + ShapeSuffix(shot), 1);
  EXPECT_EQ(board().dice[0]->color, 0);
  EXPECT_EQ(board().dice[1]->color, 1);
  EXPECT_TRUE(lightAround(picture, board().dice[0]->body->object().transform().position())) << "the white die";
  EXPECT_TRUE(darkAround(picture, board().dice[1]->body->object().transform().position())) << "the black die";
}

INSTANTIATE_TEST_SUITE_P(Shapes, OpeningRoll, ::testing::ValuesIn(kScreenShots), ScreenShotName);

TEST_F(TableScreenshot, TheMainMenuShowsTheTableBehindIt) {
  startApp();
  attachView(false);
  const platform::Image shot = shoot("main_menu", 80);
  // The board's felt shows somewhere in the middle band of the screen.
  int feltSeen = 0;
  for (int x = 0; x < shot.width(); x += 8) {
    const platform::Color c = shot.pixel(x, shot.height() / 2);
    if (TableScreenshot::felt(c)) ++feltSeen;
  }
  EXPECT_GT(feltSeen, 5);
}

TEST_F(TableScreenshot, BackInTheMainMenuTheMenuCameraShowsTheTableBehindIt) {
  startApp();
  attachView(false);
  startOn(Globals::start_pos, 3, 1);
  ASSERT_NE(board().GUI.get(), nullptr);
  world().in_mainmenu = false;
  board().GUI->PerformBackToMainmenu();
  ASSERT_TRUE(driver->loop().runUntil([&] { return world().in_mainmenu; }, 400));
  EXPECT_FALSE(board().CameraIsPlaying());
  const platform::Image shot = shoot("main_menu_after_game", 40);
  const platform::CameraView* camera = platform::activeCamera(app->runtime());
  ASSERT_NE(camera, nullptr);
  const platform::Camera menu = table_cameras::menuCamera(16.0f / 9);
  EXPECT_LT(distance(camera->transform().position(), menu.position), 1e-3f) << "the menu camera";
  EXPECT_EQ(camera->fieldOfView, 40) << "seen as the menu was first, though the board's is narrower";
  int feltSeen = 0;
  for (int x = 0; x < shot.width(); x += 8)
    if (felt(shot.pixel(x, shot.height() / 2))) ++feltSeen;
  EXPECT_GT(feltSeen, 5);
}

}  // namespace
