/*
 * Flies single checkers through a real runtime and tween service, stepped by a headless loop at 60
 * frames a second, and checks where, when and how they land. A flight has three legs, lift, flight
 * and settle, whose lengths are checked separately without a loop. The animation setting is a
 * static preference shared by the tests, so it has to be set before a move and put back to normal
 * afterwards.
 */
#include "table/chip.h"

#include <gtest/gtest.h>

#include "platform/runtime/headless_loop.h"
#include "platform/view/scene_view.h"
#include "platform/view/ui_tweens.h"
#include "shell/settings/prefs.h"
#include "table/models/table_models.h"

namespace {

struct FlightCase {
  const char* name;
  int animation;
  int framesToLand;  // at 60 frames a second
};

TEST(ChipFlight, LandsOnItsTargetWhenItsChainCompletes) {
  // The frame counts leave some slack over the leg lengths expected further down. Normal takes
  // 0.08 + 0.4 + 0.08 = 0.56 s, about 34 frames of the 40; fast takes 0.28 s, about 17 of the 20.
  const FlightCase cases[] = {{"Normal", Prefs::ANIMATION_NORMAL, 40},
                              {"Fast", Prefs::ANIMATION_FAST, 20},
                              {"Instant", Prefs::ANIMATION_INSTANT, 2}};
  for (const FlightCase& c : cases) {
    Prefs::chipAnimation = c.animation;
    platform::Runtime runtime;
    platform::TweenService tweens(runtime);
    platform::SceneObject& object = runtime.createObject("ChipW");
    Chip& chip = object.addComponent<Chip>();
    platform::HeadlessLoop loop(runtime, 1.0 / 60);
    loop.run(1);
    const platform::Vec3 target{0.1f, 0.004f, -0.2f};
    chip.Move(target, false, 0, platform::Ease::Linear, 1);
    EXPECT_FALSE(chip.landed()) << c.name;
    loop.run(c.framesToLand);
    EXPECT_TRUE(chip.landed()) << c.name;
    const platform::Vec3 at = object.transform().position();
    EXPECT_NEAR(at.x, target.x, 1e-5) << c.name;
    EXPECT_NEAR(at.y, target.y, 1e-5) << c.name;
    EXPECT_NEAR(at.z, target.z, 1e-5) << c.name;
  }
  // The checks in the loop are EXPECTs, which do not return, so this reset is reached even after a
  // failed row.
  Prefs::chipAnimation = Prefs::ANIMATION_NORMAL;
}

struct DurationCase {
  const char* name;
  bool fromHome;
  float speedDiff;
  int animation;
  Chip::Durations expected;
};

TEST(ChipFlight, LegDurationsFollowTheSpeedAndTheAnimationSetting) {
  // Fast halves lift and flight, and instant cuts them to 0.001 s. The settle leg follows the
  // setting on an ordinary move but stays at 0.05 s out of a tray: with a speed difference of
  // 0.072, fast turns 0.096 and 0.168 into 0.048 and 0.084 and leaves 0.05 alone.
  const DurationCase cases[] = {
      {"StandardStep", false, 0, Prefs::ANIMATION_NORMAL, {0.08f, 0.4f, 0.08f}},
      {"CleanUpSecondChecker", false, 0.02f, Prefs::ANIMATION_NORMAL, {0.12f, 0.52f, 0.12f}},
      {"StandardStepFast", false, 0, Prefs::ANIMATION_FAST, {0.04f, 0.2f, 0.04f}},
      {"StandardStepInstant", false, 0, Prefs::ANIMATION_INSTANT, {0.001f, 0.001f, 0.001f}},
      {"OutOfATrayFirst", true, 0, Prefs::ANIMATION_NORMAL, {0.08f, 0.4f, 0.05f}},
      {"OutOfATraySecond", true, 0.072f, Prefs::ANIMATION_NORMAL, {0.096f, 0.168f, 0.05f}},
      {"OutOfATrayFastKeepsItsSettle", true, 0.072f, Prefs::ANIMATION_FAST, {0.048f, 0.084f, 0.05f}},
      {"OutOfATrayInstant", true, 0.072f, Prefs::ANIMATION_INSTANT, {0.001f, 0.001f, 0.05f}},
  };
  for (const DurationCase& c : cases) {
    const Chip::Durations got = c.fromHome ? Chip::MoveFromHomeDurations(c.speedDiff, c.animation)
                                           : Chip::MoveDurations(c.speedDiff, c.animation);
    EXPECT_NEAR(got.lift, c.expected.lift, 1e-6) << c.name;
    EXPECT_NEAR(got.flight, c.expected.flight, 1e-6) << c.name;
    EXPECT_NEAR(got.settle, c.expected.settle, 1e-6) << c.name;
  }
}

TEST(ChipFlight, FliesAboveTheCheckersAtRestAndLandsLyingFlatOnItsStackLayer) {
  Prefs::chipAnimation = Prefs::ANIMATION_NORMAL;
  platform::Runtime runtime;
  platform::TweenService tweens(runtime);
  platform::SceneObject& object = runtime.createObject("ChipW");
  // The later checks read the object's mesh layer and its shadow child, so the checker model is
  // added here.
  table_models::TableModels::shared().addChecker(object, 0);
  Chip& chip = object.addComponent<Chip>();
  // Set before the move: the landed checker is expected on the render layer that belongs to this
  // stack layer.
  chip.stackLayer = 2;
  platform::HeadlessLoop loop(runtime, 1.0 / 60);
  loop.run(1);
  chip.Move({0.1f, 0.02f, -0.2f}, false, 0, platform::Ease::Linear, 0);
  // Ten frames are about 0.167 s, past the 0.08 s lift and well before the flight leg ends at 0.48
  // s.
  loop.run(10);  // in the arc
  EXPECT_EQ(object.getComponent<platform::MeshView>()->layer, table_models::kLayerFlying);
  EXPECT_FALSE(object.child(table_models::kShadow)->getComponent<platform::MeshView>()->visible)
      << "no shadow in flight";
  EXPECT_GT(object.transform().position().y, 0.1f) << "the arc rises above the board";
  loop.run(40);
  ASSERT_TRUE(chip.landed());
  EXPECT_EQ(object.getComponent<platform::MeshView>()->layer, table_models::TableModels::checkerLayer(2));
  EXPECT_TRUE(object.child(table_models::kShadow)->getComponent<platform::MeshView>()->visible);
  EXPECT_GT(dot(object.transform().rotation(), platform::Quat::identity()), 0.9999f);

  // Into a tray: it ends standing on its edge, without a shadow.
  chip.stackLayer = 0;
  chip.Move({0.3f, 0.02f, 0.2f}, true, 0, platform::Ease::Linear, 0);
  loop.run(50);
  ASSERT_TRUE(chip.landed());
  // A quaternion and its negative describe the same rotation, hence the absolute value. A result
  // above 0.999 means within about five degrees of standing on edge.
  EXPECT_GT(std::abs(dot(object.transform().rotation(), platform::Quat::euler(90, 0, 0))), 0.999f);
  EXPECT_FALSE(object.child(table_models::kShadow)->getComponent<platform::MeshView>()->visible);
}

TEST(ChipFlight, IsCutShortWhereItStandsWhenDestroyed) {
  platform::Runtime runtime;
  platform::TweenService tweens(runtime);
  Chip& chip = runtime.createObject("ChipB").addComponent<Chip>();
  platform::HeadlessLoop loop(runtime, 1.0 / 60);
  loop.run(1);
  chip.Move({1, 0, 1}, false, 0, platform::Ease::Linear, 1);
  // Five frames are about 0.083 s of a 0.56 s move, so the chip is still under way when it is
  // destroyed.
  loop.run(5);
  chip.Destroy();
  EXPECT_TRUE(chip.landed());
}

}  // namespace
