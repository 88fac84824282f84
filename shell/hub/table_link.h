#pragma once
// What the hub and the shell's screens need from the game table, which sits
// above them: app/ registers the table's side at start-up; before that, and
// while the app has no table, every call does nothing (and answers "no").
#include <string>

#include "shell/hub/registered_link.h"
#include "shell/results/player_statistics.h"

class TableLink : public RegisteredLink<TableLink> {
 public:
  virtual ~TableLink() = default;
  // The registered table side, or one that does nothing; call it for every table operation.
  static TableLink& Get();

  // The checkers on their starting points (the main menu's table behind the menu).
  virtual void createStartaufstellung(bool animate, bool forMainmenu) = 0;
  // Loads the recorded dice throws once the texts are ready.
  virtual void LoadDiceData() = 0;
  // Shows or hides the in-game controls.
  virtual void ShowGui() = 0;
  virtual void HideGui() = 0;
  // The controls' doubling cube back to its state for the next game of a match.
  virtual void resetUIElements() = 0;
  // A command of this device waits for its handshake (no next game may start yet).
  virtual bool pending() const = 0;
  // Stops the running simulation and leaves the relay room (expert mode).
  virtual void ShutDownSimulation() = 0;
  // A statistics read's answer for the table's online counters.
  virtual void StatsOk(const PlayerStatistics& statistics) = 0;
  virtual void StatsError(const std::string& report) = 0;
};
