#pragma once
// One checker (or a target marker) on the table: its colour, its place and its
// flight, a chain of tween legs that lands when the chain completes.
#include <functional>

#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"

class Chip : public platform::Behaviour {
 public:
  static constexpr int kMarker = 2;

  platform::TweenHandle chainMove;  // the running flight, or none
  int color = 0;                     // 0 white, 1 black, 2 marker
  bool atHome = false;               // the last flight ended in a tray
  int sound = 1;                     // 0 silent; 1 with the bear-off sounds
  bool blinking = false;             // the ring is shown
  bool selectedMarker = false;       // the ring shows the selection
  bool illegalSign = false;          // a marker on a target the rules refuse

  // Flies to `to`: lift, the arc over the board, settle; homeMove ends standing in a tray.
  // speedDiff 0 uses the standard speeds; every leg is shortened by the animation setting.
  void Move(platform::Vec3 to, bool homeMove, float speedDiff, platform::Ease ease, int soundType);
  // The flight out of a tray (the start layout).
  void MoveFromHome(platform::Vec3 to, float speedDiff, platform::Ease ease, int soundType);
  // Hops once in place (the colour announcement).
  void Jump(float speeddiff);
  // Shows the ring (the selection ring when selected) while the checker may move.
  void Blink(bool selected);
  // Hides the ring.
  void Stop();
  // Ends the running chain where it stands.
  void Destroy();
  // No chain is running or paused.
  bool landed() const { return !chainMove || !chainMove->isActive(); }

 private:
  platform::TweenHandle run(std::vector<platform::TweenLeg> legs);
  std::function<platform::Vec3()> getter();
  std::function<void(platform::Vec3)> setter();
};
