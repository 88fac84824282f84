#include "shell/platform_bridge/iphonex_wrapper.h"

#include <algorithm>

namespace {

platform::Canvas* canvasAbove(platform::SceneObject& object) {
  for (platform::SceneObject* node = &object; node; node = node->parent())
    if (auto* canvas = node->getComponent<platform::Canvas>()) return canvas;
  return nullptr;
}

}  // namespace

platform::RectLayout iPhoneX_Wrapper::Anchors(bool active, platform::Insets reported, platform::Vec2 screen) {
  if (!active || screen.x <= 0 || screen.y <= 0) return {{0, 0}, {1, 1}, {0, 0}, {0, 0}};
  const auto side = [](float pixels, float length) { return std::clamp(pixels / length, kMinimumInset, 0.45f); };
  // Anchors count from the top left, as the screen does.
  return {{side(reported.left, screen.x), side(reported.top, screen.y)},
          {1 - side(reported.right, screen.x), 1 - side(reported.bottom, screen.y)},
          {0, 0},
          {0, 0}};
}

void iPhoneX_Wrapper::awake() {
  myRect = object().getComponent<platform::UiRect>();
  const auto* area = runtime().service<platform::SafeArea>();
  deviceIsIphoneX = area && area->reported();
  old = active;
  if (deviceIsIphoneX) Apply();
  else active = old = false;
}

void iPhoneX_Wrapper::update() {
  if (active == old) return;
  old = active;
  Apply();
}

void iPhoneX_Wrapper::Apply() {
  if (!myRect) return;
  const platform::Canvas* canvas = canvasAbove(object());
  const auto* area = runtime().service<platform::SafeArea>();
  const platform::Insets insets = area ? area->pixels : platform::Insets{};
  const platform::Vec2 screen = canvas ? canvas->screenSize() : platform::Vec2{0, 0};
  static_cast<platform::RectLayout&>(*myRect) = Anchors(active, insets, screen);
}
