#pragma once
// What the match start needs from the game table, which sits above it: app/
// registers the table's side at start-up; before that, and while the app has
// no table, Present() is false and every other call does nothing.
#include <string_view>

#include "shell/hub/registered_link.h"
#include "shell/match/table_status.h"

class MatchTable : public RegisteredLink<MatchTable> {
 public:
  virtual ~MatchTable() = default;
  // The registered table side, or one without a table; call it for every table operation of a start.
  static MatchTable& Get();

  // A table exists to start a match on.
  virtual bool Present() const = 0;
  // The set-up state of the start (SetupComplete once the simulation has filled its seats).
  virtual SetupStatus setupStatus() const = 0;
  virtual void setSetupStatus(SetupStatus status) = 0;
  // The table's way back to the main menu (a start that lost its relay room).
  virtual void onBackToMainmenu() = 0;
  // The working sign on, and the working-done report of this device, with the reason logged.
  virtual void StartWorking(std::string_view reason) = 0;
  virtual void SendWorkingDone(std::string_view reason) = 0;
  // The in-game controls shown or hidden.
  virtual void SetUIActive(bool active) = 0;
  // A next game in the same game scene: the game-over view is no longer shown.
  virtual void ClearGameOverShown() = 0;
  // A next game in the same game scene: the checkers need no fresh start position.
  virtual void ClearStartAufstellung() = 0;
  // The in-game controls exist (the game scene has started).
  virtual bool HasControls() const = 0;
  // The camera over the table, and the checkers set up for the game.
  virtual void setBoardCamera() = 0;
  virtual void DoSetupBoard(bool InGame, bool Continue, bool reset) = 0;
  // Every checker has landed.
  virtual bool ChipsAreLanded() const = 0;
  // The local player's checkers jump (the colour announcement).
  virtual void DoJumpingChips() = 0;
};
