#pragma once
// The two seats as the result and match-score screens show them: the
// opponent on side 1, the local player on side 2.
namespace platform {
class SceneObject;
}
namespace Vestra {
struct Player;
}

struct ResultSeats {
  const Vestra::Player* local = nullptr;
  const Vestra::Player* opponent = nullptr;

  // The seats of the match just played (seat 0 stands for the local player when none is marked).
  static ResultSeats Current();
  // Names and pictures into "Panel/txtName1", "Panel/playerImage1" and the same with 2.
  void Show(platform::SceneObject& root) const;
};
