#include "table/models/static_table_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/files/locations.h"
#include "platform/view/render_target.h"
#include "table/board_geometry.h"
#include "table/table_cameras.h"
#include "table/table_dimensions.h"

using namespace platform;
using table_models::TableSceneSetup;

namespace {

std::string screenshotPath(const std::string& name) {
  const std::filesystem::path folder = BG_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  return (folder / (name + ".png")).string();
}

DiceData packagedThrow(const std::string& name) {
  std::ifstream file(platform::files::findAssetsFolder() / name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  auto data = DiceData::Parse(text.str());
  EXPECT_TRUE(data) << name;
  return data ? *data : DiceData{};
}

bool isIvory(Color c) { return c.r > 170 && c.g > 160 && c.b > 130 && c.r - c.b < 70; }
bool isDarkChecker(Color c) { return c.r < 70 && c.g < 70 && c.b < 70; }

// Renders a table set-up offscreen, saves the picture and keeps it for pixel checks.
class TableSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  Image render(const std::string& name, TableSceneSetup setup, int width = 1280, int height = 720) {
    setup.aspect = float(width) / float(height);
    target = RenderTarget::offscreen(width, height);
    EXPECT_TRUE(target);
    Painter painter(*target);
    runtime = std::make_unique<Runtime>();
    scene = table_models::buildTableScene(*runtime, setup);
    target->clear(Color::hex(0x1B1F24));
    SceneRenderer renderer;
    table_models::drawTableScene(*runtime, scene, painter, renderer);
    Image shot = target->capture();
    EXPECT_TRUE(shot.savePng(screenshotPath(name)));
    w = width;
    h = height;
    return shot;
  }

  // The screen pixel of a world point.
  Vec2 at(Vec3 world) const {
    const auto p = scene.camera.project(world, float(w), float(h));
    EXPECT_TRUE(p);
    return p ? Vec2{p->x, p->y} : Vec2{};
  }
  Color colorAt(const Image& shot, Vec3 world) const {
    const Vec2 p = at(world);
    return shot.pixel(int(p.x), int(p.y));
  }
  // Every corner of the board is on screen, with room at the sides for the controls.
  void expectWholeBoardOnScreen() const {
    const auto bounds = table_cameras::boardBounds();
    for (Vec3 corner :
         {bounds.min, bounds.max, Vec3{bounds.min.x, 0, bounds.max.z}, Vec3{bounds.max.x, 0, bounds.min.z}}) {
      const Vec2 p = at(corner);
      EXPECT_GT(p.x, 0.05f * float(w));
      EXPECT_LT(p.x, 0.95f * float(w));
      EXPECT_GT(p.y, 0);
      EXPECT_LT(p.y, float(h));
    }
  }
  // The top of the k-th checker of a point.
  static Vec3 checkerTop(int nr, int k) {
    return table_models::stackSlot(nr, k, false) + Vec3{0, board_geometry::kChipHeight / 2, 0};
  }

  std::unique_ptr<RenderTarget> target;
  std::unique_ptr<Runtime> runtime;
  table_models::TableScene scene;
  int w = 0, h = 0;
};

TEST_F(TableSceneTest, StartPositionFromWhitesSide) {
  const Image shot = render("table_start_white", {});
  // The board's corners are on screen with room to spare for the controls.
  expectWholeBoardOnScreen();
  // White's five on point 19 near, black's five on point 6 far: each checker's middle shows its colour.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(isIvory(colorAt(shot, checkerTop(19, k)))) << k;
    EXPECT_TRUE(isDarkChecker(colorAt(shot, checkerTop(6, k)))) << k;
  }
  // White's point 24 lies near the player, on the right; black's point 1 far right.
  EXPECT_GT(at(checkerTop(24, 1)).y, at(checkerTop(1, 1)).y);
  EXPECT_GT(at(checkerTop(24, 1)).x, float(w) / 2);
  // An empty point shows its colour: point 2 red (even points cream), point 3 ... alternating.
  const Color red = colorAt(shot, board_geometry::pointPosition(3) + Vec3{0, -0.004f, -0.03f});
  const Color cream = colorAt(shot, board_geometry::pointPosition(4) + Vec3{0, -0.004f, -0.03f});
  EXPECT_GT(red.r, red.g + 50) << "point 3 red";
  EXPECT_GT(cream.g, red.g + 50) << "point 4 cream";
}

TEST_F(TableSceneTest, StartPositionFromBlacksSide) {
  TableSceneSetup setup;
  setup.boardColor = 1;
  const Image shot = render("table_start_black", setup);
  // Black's home (points 1..6) is now near the player.
  EXPECT_GT(at(checkerTop(6, 1)).y, at(checkerTop(19, 1)).y);
  EXPECT_LT(at(checkerTop(1, 1)).x, float(w) / 2) << "on his left: both homes lie on the same side of the board";
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(isDarkChecker(colorAt(shot, checkerTop(6, k)))) << k;
}

TEST_F(TableSceneTest, HitCheckerOnTheBarCheckersInATrayAndAFifteenStack) {
  TableSceneSetup setup;
  setup.position = {};
  setup.position[0] = 1;    // a white checker on the bar
  setup.position[25] = -2;  // two black ones
  setup.position[13] = 15;  // fifteen white checkers on one point... the rest are in trays
  setup.position[4] = -5;
  setup.whiteBorneOff = 0;
  setup.blackBorneOff = 8;
  const Image shot = render("table_bar_tray_stack", setup);
  EXPECT_TRUE(isIvory(colorAt(shot, checkerTop(0, 1)))) << "white on the bar";
  EXPECT_TRUE(isDarkChecker(colorAt(shot, checkerTop(25, 2)))) << "black on the bar";
  EXPECT_TRUE(isIvory(colorAt(shot, checkerTop(13, 15)))) << "the fifteenth checker, layer 4";
  // Black's tray: the checkers standing on edge fill it from the far end.
  const Vec3 tray = board_geometry::trayPosition(0);
  EXPECT_TRUE(isDarkChecker(colorAt(shot, tray + Vec3{0, 0.012f, -0.03f})));
}

TEST_F(TableSceneTest, RingsAndTargetMarkersWithTheIllegalSign) {
  TableSceneSetup setup;
  setup.ringOn = {12, 17, 19};
  setup.markers = {{15, false}, {16, false}, {22, true}};
  const Image shot = render("table_markers", setup);
  // The ring on the top checker of 19: yellow on its rim.
  const Vec3 ringAt = checkerTop(19, 5) + Vec3{board_geometry::kChipWidth * 0.4f, 0.0003f, 0};
  const Color ring = colorAt(shot, ringAt);
  EXPECT_GT(ring.r, 200);
  EXPECT_GT(ring.g, 160);
  EXPECT_LT(ring.b, 90);
  // A target marker: bright green ring on an empty point.
  const Color target =
      colorAt(shot, table_models::stackSlot(15, 1, false) + Vec3{board_geometry::kChipWidth * 0.38f, -0.003f, 0});
  EXPECT_GT(target.g, 180);
  EXPECT_LT(target.r, 120);
  // The illegal sign, as wide as a point (more than a checker): red in its ring, white inside.
  const Vec3 sign = table_models::stackSlot(22, 1, false) + Vec3{0, -0.003f, 0};
  const Color signRing = colorAt(shot, sign + Vec3{0, 0, board_geometry::kPointWidth * 0.43f});
  EXPECT_GT(signRing.r, 180);
  EXPECT_LT(signRing.g, 80);
  const Color signInside = colorAt(shot, sign + Vec3{board_geometry::kPointWidth * 0.25f, 0, 0});
  EXPECT_GT(signInside.g, 200) << "white inside";
}

TEST_F(TableSceneTest, BothDiceShowAKnownRoll) {
  const DiceData recorded = packagedThrow("r3.dat");
  TableSceneSetup setup;
  setup.throwData = &recorded;
  setup.dice = {6, 3};
  const Image shot = render("table_dice_6_3", setup);
  // The die's top face is bright with dark pips: its middle is a pip only for odd values.
  for (int die = 0; die < 2; ++die) {
    const Vec3 centre = recorded.GetSampleData(die).back().position() + Vec3{0, table_dimensions::kDieSize / 2, 0};
    const Color middle = colorAt(shot, centre);
    if (setup.dice[std::size_t(die)] % 2) EXPECT_LT(middle.r, 90) << "a pip in the middle of die " << die;
    else EXPECT_GT(middle.r, 170) << "no pip in the middle of die " << die;
  }
}

TEST_F(TableSceneTest, BlackDiceOnBlacksSide) {
  const DiceData recorded = packagedThrow("l5.dat");
  TableSceneSetup setup;
  setup.boardColor = 1;
  setup.throwData = &recorded;
  setup.dice = {5, 2};
  setup.diceColor = 1;
  const Image shot = render("table_dice_black_5_2", setup);
  const Vec3 centre = recorded.GetSampleData(0).back().position() + Vec3{0, table_dimensions::kDieSize / 2, 0};
  EXPECT_GT(colorAt(shot, centre).r, 170) << "a white pip in the middle of the five";
}

TEST_F(TableSceneTest, CubeAtTwoAndAtSixtyFour) {
  for (int multiplier : {2, 64}) {
    TableSceneSetup setup;
    setup.cubeMultiplier = multiplier;
    const Image shot = render("table_cube_" + std::to_string(multiplier), setup);
    // The top face is the light cube face with dark red digits somewhere inside.
    const Vec3 topFace{0, table_dimensions::kCubeSize + 0.0004f, 0};
    const Vec2 c = at(topFace);
    int ink = 0, face = 0;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) {
        const Color p = shot.pixel(int(c.x) + dx, int(c.y) + dy);
        if (p.r > 80 && p.g < 60 && p.b < 60) ++ink;
        if (p.r > 200 && p.g > 190) ++face;
      }
    EXPECT_GT(ink, 10) << multiplier;
    EXPECT_GT(face, 40) << multiplier;
  }
}

TEST_F(TableSceneTest, TheMenuCameraShowsTheBoardLowerAndAtAnAngle) {
  TableSceneSetup setup;
  render("table_menu_camera_unused", setup);
  scene.camera = table_cameras::menuCamera(16.0f / 9);
  target->clear(Color::hex(0x1B1F24));
  {
    Painter painter(*target);
    SceneRenderer renderer;
    table_models::drawTableScene(*runtime, scene, painter, renderer);
  }
  const Image shot = target->capture();
  ASSERT_TRUE(shot.savePng(screenshotPath("table_menu_camera")));
  std::filesystem::remove(screenshotPath("table_menu_camera_unused"));
  // The board fills the middle of the screen; its corners may run off behind the menu.
  EXPECT_TRUE(isIvory(colorAt(shot, checkerTop(19, 5))));
  EXPECT_TRUE(isDarkChecker(colorAt(shot, checkerTop(6, 5))));
}

TEST_F(TableSceneTest, PhoneShapedWindowShowsTheWholeBoard) {
  TableSceneSetup setup;
  const DiceData recorded = packagedThrow("r1.dat");
  setup.throwData = &recorded;
  setup.dice = {4, 2};
  const Image shot = render("table_phone", setup, ViewOptions::kPhoneWidth, ViewOptions::kPhoneHeight);
  expectWholeBoardOnScreen();
  EXPECT_TRUE(isIvory(colorAt(shot, checkerTop(19, 5))));
}

}  // namespace
