/*
 * Sends pointer, key and text input to a Runtime and checks who receives it. In the Pointer tests,
 * button makes a ScreenRect whose handlers write its name and the event into one shared list, so
 * target and order are compared together. Tests that call pointerDown and pointerUp themselves
 * step the driver before they read that list.
 */
#include <gtest/gtest.h>

#include "support/runtime_driver.h"

using namespace platform;

namespace {

class Pointer : public ::testing::Test {
 protected:
  // A greater depth lies nearer the user. The handlers capture the name by value because they run
  // long after this call has returned and its argument may be gone.
  ScreenRect& button(const std::string& name, ScreenRectangle rectangle, float depth, SceneObject* parent = nullptr) {
    auto& rect = runtime.createObject(name, parent).addComponent<ScreenRect>(rectangle, depth);
    rect.onDown = [this, name](const PointerEvent&) { events.push_back(name + " down"); };
    rect.onUp = [this, name](const PointerEvent&) { events.push_back(name + " up"); };
    rect.onClicked = [this, name](const PointerEvent&) { events.push_back(name + " click"); };
    return rect;
  }

  Runtime runtime;
  RuntimeDriver driver{runtime};
  std::vector<std::string> events;
};

TEST_F(Pointer, TheTopmostTargetUnderThePointerGetsTheTouch) {
  button("Back", {0, 0, 100, 100}, 1);
  button("Front", {50, 50, 100, 100}, 2);
  // Its corner is exactly (50, 50), so this test also relies on a rectangle's starting edge
  // counting as inside.
  button("Twin", {50, 50, 10, 10}, 2);  // same depth, added later: wins
  driver.press("Back");                 // its centre (50, 50) lies under Twin
  EXPECT_EQ(events, (std::vector<std::string>{"Twin down", "Twin up", "Twin click"}));
  events.clear();
  // (10, 10) is covered by Back alone, since the other two begin at 50.
  runtime.input().pointerDown({10, 10});
  runtime.input().pointerUp({10, 10});
  driver.step();
  EXPECT_EQ(events, (std::vector<std::string>{"Back down", "Back up", "Back click"}));
}

TEST_F(Pointer, ReleaseElsewhereGivesUpWithoutClick) {
  button("A", {0, 0, 10, 10}, 1);
  button("B", {20, 0, 10, 10}, 1);
  runtime.input().pointerDown({5, 5});
  driver.step();
  EXPECT_TRUE(runtime.input().anyPointerDown());
  // (25, 5) lies inside B, which spans 20 to 30. A still hears the release because it took the
  // press, but gets no click, and B hears nothing.
  runtime.input().pointerUp({25, 5});
  driver.step();
  EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up"}));
}

TEST_F(Pointer, TouchBlockSwallowsEverythingBelowIt) {
  button("Play", {0, 0, 100, 100}, 1);
  // The block is given no rectangle or depth and still stops the touch; deactivating its object is
  // enough to let touches through again.
  SceneObject& block = runtime.createObject("TouchBlock");
  block.addComponent<TouchBlock>();
  driver.press("Play");
  EXPECT_TRUE(events.empty());
  block.setActive(false);
  driver.press("Play");
  EXPECT_EQ(events, (std::vector<std::string>{"Play down", "Play up", "Play click"}));
}

TEST_F(Pointer, InactiveAndDestroyedTargetsTakeNoTouches) {
  SceneObject& panel = runtime.createObject("Panel");
  // At depth 5 it would take each touch before Under, so Under's events prove that Hidden was
  // passed over.
  button("Hidden", {0, 0, 100, 100}, 5, &panel);
  button("Under", {0, 0, 100, 100}, 1);
  // Hidden itself stays switched on; it is the inactive parent that takes it out of reach.
  panel.setActive(false);
  driver.press("Under");
  panel.setActive(true);
  // No step comes before the next press, so a destroyed target must be skipped before its teardown
  // at the end of the frame.
  driver.find("Panel/Hidden")->destroy();
  driver.press("Under");
  EXPECT_EQ(events, (std::vector<std::string>{"Under down", "Under up", "Under click", "Under down", "Under up",
                                              "Under click"}));
}

TEST(Keys, BackKeysAndTextArePolledInTheFrameTheyArrive) {
  Runtime runtime;
  struct Reader : Behaviour {
    void update() override {
      Input& input = runtime().input();
      if (input.backPressed()) ++backs;
      if (input.keyPressed('d')) ++keys;
      typed += input.typedText();
    }
    int backs = 0, keys = 0;
    std::string typed;
  };
  Reader& reader = runtime.createObject("Reader").addComponent<Reader>();
  runtime.input().back();
  runtime.input().key('d');
  runtime.input().text("Gr");
  runtime.input().text("ü");
  runtime.step(0.016);
  // The second frame gets no new input. Were the first frame's input still there, the counts would
  // be 2 and the text would be doubled.
  runtime.step(0.016);
  EXPECT_EQ(reader.backs, 1);
  EXPECT_EQ(reader.keys, 1);
  EXPECT_EQ(reader.typed, "Grü");
}

}  // namespace
