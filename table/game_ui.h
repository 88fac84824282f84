#pragma once
// The in-game controls of the game scene "UI_Game": the roll/commit button,
// per-seat undo and automatic-roll switches, the doubling cube and its
// dialogs, the player panels, the turn clocks, the end-of-turn countdown, the
// pip hand-over and leaving the match. They attach to the table when the scene
// starts; every frame the table hands them the latest verified frame, and they
// turn presses into calls on the table.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/relay/relay_callbacks.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/hub/back_handler.h"
#include "shell/match/table_status.h"
#include "simulation/game.h"
#include "table/auto_roll_toggle.h"
#include "table/turn_clock.h"
#include "table/turn_timer.h"

class GameUI : public GameLeaveHandler {
 public:
  // --- Scene references (set by the scene builder).
  platform::Ref<platform::SceneObject> backToMainMenuWait, panelUI;
  platform::Ref<platform::Button> rollButton, mainmenuButton, cube, oppButton;
  platform::Ref<platform::ImageView> rollButtonImage, cubeFace;
  platform::Ref<platform::TextView> cubeText;
  platform::Ref<platform::SceneObject> spieler1, spieler2, slotLinks, buttonSwitch, buttonSwitchCube;
  std::array<platform::Ref<platform::Button>, 2> undoButton, autoRollButton;
  std::array<platform::Ref<AutoRollToggle>, 2> autoRollButtonImage;
  std::array<platform::Ref<platform::ImageView>, 2> playerImage;
  std::array<platform::Ref<platform::TextView>, 2> playername;
  platform::Ref<platform::TextView> pointsplayer1, pointsplayer2;
  platform::Ref<TurnTimer> turnTimer;
  std::array<platform::Ref<Timer>, 2> timer;
  platform::Ref<platform::SceneObject> cubeMarker, cubeRotator;
  std::array<platform::Ref<platform::SceneObject>, 2> zzz;
  // The 2D dice beside the board ("WuerfelDisplay1", "WuerfelDisplay2"): the table's dice, dimmed once played.
  std::array<platform::Ref<platform::ImageView>, 2> diceImage;
  std::array<int, 2> diceFace{};  // the faces shown, 0 for none

  // --- State.
  ButtonStatus statusRollButton = ButtonStatus::Hidden;
  ButtonStatus statusCube = ButtonStatus::Deactivated;
  std::array<ButtonStatus, 2> undoStatus{ButtonStatus::Hidden, ButtonStatus::Hidden};
  std::array<ButtonStatus, 2> autoRollStatus{ButtonStatus::Hidden, ButtonStatus::Hidden};
  std::array<ButtonStatus, 2> newStatusUndoButton{}, newAutoRollStatus{};
  float spieler1w = 500, spieler2w = 500;
  platform::Vec2 spieler1pos{}, spieler2pos{};
  int pipWhite = 0, pipBlack = 0;
  bool hotSeatEnabled = false;
  bool shown = true;
  bool buttonSwitchMirrored = false, buttonSwitchCubeMirrored = false;
  bool slotLinksTurned = false;  // the opponent's panel faces the far seat (hot-seat)
  int cubeMultiplierShown = 1;
  static inline bool backToMainmenuRequested = false;

  // ---- Button states (game_ui.cpp). Every frame from the table with the latest verified frame.
  ButtonStatus UpdateButtonStatus(const sim::Frame& f);
  ButtonStatus GetRollButtonStatus(const sim::Frame& f) const;
  ButtonStatus GetCubeStatus(const sim::Frame& f) const;
  // Fills both seats' states (index 1 - seat number) and turns the button groups to the mover.
  void GetOtherButtonStatus(const sim::Frame& f, std::array<ButtonStatus, 2>& newUndoStatus,
                            std::array<ButtonStatus, 2>& newAutoRollStatus);
  // Sets and shows a state (the table, on a turn without legal moves).
  void SetRollButtonStatus(ButtonStatus status);
  void SetUndoStatus(int nr, ButtonStatus status);
  void setAutoRollStatus(int nr, ButtonStatus status);
  void SetCubeStatus(ButtonStatus status);
  // Makes the main-menu button usable exactly for Available.
  void SetUIStatus(ButtonStatus status);
  // Bound to the buttons.
  void onRollButtonPressed();
  void doUndo();
  // The countdown ran out: presses the button only while it still ends the turn it was started in.
  void CountdownExpired();
  // A number that changes with every turn (type or player) of the shown frames.
  int TurnSerial() const { return turnSerial_; }

  // ---- The doubling cube (game_ui_cube.cpp).
  void cubePressed();
  void cubeCheck(int answer);
  void verdoppelnOK(int) {}
  void verdoppelnNO(int answer);
  // A cube decision event has been shown.
  void SetCubeDecision(const sim::Frame& f, bool showRequester);
  void SetCubeRotation(int multiplier);
  // Closes the "double taken" notice (as its OK does) once a short notice's time has passed.
  platform::Routine CloseNoticeAfterItsTime();
  // Shows the cube of a match with the cube at its stored value, or hides it.
  void resetTournamentElements();

  // ---- Player panels and pips (game_ui_panels.cpp).
  void setPlayerInfos();
  void ShowSpieler(bool inGame);
  void ShowExpertValues();
  void hideSpieler();
  void OpponentPressed();
  // Hands changed pip counts to the table's counters.
  void UpdatePips();
  // Moves the panels on while they slide in.
  void StepPanelSlide();

  // ---- Leaving (game_ui_leave.cpp).
  void backToMainmenuNonStatic();
  static void backToMainmenuCheckStatic(int answer);
  void backToMainmenuCheck(int answer) { backToMainmenuCheckStatic(answer); }
  bool BackToMainmenuOK() const;
  void PerformBackToMainmenu();
  void DeleteOldScreen();
  void onInvited();
  void DelInvited();
  void BackToMainmenuRequested() override;
  void LeaveCheck(int answer) override;

  // ---- The relay connection (game_ui_relay.cpp).
  void OnDisconnected(const std::string& cause);
  void OnJoinedRoom();
  void OnJoinRoomFailed(short code, const std::string& message);
  void ShowConnectionLost();
  void DisconnectOK(int answer);
  // Registers for, and drops, the relay client's connection callbacks.
  void RegisterRelayCallbacks();
  void UnregisterRelayCallbacks();
  // The reconnect path: once the client is disconnected, connects again and rejoins the room
  // (checked every 0.2 s from the per-frame step).
  void Reconnect();
  int connectionLostAlerts = 0;  // diagnostics
  // The verified frame kept for the reconnect path, and its number (-1: none).
  std::vector<uint8_t> _frameSnapshot;
  int _frameSnapshotNumber = -1;

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void applyRollButton(ButtonStatus status);
  void applyUndo(int nr);
  void applyAutoRoll(int nr);
  void applyCube();
  void mirror(platform::SceneObject* group, bool on, bool& current);
  // Moves the reconnect routine on.
  void StepReconnect();
  std::unique_ptr<platform::relay::RelayCallbacks> relayListener_;
  bool reconnecting_ = false;
  double nextReconnectCheck_ = 0;
  int invitedToken_ = -1;
  double slideStart_ = -1;
  bool menuEnabled_ = false;
  int turnSerial_ = 0;
  int lastTurnPlayer_ = -2;
  int lastTurnType_ = -1;
  int countdownTurn_ = -1;  // the turn the running countdown was started in
};
