#pragma once
// Keeps a screen's root panel inside the safe area of a notched device: the
// panel's anchors run from each side's inset to the opposite one, each side
// inset by at least 4 % and at least what the device reports covered there
// (the runtime's SafeArea service); off, or on a device that reports no
// insets (the desktop), the panel fills its parent.
#include "platform/runtime/runtime.h"
#include "platform/view/canvas.h"
#include "platform/view/safe_area.h"

class iPhoneX_Wrapper : public platform::Behaviour {
 public:
  static constexpr float kMinimumInset = 0.04f;

  platform::UiRect* myRect = nullptr;
  bool active = true;
  bool old = true;
  bool deviceIsIphoneX = false;

  // The anchors for the insets (pixels) of a screen of the given size, active or not.
  static platform::RectLayout Anchors(bool active, platform::Insets reported, platform::Vec2 screen);

  void awake() override;
  void update() override;

 private:
  void Apply();
};
