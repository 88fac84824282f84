#pragma once
// The in-game controls of the game scene "UI_Game" as far as the table needs
// them now: they attach to the table when the scene starts and detach when it
// goes, and keep the roll/commit button's and the cube's states current.
#include <array>

#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/hub/back_handler.h"
#include "simulation/game.h"
#include "table/table_status.h"

class GameUI : public GameLeaveHandler {
 public:
  ButtonStatus statusRollButton = ButtonStatus::Hidden;
  ButtonStatus statusCube = ButtonStatus::Deactivated;
  bool backToMainmenuRequested = false;
  bool shown = true;
  // The 2D dice beside the board: the values of the table's dice, "used" once played.
  std::array<platform::Ref<platform::TextView>, 2> diceText;

  // Recomputes the roll button and the cube from the frame; returns the roll button's state.
  ButtonStatus UpdateButtonStatus(const sim::Frame& f);
  // Sets the roll button's state (the table, on a turn without legal moves).
  void SetRollButtonStatus(ButtonStatus status) { statusRollButton = status; }
  void SetCubeStatus(ButtonStatus status) { statusCube = status; }
  // Leaves the match: the table stops it and the game scene is unloaded.
  void PerformBackToMainmenu();
  // The back key asks to leave; the confirmation answer of a hot-seat or online game.
  void BackToMainmenuRequested() override;
  void LeaveCheck(int answer) override;

  void start() override;
  void update() override;
  void onDestroy() override;
};
