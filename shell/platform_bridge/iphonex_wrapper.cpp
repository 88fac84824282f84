/*
 * Turns the reported safe area into anchors for a screen's root panel. awake and update both lead
 * to Follow, which decides whether anything changed, and Apply writes the new rectangle and
 * remembers the values it used. Anchors does the arithmetic alone and keeps no state.
 */
#include "shell/platform_bridge/iphonex_wrapper.h"

#include <algorithm>

namespace {

// Starts at the object itself, since the wrapper may sit on the canvas object.
platform::Canvas* canvasAbove(platform::SceneObject& object) {
  for (platform::SceneObject* node = &object; node; node = node->parent())
    if (auto* canvas = node->getComponent<platform::Canvas>()) return canvas;
  return nullptr;
}

}  // namespace

platform::RectLayout iPhoneX_Wrapper::Anchors(bool active, platform::Insets reported, platform::Vec2 screen) {
  if (!active || screen.x <= 0 || screen.y <= 0) return {{0, 0}, {1, 1}, {0, 0}, {0, 0}};
  // Example for a width of 2000: an inset of 100 gives 0.05, while 40 gives 0.02 and is raised to
  // 0.04. The cap of 0.45 keeps opposite anchors at least a tenth of the screen apart.
  const auto side = [](float pixels, float length) { return std::clamp(pixels / length, kMinimumInset, 0.45f); };
  // Anchors count from the top left, as the screen does.
  return {{side(reported.left, screen.x), side(reported.top, screen.y)},
          {1 - side(reported.right, screen.x), 1 - side(reported.bottom, screen.y)},
          {0, 0},
          {0, 0}};
}

iPhoneX_Wrapper& iPhoneX_Wrapper::AttachTo(platform::SceneObject& root) {
  // The rectangle has to be there before the wrapper, because awake looks it up just once.
  if (!root.getComponent<platform::UiRect>()) root.addComponent<platform::UiRect>(platform::RectLayout::filling());
  if (auto* wrapper = root.getComponent<iPhoneX_Wrapper>()) return *wrapper;
  return root.addComponent<iPhoneX_Wrapper>();
}

void iPhoneX_Wrapper::awake() {
  myRect = object().getComponent<platform::UiRect>();
  // Follow overwrites active while no notch is reported, so the screen's own choice is kept here
  // for when one appears.
  configured_ = active;
  Follow(true);
}

void iPhoneX_Wrapper::update() { Follow(false); }

void iPhoneX_Wrapper::Follow(bool first) {
  const auto* area = runtime().service<platform::SafeArea>();
  const bool notched = area && area->reported();
  if (first || notched != deviceIsIphoneX) {
    const bool was = deviceIsIphoneX;
    deviceIsIphoneX = notched;
    if (notched) {
      active = old = configured_;
      Apply();
    } else {
      active = old = false;
      if (!first && was) Apply();  // the notch went away: fill the parent again
    }
    return;
  }
  // Someone switched active from outside; old holds the last value applied.
  if (active != old) {
    old = active;
    Apply();
    return;
  }
  if (!deviceIsIphoneX) return;
  const platform::Canvas* canvas = canvasAbove(object());
  const platform::Vec2 screen = canvas ? canvas->screenSize() : platform::Vec2{0, 0};
  // area cannot be null here: deviceIsIphoneX equals notched at this point, and notched requires
  // it.
  const platform::Insets insets = area->pixels;
  if (screen.x != appliedScreen_.x || screen.y != appliedScreen_.y || insets.left != appliedInsets_.left ||
      insets.top != appliedInsets_.top || insets.right != appliedInsets_.right ||
      insets.bottom != appliedInsets_.bottom)
    Apply();
}

void iPhoneX_Wrapper::Apply() {
  if (!myRect) return;
  const platform::Canvas* canvas = canvasAbove(object());
  const auto* area = runtime().service<platform::SafeArea>();
  appliedInsets_ = area ? area->pixels : platform::Insets{};
  appliedScreen_ = canvas ? canvas->screenSize() : platform::Vec2{0, 0};
  // The cast assigns only the layout part of the rectangle component and leaves the rest of it as
  // it is.
  static_cast<platform::RectLayout&>(*myRect) = Anchors(active, appliedInsets_, appliedScreen_);
}
