#pragma once
// What the result, match-score and statistics screens need beyond the hub:
// the backend client, the game table and the match start. The app provides
// the real one (app/app_result_services.h); tests provide their own.
#include <functional>
#include <memory>
#include <string>

#include "shell/results/player_statistics.h"

class ResultServices {
 public:
  using StatisticsAnswer = std::function<void(const PlayerStatistics&)>;
  using StatisticsFailure = std::function<void(const std::string& report)>;  // empty report: no error

  virtual ~ResultServices() = default;

  // The backend client.
  virtual bool LoggedIn() const = 0;
  virtual bool HasInternet() const = 0;
  // One statistics read of the player; exactly one of the two answers comes later.
  virtual void GetStatistics(StatisticsAnswer ok, StatisticsFailure error) = 0;
  // The room of an accepted invitation still to be joined (empty: none), and forgetting it.
  virtual std::string PendingInvitationRoom() const = 0;
  virtual void ForgetInvitation() = 0;

  // The game table.
  virtual void ShowTableControls() = 0;
  // The controls' doubling cube back to its state for the next game of a match.
  virtual void ResetTableCube() = 0;
  // The table waits for the simulation's answer (no next game may start yet).
  virtual bool TablePending() const = 0;
  // Stops the running simulation and leaves the relay room (expert mode).
  virtual void ShutDownSimulation() = 0;
  // Asks the in-game controls to go back to the main menu once that is allowed.
  virtual void RequestReturnToMainMenu() = 0;

  // The match start (InGame 1 rematch, 2 next game of a match).
  virtual void StartMatch(bool multiplayer, bool continueGame, int inGame, bool reset) = 0;
};
