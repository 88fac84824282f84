#pragma once
// The result screen after a single game ("UI_Game_Result", over the game
// scene): who won, the points gained online, the won and lost games with the
// win rate, and the ways on: a new game, the leaderboard, the match history
// and back to the main menu.
#include <memory>
#include <string>

#include "platform/runtime/ref.h"
#include "shell/hub/back_handler.h"
#include "shell/results/result_services.h"

class World;

class GameResult : public BackHandler {
 public:
  explicit GameResult(std::shared_ptr<ResultServices> services) : services_(std::move(services)) {}

  // The open result screen, or none.
  static inline GameResult* instance = nullptr;

  // The buttons: a new game (offline a rematch in the same game scene, online
  // the lobby through the main menu), the leaderboard, the match history, back.
  void Neu();
  void HighScore();
  void Historie();
  void Back();
  // The rematch against the same opponent.
  void RestartLocal();

  void OnBack() override { Back(); }
  void awake() override;
  void start() override;
  void onDestroy() override;

  World* W = nullptr;
  int won = 0, lost = 0;

 private:
  // Leaves for the leaderboard or the history screen, when there is network.
  void OpenOnlineScreen(const char* scene);
  std::shared_ptr<ResultServices> services_;
  int invitedToken_ = 0;
  bool closing_ = false;
};
