#pragma once
// The match-score screen ("UI_Tournament", object "Tournament_UI", over the
// game scene) after each game of an offline match against the computer and
// of an online expert-mode match: the running score, the points to win,
// whether the cube is used in the next game, and at the end the match result
// with the match statistics.
#include <memory>

#include "shell/hub/back_handler.h"
#include "shell/results/result_services.h"

class World;

class Tournament : public BackHandler {
 public:
  explicit Tournament(std::shared_ptr<ResultServices> services) : services_(std::move(services)) {}

  // The next game of the match.
  void Neu();
  // Back to the main menu (in expert mode the simulation stops first).
  void Back();

  void OnBack() override { Back(); }
  void start() override;
  // Expert mode: the next-game button is usable only while the table waits for nothing.
  void update() override;
  void onDestroy() override;

  World* W = nullptr;

 private:
  void ShowOfflineMatch();
  void ShowExpertMatch();
  // The panels and texts of a match that goes on or is over.
  void ShowStanding(bool over, bool won, int pointsToWin, bool writeCounters);
  std::shared_ptr<ResultServices> services_;
  bool expert_ = false;
  bool closing_ = false;
  int invitedToken_ = 0;
};
