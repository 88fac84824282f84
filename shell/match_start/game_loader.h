#pragma once
// The single starter of every match, offline or online: one start at a time.
// It loads the game scene, has the hub start the simulation, fills the two
// seat records from the seats the simulation creates, waits for the set-up,
// lets the table place the checkers, announces the local colour and sends
// the first working-done report.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lockstep/event_bus.h"
#include "platform/runtime/runtime.h"
#include "simulation/events.h"

class GameLoader : public platform::Behaviour {
 public:
  // The single loader; nullptr when none exists (callers then start nothing).
  static GameLoader* Instance();
  // Starts a match (InGame: 0 new, 1 rematch in the same game scene, 2 next game of a match).
  void Load(bool Multiplayer, bool Continue, int InGame, bool reset);
  // True while a start routine runs.
  bool IsRunning() const;
  // Ends a running start routine (the table's way back to the main menu) and gives the app back.
  void Stop();
  // The simulation has filled its seats.
  void OnSetupComplete(const sim::EventSetupComplete& e);
  // A seat was created: fills its seat record.
  void OnCreatePlayer(const sim::EventOnCreatePlayer& e);
  // Announces the local player's colour; its close releases the first turn.
  void ShowPlayerColorRequester();
  // The name a human seat shows: its display name, or, while none exists, the localised
  // "You", or in a hot-seat game "Player 1" and the second player's default name.
  static std::string SeatName(const std::string& displayName, int seat);
  static std::string GetInfoText(std::string_view playername, std::string_view key);
  // The colour popup has closed.
  void okShowColor(int erg);

  // One match start at a time: false from Load until the start is over.
  static inline bool ready = true;

  int inGame = 0;
  bool reset = false;
  bool Running = false;

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  platform::Routine StartRoutine();
  // An online start that lost its room: the alert, and the way back to the main menu.
  void EndLostOnlineStart();
  std::shared_ptr<platform::SceneLoad> asyncOperation;
  platform::RoutineHandle startRoutine_;
  std::vector<platform::lockstep::Subscription> subscriptions_;
};
