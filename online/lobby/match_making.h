#pragma once
// The online lobby ("UI_MatchMaking"): connects to the relay under the
// player's display name, keeps the player in an invisible two-seat room of
// their own named after it (which an invited friend joins by name), searches
// a random opponent on request, runs the search and start countdowns on the
// relay server's clock, names a computer player for an empty seat and lets
// every peer start the online match.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/relay/relay_callbacks.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"
#include "shell/hub/back_handler.h"

namespace platform {
class SceneObject;
class TextView;
}  // namespace platform

class World;

class MatchMaking : public BackHandler, public platform::relay::RelayCallbacks {
 public:
  static constexpr int STARTS_IN = 2;
  static constexpr int State_Searching = 0, State_Waiting = 1;
  // Bounds of the waits on the relay (seconds): an old connection closing, the connect, the leave.
  static constexpr double kClosingWait = 3, kConnectWait = 10, kLeaveWait = 3;

  // The open lobby; nullptr when none is open.
  static inline MatchMaking* instance = nullptr;

  // Seconds of the search countdown: 7 in a live build, 3 otherwise.
  int WAITING_FOR_PLAYERS = 7;
  int state = -1;      // -1 idle, 0 search countdown, 1 start countdown
  double waiting = 0;  // server time at which the running countdown ends; 0: none
  uint8_t playercount = 2;
  bool isStart = true;  // the start/cancel button offers to start
  bool isInvited = false;
  bool waitstart = true;
  bool clicked_own = true;
  bool belegt[2] = {false, false};
  std::vector<int> players;
  std::string searchtxt, waittxt;
  World* W = nullptr;

  // The start/cancel button; also run by events and properties.
  void StartAbbruchPressed();
  // The invite button (the argument is not used).
  void InvitePressed(int);
  // The back button and the hub's back key (the argument is not used).
  void onPressed(int);
  // An invitation was accepted: the lobby closes so that the menu opens one for it.
  void onInvited();
  // End of the leave routine: unloads the lobby and shows the main menu.
  void Back();

  // The screen's buttons (their clicks).
  void StartAbbruchClicked() { StartAbbruchPressed(); }
  void InviteClicked() { InvitePressed(0); }
  void BackClicked() { onPressed(0); }
  void OnBack() override { onPressed(0); }

  // The room name of the own room: the display name (or the numbered one after a clash).
  const std::string& OwnRoomName() const { return ownRoom_; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // --- relay callbacks
  void onConnected() override {}
  void onDisconnected(platform::relay::DisconnectCause cause) override;
  void onCreatedRoom() override {}
  void onJoinedRoom() override;
  void onCreateRoomFailed(int32_t code, const std::string& message) override;
  void onJoinRoomFailed(int32_t code, const std::string& message) override;
  void onJoinRandomFailed(int32_t code, const std::string& message) override;
  void onLeftRoom() override;
  void onPlayerEnteredRoom(const platform::relay::RoomPlayer& player) override;
  void onPlayerLeftRoom(const platform::relay::RoomPlayer& player, bool inactive) override;
  void onRoomPropertiesChanged(const platform::relay::Properties& changes) override;
  void onPlayerPropertiesChanged(const platform::relay::RoomPlayer& player,
                                 const platform::relay::Properties& changes) override;
  void onEvent(uint8_t code, const std::vector<uint8_t>& payload, int32_t sender) override;

 private:
  platform::Routine ConnectToRelay();
  platform::Routine DoStartAbbruch();
  platform::Routine DoStartAbbruchInvited();
  platform::Routine Disco();
  platform::Routine EndScreen(bool alert);
  // Waits frame by frame until done() or `seconds` of real time have passed (*ok false then).
  platform::Routine WaitBounded(std::function<bool()> done, double seconds, bool* ok);
  // A wait on the relay ran out or the login is missing: the alert and the way back.
  void FailBack(const char* reason);
  void Unregister();
  // A "newtimer" value, checked against this peer's clock.
  std::optional<double> AcceptedTimer(const platform::relay::PropertyValue& value) const;
  void SendRoomVars();
  void SendNewWaiting();
  void StartCountdown();
  void SetStartPlayerNames();
  void PrintPlayerNames();
  void CreateOwnRoom();
  // The countdowns' per-frame step.
  void Countdown();
  // The room's master is the player of the name the lobby meant to join.
  bool MasterIsInviter() const;
  bool FromMaster(int32_t sender) const;

  // The view (found below the screen's root when it starts).
  void ShowInfo(bool shown, const std::string& text = {});
  void SetButtonText(const char* key);
  void SetProgress(float amount);
  void ShowSeat(int seat, const std::string& name, int avatar, bool rightToLeft);
  void SetInviteEnabled(bool enabled);
  void ShowMainPanel(bool shown);

  std::string ownRoom_;      // the name the own room was asked for
  std::string invitedRoom_;  // the room joined by name on an invitation
  bool joiningByName_ = false;
  bool leaving_ = false;
  bool registered_ = false;
  int invitedToken_ = -1;
  platform::RoutineHandle action_;
};
