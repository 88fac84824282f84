#pragma once
// The alert ("UI_PopupAlert", object "PopupAlert_UI") and its game-over
// variant ("UI_PopupGameover", object "PopupGameover_UI"): a headline, a text,
// a small text line and up to three buttons. The game-over variant of an
// online game also shows how the game ended and books both sides' points.
#include <memory>
#include <string>

#include "shell/hub/back_handler.h"
#include "shell/popups/popup_data.h"
#include "shell/popups/popup_life.h"
#include "simulation/enums.h"

class Popups;

class PopupAlert : public BackHandler {
 public:
  using OnPressed = PopupAnswer;
  using OnIgnorePressed = PopupIgnoreAnswer;

  explicit PopupAlert(std::shared_ptr<Popups> popups) : popups_(std::move(popups)) {}

  // The open alert (the one opened last while more are open), or none.
  static PopupAlert* instance();
  // Clears both answers of the open alert: its buttons then close it without answering.
  static void DelDelegates();

  // The buttons.
  void ok();          // answer 1; shows the table's controls again
  void okGameover();  // answer 1; the controls stay hidden
  void cancel();      // answer 0; shows the controls unless the game is over
  void ignore();      // the ignore answer
  void OnBack() override { cancel(); }
  // Closes without answering (the hub's DeleteAlerts).
  void CloseWithoutAnswer();

  bool isOpen() const { return life_.isOpen(); }
  bool isGameOver() const { return isGameOver_; }
  sim::EndReason currentGrund = sim::EndReason::Normal;

  void start() override;
  void onDestroy() override;

 private:
  // The small text line of an online game's result, and the booking of its points.
  std::string endOfOnlineGame(std::string textsmall);
  // Closes; false when it was closed already. The answer comes after the
  // close and is taken out, so it is given once at most.
  bool close(bool showTableControls);
  void answer(int value);

  std::shared_ptr<Popups> popups_;
  PopupLife life_;
  PopupAlertData data_;
  bool isGameOver_ = false;
};
