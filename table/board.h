#pragma once
// The game table: the client half of the match's turn protocol. Every frame it
// reads the latest verified frame and drives the shown turn from it; it turns
// the player's actions into the five player commands, shows each event of the
// simulation (dice replay, checker flights, popups) and reports back with one
// working-done status command per local seat. It owns the point views, the
// trays, the dice and the table's engine.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "platform/lockstep/event_bus.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/view/ui_tweens.h"
#include "shell/match/table_status.h"
#include "simulation/commands.h"
#include "simulation/events.h"
#include "simulation/game.h"
#include "table/board_gates.h"
#include "table/dice.h"
#include "table/dice_display.h"
#include "table/move_path.h"
#include "table/pip_counter.h"
#include "table/point.h"

#include "table/game_ui.h"

class Board : public platform::Behaviour {
 public:
  // The table of "Main"; nullptr when none exists.
  static Board* getInstance();

  // --- Reusable commands.
  sim::PlayCommand PC;
  sim::MoveCommand MC;
  sim::CommitCommand CC;
  sim::StatusCommand SC;

  // --- Protocol state.
  bool pending = false;     // a command of this device waits for its handshake
  bool working = false;     // this device shows a simulation event
  bool noMoves = false;     // the local mover has no legal step this turn
  bool undoActive = false;  // a take-back is being shown
  ::SetupStatus SetupStatus = ::SetupStatus::SetupStart;
  bool BlackWhite = true;              // the opening roll is in progress
  bool savedRollPending = false;       // a continued game's first roll throws the saved dice again
  const sim::Frame* vframe = nullptr;  // the verified frame read this frame
  platform::Ref<GameUI> GUI;
  Engine E;
  std::array<bool, 2> directionShown{};
  bool gameoverIsshown = false;
  bool startAufstellung = false;
  bool compareError = false;
  int maxSample = 10;

  // --- Views.
  std::array<platform::Ref<Point>, 26> point;
  std::array<platform::Ref<Point>, 2> home;  // white's tray first
  std::array<platform::Ref<Dice>, 2> dice;
  std::vector<dice_display::Face> diceFaces;  // the 2D dice of the shown roll
  platform::Ref<PipCounter> pipCounterWhite, pipCounterBlack;
  platform::Ref<platform::SceneObject> board;

  // --- Move input.
  platform::Ref<Point> currentStart, currentEnd, currentMove;
  std::vector<platform::Ref<Chip>> validChips;
  std::vector<platform::Ref<Point>> validPoints;
  std::vector<::Move> moves;
  bool singlePointActive = false;
  Position* undoPosition = nullptr;

  // --- Diagnostics (tests switch them on): counts of shown steps and self-check failures.
  int compareFailures = 0;
  int shownSteps = 0;
  int resultAlerts = 0;  // result alerts opened in this run

  // ---- Turn protocol (board.cpp, board_commands.cpp).
  // Sends a roll (nothing while pending).
  void RollDices(bool firstRoll);
  // Sends the end of the turn.
  void Commit();
  // Offers the cube for a colour.
  void CubeRequest(int color);
  // Sends the local player's answer to an offer (1 take).
  void MyCubeAnswer(int erg);
  // The gate of an action by key.
  bool CheckAllowed(std::string_view key) const;
  // The table shows an event: busy until it reports.
  void StartWorking(std::string_view reason);
  // Reports the shown step for every local seat.
  void SendWorkingDone(std::string_view reason);
  // Prepares the table for a new or continued game (the match start, once set-up is complete).
  void DoSetupBoard(bool InGame, bool Continue, bool reset);
  // Leaves the match for the main menu.
  void onBackToMainmenu();
  // Ends the running simulation (the match-score screen).
  void ShutDownSimulation();
  void ShutDownSimulation(bool ShowRequester, sim::EndReason reason, bool expertMode);
  void onRollButtonPressed() { RollDices(false); }
  void onCommitButtonPressed() { Commit(); }
  void SetUIActive(bool active);
  void HideGui() { SetUIActive(false); }
  void ShowGui() { SetUIActive(true); }
  // The controls' doubling cube back to its state for the next game of a match (the match-score screen).
  void resetUIElements();
  // Unloads the friends screens.
  void DeleteOtherScreens();
  // The hub's statistics answers.
  void StatsOk(const std::vector<std::pair<std::string, int>>& result);
  void StatsError(std::string_view error);
  // A localised text; with a name: "Player_Txt", the name, the key's text.
  static std::string getInfoText(std::string_view playername, std::string_view key);
  void setCurrentColor(int color);
  void StartTurnTimer();
  void StopTurnTimer();

  // ---- Checkers (board_chips.cpp).
  // Animates one step of a colour (a tray for that colour's home number).
  void MoveChip(int from, int to, int color);
  // Every point and tray has landed; then finished chains are let go.
  bool ChipsAreLanded();
  // A start layout: animate flies all checkers to the trays, else placed at once.
  void createStartaufstellung(bool animate, bool forMainmenu);
  // The checkers fly from the trays to a position.
  void moveTheChips(const std::array<int, 26>& pos);
  // Places a position at once.
  void beamTheChips(const std::array<int, 26>& pos);
  void removeAllChips();
  void initPoints();
  // The local player's checkers hop once.
  void DoJumpingChips();
  // The point or tray of a number as a colour's step names it.
  Point* PointOf(int nr, int color) const;

  // ---- 2D dice (board.cpp).
  // Builds the 2D dice of the shown roll, faded at once where the engine's dice are used (after an undo).
  void BuildDiceDisplay(const std::array<bool, 4>& used);
  // Fades one used 2D die after a shown step of that distance.
  void UpdateDiceDisplay(int distance);

  // ---- Move input (board_input.cpp).
  void onPointClicked(Point& p);
  void ShowValidChips(bool show, bool checkSinglePoint);
  Point* GetValidChips();
  void GetValidPoints(Position& P, int fromPoint, int currentColor, bool setValidEnds);
  void showValidPoints();
  void hidePoints();
  void ClearValidChips();
  void ClearValidPoints();
  bool isAPointSeleted() const;
  bool CreateMove();
  // The legal single-die path of the selected move; none when no legal path reaches the target.
  std::optional<std::vector<table::PathStep>> CheckCreateMove();
  void CreateMoveCommand(const std::vector<::Move>& steps, bool Undo);
  void onUndoButtonPressed();
  void CreateUndoMoves(const Position& snapshot);

  // ---- Cameras (board_cameras.cpp).
  // The board camera of the colour shown; the camera of the main menu.
  void setBoardCamera();
  void setMenuCamera();
  // The last switch to the menu camera still animates (up to two seconds).
  bool CameraIsPlaying() const;
  // Asks the hub for fast rendering while something moves or waits on the eye, else slow.
  void SetRenderSpeed(const sim::Frame& frame);
  // Turns the board camera to a colour's side in one second.
  void RotateBoard(int color);
  int currentBoardColor = 0;     // the colour the board is turned to
  float cameraStartTime = -100;  // the time of the last switch to the menu camera

  // ---- Diagnostics.
  // Compares the table engine, the frame and the point views point by point.
  bool ComparePositionsSimulation(const sim::Frame& frame);
  // One random tap (or undo) of the self-play diagnostic.
  void SelfPlay();

  // Opens the result alert of the game once.
  void ShowGameover(int winnerColor, sim::EndReason endReason);

  // The game-state snapshot the gates read.
  GateState Gates() const;
  bool AllDiceUsed() const;
  bool AnyDieUsed() const;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  friend class GameUI;
  // The used marks of the two dice values follow the 2D faces.
  void SyncDiceText();
  // Per-frame step pieces.
  void StepWorking(const sim::_globals_& g, bool moverLocal);
  void CheckNoMoves(bool moverLocal);
  void ShowWhoStarts();
  void ShowDirection();
  void CheckPendingTimeout();
  // A move the simulation refused: the table returns to the verified frame's position.
  void RestoreDroppedMove();
  void ReopenCubeOffer();
  // Event handlers.
  void OnTurnEnded(const sim::EventTurnEnded& e);
  void OnPlayCommandReceived(const sim::EventPlayCommandReceived& e);
  void OnMoveCommandReceived(const sim::EventMoveCommandReceived& e);
  void OnCommitCommandReceived(const sim::EventCommitCommandReceived& e);
  void OnCubeCommandReceived(const sim::EventCubeCommandReceived& e);
  void OnPlayerLeftGame(const sim::EventOnPlayerLeftGame& e);
  void OnWorkingDone(const sim::EventOnWorkingDone& e);
  void EndOfGame(const sim::EventTurnEnded& e);
  void WriteOfflineStatistics(int winner);
  void endOKPressed();
  void OpenCubeOffer();
  void SubscribeEvents();
  // Sends a command as a player and marks the table pending.
  template <class C>
  bool Send(platform::lockstep::PlayerRef player, const C& command, bool awaitsEvent) {
    auto raw = sim::EncodeCommand(command);
    return raw && SendRaw(player, std::move(*raw), static_cast<int>(C::Type), awaitsEvent);
  }
  bool SendRaw(platform::lockstep::PlayerRef player, platform::lockstep::RawCommand raw, int type, bool awaitsEvent);
  platform::lockstep::PlayerRef MoverRef() const;
  platform::Routine ShutDown(bool ShowRequester, sim::EndReason reason, bool expertMode);
  platform::Routine ShowEndAd();
  platform::Routine WaitForMainmenu();
  void MoveChip(Point& from, Point& to, int color, float speedDiff, platform::Ease ease, int soundType, bool forSetup);

  std::unique_ptr<platform::TweenService> tweens_;
  std::vector<platform::lockstep::Subscription> subscriptions_;
  bool subscribed_ = false;
  // The command in flight: the tick it was sent on, and whether its event has come.
  int pendingSentTick_ = -1;
  bool awaitingEvent_ = false;
  std::vector<platform::lockstep::EntityRef> awaitingStatus_;
  platform::RoutineHandle shutDownRoutine_, waitRoutine_, endAdRoutine_;
  // The opponent's cube offer waits for this device's answer.
  bool cubeOfferOpen_ = false;
  int cubeOfferClosedFrames_ = 0;
};
