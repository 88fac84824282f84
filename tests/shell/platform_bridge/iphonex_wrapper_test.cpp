/*
 * Checks how a panel is kept clear of a notch, first as plain arithmetic on the anchors and then
 * on a panel in a running scene. The scene tests build a Screen, add the wrapper to its panel and
 * step the runtime, because the wrapper acts during a frame. Whether a SafeArea was provided
 * before that step decides between the inset layout and the untouched one.
 */
#include "shell/platform_bridge/iphonex_wrapper.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"

namespace {

struct Screen {
  // Declared first because the two references below are initialised from objects it creates and
  // owns.
  platform::Runtime runtime;
  platform::SceneObject& canvas = runtime.createObject("Canvas");
  platform::SceneObject& panel = runtime.createObject("Panel", &canvas);
  Screen() {
    canvas.addComponent<platform::Canvas>().setScreenSize({844, 390});
    panel.addComponent<platform::UiRect>(platform::RectLayout::centredAt({0.5f, 0.5f}, {100, 100}));
  }
  platform::UiRect& rect() { return *panel.getComponent<platform::UiRect>(); }
};

}  // namespace

TEST(IPhoneXWrapper, EachSideIsInsetByFourPercentOrTheReportedInsetWhicheverIsMore) {
  struct Case {
    platform::Insets reported;
    platform::Vec2 min, max;
  };
  // The insets are given as left, bottom, right, top. Four percent is 33.76 across and 15.6 up, so
  // a left inset of 47 wins while one of 10 gives way to 0.04.
  const Case cases[] = {
      {{0, 0, 0, 0}, {0.04f, 0.04f}, {0.96f, 0.96f}},
      {{47, 0, 0, 21}, {47.0f / 844, 0.04f}, {0.96f, 1 - 21.0f / 390}},  // a landscape notch
      {{10, 5, 60, 0}, {0.04f, 0.04f}, {1 - 60.0f / 844, 0.96f}},
  };
  for (const Case& c : cases) {
    const platform::RectLayout layout = iPhoneX_Wrapper::Anchors(true, c.reported, {844, 390});
    EXPECT_NEAR(layout.anchorMin.x, c.min.x, 1e-5);
    EXPECT_NEAR(layout.anchorMin.y, c.min.y, 1e-5);
    EXPECT_NEAR(layout.anchorMax.x, c.max.x, 1e-5);
    EXPECT_NEAR(layout.anchorMax.y, c.max.y, 1e-5);
  }
  const platform::RectLayout off = iPhoneX_Wrapper::Anchors(false, {47, 0, 0, 21}, {844, 390});
  EXPECT_EQ(off.anchorMin.x, 0);
  EXPECT_EQ(off.anchorMax.y, 1);
}

TEST(IPhoneXWrapper, OnANotchedDeviceThePanelKeepsClearOfTheNotchAndSwitchingOffRestoresItInTheNextFrame) {
  Screen screen;
  platform::SafeArea notch{{47, 0, 0, 21}};
  screen.runtime.provide<platform::SafeArea>(&notch);
  auto& wrapper = screen.panel.addComponent<iPhoneX_Wrapper>();
  screen.runtime.step(1.0 / 60);
  EXPECT_TRUE(wrapper.deviceIsIphoneX);
  const platform::Rect inside = screen.rect().screenRect();
  EXPECT_GE(inside.x, 46.99f);
  EXPECT_LE(inside.y + inside.height, 390 - 21 + 0.01f);
  wrapper.active = false;
  screen.runtime.step(1.0 / 60);
  // Switching off by hand stretches the panel over the full canvas; it does not bring back the 100
  // by 100 it started with.
  const platform::Rect full = screen.rect().screenRect();
  EXPECT_EQ(full.x, 0);
  EXPECT_EQ(full.width, 844);
}

TEST(IPhoneXWrapper, WithoutReportedInsetsTheWrapperSwitchesItselfOffAndTheLayoutStays) {
  Screen screen;
  // A copy taken before the wrapper is added, to compare with afterwards.
  const platform::RectLayout before = screen.rect();
  auto& wrapper = screen.panel.addComponent<iPhoneX_Wrapper>();
  screen.runtime.step(1.0 / 60);
  EXPECT_FALSE(wrapper.deviceIsIphoneX);
  EXPECT_FALSE(wrapper.active);
  EXPECT_EQ(screen.rect().offsetMin.x, before.offsetMin.x);
  EXPECT_EQ(screen.rect().anchorMin.x, before.anchorMin.x);
}
