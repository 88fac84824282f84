#include "table/chip.h"

#include <gtest/gtest.h>

#include "platform/runtime/headless_loop.h"
#include "platform/view/ui_tweens.h"
#include "shell/settings/prefs.h"

namespace {

struct FlightCase {
  const char* name;
  int animation;
  int framesToLand;  // at 60 frames a second
};

TEST(ChipFlight, LandsOnItsTargetWhenItsChainCompletes) {
  const FlightCase cases[] = {
      {"Normal", Prefs::ANIMATION_NORMAL, 40}, {"Fast", Prefs::ANIMATION_FAST, 20}, {"Instant", Prefs::ANIMATION_INSTANT, 2}};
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
  Prefs::chipAnimation = Prefs::ANIMATION_NORMAL;
}

TEST(ChipFlight, IsCutShortWhereItStandsWhenDestroyed) {
  platform::Runtime runtime;
  platform::TweenService tweens(runtime);
  Chip& chip = runtime.createObject("ChipB").addComponent<Chip>();
  platform::HeadlessLoop loop(runtime, 1.0 / 60);
  loop.run(1);
  chip.Move({1, 0, 1}, false, 0, platform::Ease::Linear, 1);
  loop.run(5);
  chip.Destroy();
  EXPECT_TRUE(chip.landed());
}

}  // namespace
