#pragma once
// Sits on the main camera of "Main" and answers the intro animation's events:
// on the first launch the menu is shown when the intro starts; on later
// launches the start advertisement is tried first, and the menu is shown
// 0.3 s after one was shown, or once the intro has ended and eight attempts
// have found none.
#include "platform/runtime/component.h"

class CameraManager : public platform::Behaviour {
 public:
  static constexpr int kAdAttempts = 8;

  // The intro animation has ended (the hub's allLoaded).
  bool anim_ended = false;

  // Events of the intro animation.
  void OnIntroStart();
  void OnIntroEnd();
  void OnGameExit();
  // Tries the start advertisement over several frames, then shows the menu.
  platform::Routine StartAd();

  void awake() override;
};
