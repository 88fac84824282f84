#pragma once
// The fair-dice screen (scene "UI_FairDice"): how often each face came up
// among all dice rolled in this app's games, and the number of throws,
// computed once when the screen opens.
#include "platform/runtime/ref.h"
#include "shell/hub/back_handler.h"

class FairDice : public BackHandler {
 public:
  // The screen's button (also an accepted invitation): unloads it and shows the main menu.
  void Ok();
  void OnBack() override { Ok(); }

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  int invitedToken_ = 0;
};
