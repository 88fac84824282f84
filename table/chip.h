#pragma once
// One checker (or a target marker) on the table: its colour, its place and its
// flight, a chain of tween legs that lands when the chain completes. A flying
// checker is drawn above those at rest and goes back to its stack layer when
// it lands.
#include <functional>

#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"
#include "shell/hub/sounds.h"

class Chip : public platform::Behaviour {
 public:
  static constexpr int kMarker = 2;
  static constexpr float kLift = 0.02f;  // the rise before and after a flight
  static constexpr float kArc = 0.3f;    // the height of the flight's midpoint above the straight line

  platform::TweenHandle chainMove;  // the running flight, or none
  int color = 0;                    // 0 white, 1 black, 2 marker
  bool atHome = false;              // the last flight ended in a tray
  int sound = 1;                    // 0 silent; 1 with the bear-off sounds
  bool blinking = false;            // the ring is shown
  bool selectedMarker = false;      // the ring shows the selection
  bool illegalSign = false;         // a marker on a target the rules refuse
  int stackLayer = 0;               // its layer on the stack it belongs to (0..4)

  // The durations of a flight's lift (legs 1 and 3) and arc (leg 2) under the animation setting.
  struct Durations {
    float lift, flight, settle;
  };
  static Durations MoveDurations(float speedDiff, int animation);
  static Durations MoveFromHomeDurations(float speedDiff, int animation);

  // Flies to `to`: lift turning towards it, the arc over the board with a flip, settle;
  // homeMove ends standing on its edge in a tray. speedDiff 0 uses the standard speeds.
  void Move(platform::Vec3 to, bool homeMove, float speedDiff, platform::Ease ease, int soundType);
  // The flight out of a tray (the start layout): from standing on its edge to lying flat.
  void MoveFromHome(platform::Vec3 to, float speedDiff, platform::Ease ease, int soundType);
  // Hops once in place (the colour announcement).
  void Jump(float speeddiff);
  // Shows the ring (the selection ring when selected) while the checker may move; hides the shadow.
  void Blink(bool selected);
  // Hides the ring and shows the shadow again.
  void Stop();
  // Ends the running chain where it stands.
  void Destroy();
  // No chain is running or paused.
  bool landed() const { return !chainMove || !chainMove->isActive(); }

  void onDestroy() override {
    if (chainMove) chainMove->destroy();
  }

 private:
  platform::TweenHandle run(std::vector<platform::TweenLeg> legs);
  std::function<platform::Vec3()> getter();
  std::function<void(platform::Vec3)> setter();
  std::function<platform::Quat()> rotationGetter();
  std::function<void(platform::Quat)> rotationSetter();
  // A leg callback that runs only while the checker still exists.
  std::function<void()> guarded(std::function<void(Chip&)> step);
  std::function<platform::Vec3()> angleGetter();
  std::function<void(platform::Vec3)> angleSetter();
  // Shows or hides the shadow (never in a tray).
  void showShadow(bool shown);
  // Into the flying layer, or back onto its stack.
  void setFlying(bool flying);
  void play(Sounds sound) const;
  void playHomeSounds() const;
};
