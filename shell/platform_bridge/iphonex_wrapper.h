#pragma once
// Keeps a screen's root panel inside the safe area of a notched device: the
// panel's anchors run from each side's inset to the opposite one, each side
// inset by at least 4 % and at least what the device reports covered there
// (the runtime's SafeArea service); off, or on a device that reports no
// insets (the desktop), the panel fills its parent. It follows the service
// from frame to frame: a view attached later, a resized window.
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

  // Gives a screen's root object (its canvas) a filling rectangle kept in the safe area; call
  // once when the screen is built.
  static iPhoneX_Wrapper& AttachTo(platform::SceneObject& root);

  void awake() override;
  void update() override;

 private:
  void Follow(bool first);
  void Apply();
  bool configured_ = true;  // active as the screen set it up
  platform::Insets appliedInsets_;
  platform::Vec2 appliedScreen_{0, 0};
};
