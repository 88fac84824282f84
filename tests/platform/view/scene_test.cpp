#include <gtest/gtest.h>

#include <utility>

#include "platform/view/camera.h"
#include "platform/view/mesh.h"
#include "platform/view/scene_renderer.h"
#include "view_fixture.h"

using namespace platform;
using viewtest::ViewTest;

namespace {

// A camera above and in front of the origin, looking down at it.
Camera tableCamera() {
  Camera camera;
  camera.position = {0, 3, -4};
  camera.rotation = Quat::lookRotation(Vec3{0, 0, 0} - camera.position);
  camera.fieldOfView = 50;
  return camera;
}

class SceneTest : public ViewTest {};

TEST_F(SceneTest, BoxAndDieUnderTheCamera) {
  const Mesh board = Mesh::box({4, 0.2f, 2.5f});
  const Mesh die = Mesh::die(0.6f);
  const Mesh puck = Mesh::cylinder(0.3f, 0.1f);
  const Material wood{Color::hex(0x2E7D32), {}, true, false};
  Material dieMaterial;
  dieMaterial.texture = dieAtlas();
  const Material red{Color::hex(0xC62828), {}, true, false};
  const DrawItem items[] = {
      {&die, &dieMaterial, {0.8f, 0.3f, 0}, Quat::euler(0, 30, 0), Vec3::one(), 1},
      {&puck, &red, {-1.2f, 0.05f, 0.3f}, Quat::identity(), Vec3::one(), 1},
      {&board, &wood, {0, -0.1f, 0}},  // listed last, drawn first: it is the lowest layer
  };
  target->clear(Color::hex(0x202830));
  SceneRenderer renderer;
  const Camera camera = tableCamera();
  renderer.draw(*painter, camera, items);
  const Image shot = target->capture();
  ASSERT_TRUE(shot.savePng(viewtest::screenshotPath("scene_box_die")));

  // The board's top is green where the origin projects.
  const auto origin = camera.project({0, 0, 0}, 640, 360);
  ASSERT_TRUE(origin);
  EXPECT_GT(shot.pixel(int(origin->x), int(origin->y)).g, 80);
  // The die's top face (value 1, a white face) is in front of the board: white around its centre.
  const auto dieTop = camera.project({0.8f, 0.6f, 0}, 640, 360);
  ASSERT_TRUE(dieTop);
  const Color top = shot.pixel(int(dieTop->x) + 8, int(dieTop->y));
  EXPECT_GT(top.r, 180);
  EXPECT_GT(top.b, 180);
  // The one pip of the top face sits at its centre.
  EXPECT_TRUE(viewtest::isDark(shot.pixel(int(dieTop->x), int(dieTop->y))));
  // The red puck shows red.
  const auto puckTop = camera.project({-1.2f, 0.1f, 0.3f}, 640, 360);
  ASSERT_TRUE(puckTop);
  // All round its top, not covered by the board's big triangles.
  for (float degrees = 0; degrees < 360; degrees += 30) {
    const Vec3 rim = Vec3{-1.2f, 0.1f, 0.3f} + Quat::euler(0, degrees, 0) * Vec3{0.22f, 0, 0};
    const auto p = camera.project(rim, 640, 360);
    const Color c = shot.pixel(int(p->x), int(p->y));
    EXPECT_GT(c.r, 120) << degrees;
    EXPECT_LT(c.g, 60) << degrees;
  }
  // Outside the board the background stays.
  EXPECT_EQ(shot.pixel(2, 2), Color::hex(0x202830));
}

TEST_F(SceneTest, NearerFacesHideFartherOnes) {
  const Mesh cube = Mesh::box({1, 1, 1});
  const Material nearMaterial{Color::hex(0xFF0000), {}, false};
  const Material farMaterial{Color::hex(0x0000FF), {}, false};
  Camera camera;  // at the origin looking along +z
  // The far cube is listed last: drawing order must come from depth, not from the list.
  const DrawItem items[] = {{&cube, &nearMaterial, {0, 0, 3}}, {&cube, &farMaterial, {0.3f, 0, 6}}};
  target->clear(Color::black());
  SceneRenderer renderer;
  renderer.draw(*painter, camera, items);
  const Image shot = target->capture();
  EXPECT_EQ(shot.pixel(320, 180), Color::hex(0xFF0000));
}

TEST_F(SceneTest, GeometryBehindTheCameraIsCutAway) {
  // A long floor that passes under and behind the camera must not smear over the screen.
  const Mesh floor = Mesh::box({2, 0.1f, 40});
  const Material grey{Color::hex(0x808080), {}, false};
  Camera camera;
  camera.position = {0, 1, 0};
  const DrawItem items[] = {{&floor, &grey, {0, 0, 0}}};
  target->clear(Color::black());
  SceneRenderer renderer;
  renderer.draw(*painter, camera, items);
  const Image shot = target->capture();
  EXPECT_EQ(shot.pixel(320, 20), Color::black()) << "above the horizon";
  EXPECT_EQ(shot.pixel(320, 350), Color::hex(0x808080)) << "the floor below";
}

TEST_F(SceneTest, CachedLowerLayersAreReusedUntilTheyOrTheCameraChange) {
  const Mesh board = Mesh::box({4, 0.2f, 2.5f});
  const Mesh cube = Mesh::box({0.5f, 0.5f, 0.5f});
  const Material green{Color::hex(0x00C000), {}, false};
  const Material blue{Color::hex(0x0000FF), {}, false};
  std::vector<DrawItem> items = {{&board, &green, {0, -0.1f, 0}, Quat::identity(), Vec3::one(), -1},
                                 {&cube, &blue, {0, 0.25f, 0}, Quat::identity(), Vec3::one(), 0}};
  Camera camera = tableCamera();
  SceneRenderer renderer;
  renderer.cacheLayersBelow(0);
  auto frame = [&] {
    target->clear(Color::black());
    renderer.draw(*painter, camera, items);
    return target->capture();
  };
  auto pixelAt = [&](const Image& shot, Vec3 world) {
    const auto p = camera.project(world, 640, 360);
    return shot.pixel(int(p->x), int(p->y));
  };
  const Image first = frame();
  EXPECT_EQ(pixelAt(first, {0, 0.5f, 0}), Color::hex(0x0000FF));
  EXPECT_EQ(pixelAt(first, {1.7f, 0, -0.9f}), Color::hex(0x00C000));
  const std::size_t bothDrawn = renderer.lastTriangleCount();
  const Image again = frame();
  EXPECT_LT(renderer.lastTriangleCount(), bothDrawn) << "the board comes from the cache";
  EXPECT_EQ(pixelAt(again, {1.7f, 0, -0.9f}), Color::hex(0x00C000));
  // The cube moves: where it stood the cached board shows.
  items[1].position = {1.2f, 0.25f, 0};
  const Image moved = frame();
  EXPECT_EQ(pixelAt(moved, {0, 0.01f, 0}), Color::hex(0x00C000));
  EXPECT_EQ(pixelAt(moved, {1.2f, 0.5f, 0}), Color::hex(0x0000FF));
  // The board moves, or the camera does: the cache is made anew.
  items[0].position = {-2.5f, -0.1f, 0};
  const Image shifted = frame();
  EXPECT_EQ(pixelAt(shifted, {1.7f, 0, -0.9f}), Color::black());
  camera.position = camera.position + Vec3{0.5f, 0, 0};
  const Image turned = frame();
  EXPECT_EQ(pixelAt(turned, {-2.5f, 0, 0}), Color::hex(0x00C000));
  EXPECT_EQ(pixelAt(turned, {1.7f, 0, -0.9f}), Color::black());
  // Each new picture replaces the old one's texture: they do not pile up while things move.
  for (int i = 0; i < 6; ++i) {
    items[0].position.z += 0.01f;
    frame();
    frame();
  }
  EXPECT_LE(painter->cachedTextures(), 1u);
}

TEST_F(SceneTest, AFloorReachingFarBeyondTheScreenAndBehindTheCameraIsDrawnToTheEdges) {
  // A floor of 100 x 100 under the camera: its corners project thousands of screens away.
  Mesh floor;
  floor.addQuad({{-50, 0, -50}, 0, 1}, {{50, 0, -50}, 1, 1}, {{50, 0, 50}, 1, 0}, {{-50, 0, 50}, 0, 0});
  const Material brown{Color::hex(0x804020), {}, false, true};
  const std::vector<DrawItem> items = {{&floor, &brown, {0, -0.5f, 0}, Quat::identity(), Vec3::one(), 0}};
  SceneRenderer renderer;
  target->clear(Color::black());
  renderer.draw(*painter, tableCamera(), items);
  const Image shot = target->capture();
  for (auto [x, y] : {std::pair{2, 358}, std::pair{637, 358}, std::pair{320, 300}, std::pair{2, 200}})
    EXPECT_EQ(shot.pixel(x, y), brown.color) << x << "," << y;
}

TEST_F(SceneTest, ACachedBoardAtRestIsDrawnSmoothAndPlainlyWhileItMoves) {
  // A board turned a little, so that its edges run slanted across the pixels.
  const Mesh board = Mesh::box({3, 0.2f, 2});
  const Material green{Color::hex(0x00C000), {}, false};
  std::vector<DrawItem> items = {{&board, &green, {0, -0.1f, 0}, Quat::euler(0, 7, 0), Vec3::one(), -1}};
  const Camera camera = tableCamera();
  const Color under = Color::hex(0x202040);
  auto frame = [&](SceneRenderer& renderer) {
    target->clear(under);
    renderer.draw(*painter, camera, items);
    return target->capture();
  };
  // Pixels of the board's edges that are neither board nor what lies under it.
  auto blended = [&](const Image& shot) {
    return viewtest::countPixels(shot, 0, 0, 640, 360, [&](Color c) {
      return !viewtest::near(c, green.color, 6) && !viewtest::near(c, under, 6) && c.g > 20 && c.g < 180;
    });
  };
  SceneRenderer plain;
  plain.cacheLayersBelow(0);
  const int jagged = blended(frame(plain));
  EXPECT_EQ(jagged, 0) << "without supersampling an edge pixel is one colour or the other";

  SceneRenderer smooth;
  smooth.cacheLayersBelow(0);
  smooth.setCacheSupersampling(2);
  const Image first = frame(smooth);
  EXPECT_GT(blended(first), 200) << "the first picture is drawn smooth";
  EXPECT_FALSE(smooth.refining());
  EXPECT_TRUE(viewtest::near(first.pixel(5, 5), under)) << "what lay under the board is kept";
  EXPECT_TRUE(viewtest::near(first.pixel(320, 200), green.color));
  // The board moves: drawn plainly at once, and smooth again on the first draw that allows it.
  items[0].position.x += 0.05f;
  smooth.allowRefining(false);
  EXPECT_EQ(blended(frame(smooth)), 0);
  EXPECT_TRUE(smooth.refining());
  EXPECT_EQ(blended(frame(smooth)), 0) << "not while something else moves";
  EXPECT_TRUE(smooth.refining());
  smooth.allowRefining(true);
  const Image rested = frame(smooth);
  EXPECT_GT(blended(rested), 200);
  EXPECT_FALSE(smooth.refining());
  EXPECT_GT(blended(frame(smooth)), 200) << "the smooth picture is reused";
}

TEST(CameraTest, ScreenRayHitsWhatProjectsThere) {
  const Camera camera = tableCamera();
  const Vec3 centre{0.5f, 0.2f, 0.4f};
  const auto pixel = camera.project(centre, 800, 600);
  ASSERT_TRUE(pixel);
  const Ray ray = camera.screenRay(pixel->x, pixel->y, 800, 600);
  const auto hit = intersectBox(ray, centre, Quat::euler(0, 45, 0), {0.2f, 0.2f, 0.2f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(*hit, distance(camera.position, centre), 0.2f);
  EXPECT_FALSE(intersectBox(camera.screenRay(5, 5, 800, 600), centre, Quat::identity(), {0.2f, 0.2f, 0.2f}));
}

}  // namespace

namespace {

TEST(RenderTargetTest, AWindowDrawsLikeTheOffscreenSurface) {
  setenv("SDL_VIDEODRIVER", "dummy",
         1);  // a window without a display (the offscreen driver loads EGL, which leaks at exit)
  platform::ViewOptions options;
  options.width = 320;
  options.height = 200;
  std::string error;
  auto target = platform::RenderTarget::create(options, &error);
  ASSERT_TRUE(target) << error;
  EXPECT_EQ(target->width(), 320);
  {
    platform::Painter painter(*target);
    target->clear(platform::Color::black());
    painter.fillRect({10, 10, 50, 40}, platform::Color::hex(0x00FF00));
    const platform::Image shot = target->capture();
    EXPECT_EQ(shot.pixel(20, 20), platform::Color::hex(0x00FF00));
    EXPECT_EQ(shot.pixel(100, 100), platform::Color::black());
    target->present();
  }
  // Offscreen targets can change size (the renderer is made anew).
  auto offscreen = platform::RenderTarget::offscreen(100, 50);
  ASSERT_TRUE(offscreen->resize(200, 80));
  EXPECT_EQ(offscreen->width(), 200);
  EXPECT_EQ(offscreen->height(), 80);
}

}  // namespace
