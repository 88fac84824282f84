/*
 * Drives the lobby through coroutines for whatever has to wait and relay callbacks for whatever
 * the server reports. The connect routine registers the callbacks and asks for a room, and the
 * join callback carries on from there. The master writes the end of the search into the room
 * properties, the other peers read it there, and a step per frame compares it with the relay's
 * clock. Button presses, the master's events and property changes share one start/cancel path,
 * steered by isStart and clicked_own. The ways out meet in Back, which unregisters before the
 * scene is unloaded.
 */
#include "online/lobby/match_making.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "config/debug.h"
#include "config/globals.h"
#include "online/backend_manager.h"
#include "online/lobby/room_checks.h"
#include "online/relay_manager.h"
#include "platform/base/format.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/localization/localization_manager.h"
#include "shell/main_menu/pending_rooms.h"
#include "shell/match_start/game_loader.h"
#include "shell/popups/popup_data.h"
#include "shell/settings/prefs.h"

namespace relay = platform::relay;

namespace {

std::string Localized(const char* key) {
  LocalizationManager* texts = LocalizationManager::Instance();
  // Without a localization manager the key itself is shown.
  return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

std::string DisplayName() {
  BackendManager* backend = BackendManager::Instance();
  return backend ? backend->displayname : std::string();
}

// The name the relay knows the player by (the ticket's display name), which
// names the own room and which invitations carry; the display name before a connect.
std::string RelayName() {
  relay::RelayClient* client = RelayManager::Client();
  return client && client->isConnected() && !client->nickname().empty() ? client->nickname() : DisplayName();
}

const relay::RoomView* CurrentRoom() {
  relay::RelayClient* client = RelayManager::Client();
  return client ? client->room() : nullptr;
}

// The player of the room with that actor number, or nullptr.
const relay::RoomPlayer* PlayerOf(const relay::RoomView& room, int32_t actor) {
  // The result points into room.players, so it must not be kept beyond a change of that list.
  for (const auto& player : room.players)
    if (player.actor == actor) return &player;
  return nullptr;
}

}  // namespace

void MatchMaking::awake() {
  instance = this;
  W = World::getInstance();
  WAITING_FOR_PLAYERS = Globals::IS_LIVE_VERSION ? 7 : 3;
  // Has to be read before ConnectToRelay runs, because that routine clears soll_joinen once it has
  // asked for the room.
  isInvited = !PendingRooms::soll_joinen.empty();
  if (W) W->SetBlur(false);
  searchtxt = Localized("Matchmaking_Searching");
  waittxt = Localized("Matchmaking_Waiting");
  playercount = lobby::kSeats;
  isStart = true;
  state = -1;
  waiting = 0;
  SetProgress(0);
  invitedToken_ = World::SubscribeInvited([this] { onInvited(); });
  if (W) W->SetTouchBlock(true);
  // Marks the first join of the own room as mere preparation: onJoinedRoom then only hides the
  // info text. An invited lobby has no such first round.
  waitstart = !isInvited;
  action_ = startRoutine(ConnectToRelay());  // last: without a login it leaves at once
}

void MatchMaking::start() {
  SetButtonText("Matchmaking_Start");
  SetStartPlayerNames();
}

void MatchMaking::onDestroy() {
  Unregister();
  World::UnsubscribeInvited(invitedToken_);
  if (W) W->SetTouchBlock(false);
  // A newer lobby may already have entered itself here; its entry must stay.
  if (instance == this) instance = nullptr;
}

void MatchMaking::update() { Countdown(); }

// --- the connection

void MatchMaking::Unregister() {
  // The flag makes repeated calls harmless, which is needed since both Back and onDestroy come
  // through here.
  if (registered_) RelayManager::RemoveCallbacks(this);
  registered_ = false;
}

// Gives nullopt for a value that is not a double or that the lobby check refuses; the callers then
// leave `waiting` unchanged.
std::optional<double> MatchMaking::AcceptedTimer(const relay::PropertyValue& value) const {
  const auto* end = std::get_if<double>(&value.value);
  if (!end) return std::nullopt;
  return lobby::AcceptedTimer(*end, RelayManager::TimeUntil(*end), WAITING_FOR_PLAYERS);
}

// Goes through three stages: let an old connection close, connect, then ask for a room. Each wait
// has a bound, and running out of it leads to FailBack.
platform::Routine MatchMaking::ConnectToRelay() {
  ShowInfo(true, Localized("CONNECTING"));
  BackendManager* backend = BackendManager::Instance();
  if (!backend || !backend->IsLoggedIn() || DisplayName().empty()) {
    FailBack("no login");
    co_return;
  }
  bool ok = true;
  co_await WaitBounded([] { return !RelayManager::Connected(); }, kClosingWait, &ok);
  if (!ok) {
    FailBack("the old connection did not close");
    co_return;
  }
  // Without a ticket or a relay the client reports onDisconnected(ConnectFailed): the end routine.
  RelayManager::AddCallbacks(this);
  registered_ = true;
  RelayManager::Connect(DisplayName());
  co_await WaitBounded(
      [this] {
        relay::RelayClient* client = RelayManager::Client();
        // leaving_ ends the wait too, because a disconnect or the back button has then started its
        // own way out. The check after the wait returns without FailBack, so that the lobby is not
        // closed twice.
        return leaving_ || (client && client->isConnectedAndReady());
      },
      kConnectWait, &ok);
  if (leaving_) co_return;
  if (!ok) {
    FailBack("the relay did not let the player in");
    co_return;
  }
  ownRoom_ = RelayName();
  if (PendingRooms::soll_joinen.empty()) {
    RelayManager::CreateRoom(playercount, false, ownRoom_);
  } else {
    invitedRoom_ = PendingRooms::soll_joinen;
    // Set before the request so that onJoinedRoom knows it must check whose room it has reached.
    joiningByName_ = true;
    RelayManager::JoinRoom(invitedRoom_);
    // Cleared after the copy to invitedRoom_; otherwise the next lobby would take itself for
    // invited again.
    PendingRooms::soll_joinen.clear();
    if (W) W->once = false;
  }
}

// `done` is taken by value because the coroutine keeps it across frames. `ok` must outlive the
// wait; the callers pass a local of their own coroutine, which is suspended meanwhile.
platform::Routine MatchMaking::WaitBounded(std::function<bool()> done, double seconds, bool* ok) {
  // Real time: the bounds are the player's seconds, whatever the frame rate.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  auto over = [&] { return done() || std::chrono::steady_clock::now() >= end; };
  // The condition is asked once more after the wait, so one that comes true just at the bound
  // still counts as success.
  co_await platform::until(over);
  *ok = done();
}

void MatchMaking::FailBack(const char* reason) {
  Debug::LogWarning(platform::concat("MatchMaking: ", reason, "; back to the main menu"));
  if (W) W->makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
  // Comes before the disconnect, so that the lobby's own disconnect is not reported back to it.
  Unregister();
  RelayManager::Disconnect();
  Back();
}

// --- the buttons

void MatchMaking::StartAbbruchPressed() {
  if (W) W->SetTouchBlock(true);
  const relay::RoomView* room = CurrentRoom();
  // With a guest in the own room the room must survive, so start and cancel work inside it.
  // Otherwise the player changes rooms: into a searched one on start, back to an own one on
  // cancel.
  if (room && room->name == RelayName() && room->players.size() > 1) action_ = startRoutine(DoStartAbbruchInvited());
  else action_ = startRoutine(DoStartAbbruch());
}

// With isStart set, this leaves the current room and searches for an opponent. Otherwise it
// cancels, and unless the cancel came from the master it ends in a new invisible room of the
// player's own.
platform::Routine MatchMaking::DoStartAbbruch() {
  bool ok = true;
  if (isStart) {
    isStart = false;
    SetButtonText("Matchmaking_Cancel");
    if (CurrentRoom()) RelayManager::LeaveRoom();
    // Leaving takes time, and the next room request has to wait until the client is ready for it.
    co_await WaitBounded([] { return RelayManager::ReadyToCreateOrJoin(); }, kConnectWait, &ok);
    if (!ok) {
      FailBack("no room could be searched");
      co_return;
    }
    // The touch block stays up on this path; onJoinedRoom lifts it when the search has found or
    // made a room.
    RelayManager::JoinOrCreateRoom(playercount, RelayManager::RoomOptionsFor(playercount, true));
    clicked_own = true;
    co_return;
  }
  ShowInfo(false);
  state = -1;
  // False means that the master's "cancel" property led here and not this player's press. The peer
  // then stops its countdown but stays in the room, and the flag is set again for the next press.
  if (!clicked_own) {
    if (W) W->SetTouchBlock(false);
    clicked_own = true;
    co_return;
  }
  SetButtonText("Matchmaking_Start");
  isStart = true;
  isInvited = false;
  if (CurrentRoom()) RelayManager::LeaveRoom();
  co_await WaitBounded([] { return RelayManager::ReadyToCreateOrJoin(); }, kConnectWait, &ok);
  if (!ok) {
    FailBack("the own room could not be made again");
    co_return;
  }
  CreateOwnRoom();
  clicked_own = true;
}

// Start and cancel for a master whose guest must not be lost: the room is kept, and the others
// learn of the change through events and properties.
platform::Routine MatchMaking::DoStartAbbruchInvited() {
  relay::RelayClient* client = RelayManager::Client();
  const relay::RoomView* room = CurrentRoom();
  if (isStart) {
    isStart = false;
    SetButtonText("Matchmaking_Cancel");
    // A full room needs no search: with both of its two seats taken, the CloseGame event goes
    // straight to the start countdown. Otherwise the room is made visible and the MakeVisible
    // event begins a search.
    if (room && room->players.size() == playercount) {
      RelayManager::CloseGame();
    } else if (client) {
      client->setRoomVisible(true);
      RelayManager::MakeVisible();
    }
    if (W) W->SetTouchBlock(false);
    clicked_own = true;
    co_return;
  }
  ShowInfo(false);
  state = -1;
  SetButtonText("Matchmaking_Start");
  isStart = true;
  // The other peers react to the presence of this key and do not read its value.
  if (client) client->setRoomProperties({{"cancel", relay::PropertyValue(waiting)}});
  co_await platform::nextFrame();
  if (W) W->SetTouchBlock(false);
  clicked_own = true;
}

void MatchMaking::InvitePressed(int) {
  BackendManager* backend = BackendManager::Instance();
  if (!backend || !backend->IsLoggedIn()) {
    if (W) W->makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
    return;
  }
  const relay::RoomView* room = CurrentRoom();
  if (!room) return;
  // Invitations carry the player's relay name as the room name, so inviting makes sense only from
  // the room of that name.
  if (room->name != RelayName()) {
    if (W) W->makeAlert(0, "", "PLAYFAB_ROOM_IN_USE", true, PopupAlertData::OK_BUTTON, nullptr);
    return;
  }
  if (runtime().sceneIndex(scenes::Friends) < 0) {
    Debug::Log(platform::concat("Screen not in this build: ", scenes::Friends));
    return;
  }
  // A running search is cancelled before the friends screen opens.
  if (!isStart) StartAbbruchPressed();
  if (W) {
    // While this is set, onPressed and onInvited do nothing, so the lobby stays open underneath
    // the additively loaded friends screen. EndScreen clears it when the connection is lost.
    W->fromMatchmakingScreen = true;
    W->SetTouchBlock(true);
  }
  ShowMainPanel(false);
  runtime().loadScene(scenes::Friends, platform::LoadMode::Additive);
}

void MatchMaking::onPressed(int) {
  if (W && W->fromMatchmakingScreen) return;
  if (leaving_) return;
  // Keeps a second press from starting another leave routine, and lets onDisconnected ignore the
  // disconnect that follows.
  leaving_ = true;
  if (W) W->SetTouchBlock(true);
  Debug::Log("MatchMaking: back");
  action_ = startRoutine(Disco());
}

void MatchMaking::onInvited() {
  if (W && W->fromMatchmakingScreen) return;
  onPressed(0);
}

// The menu comes back only after the connection is seen closed; if that takes longer than
// kLeaveWait, FailBack takes over with an alert.
platform::Routine MatchMaking::Disco() {
  RelayManager::Disconnect();
  bool ok = true;
  co_await WaitBounded([] { return !RelayManager::Connected(); }, kLeaveWait, &ok);
  if (!ok) {
    FailBack("the connection did not close");
    co_return;
  }
  Back();
}

void MatchMaking::Back() {
  Unregister();
  runtime().unloadScene(scenes::MatchMaking);
  if (W) W->ShowHauptmenu();
}

// Closes the lobby after a lost connection. Old popups are deleted first so that the alert raised
// later is not removed with them, and the friends scene must be gone before the menu returns.
platform::Routine MatchMaking::EndScreen(bool alert) {
  if (W) {
    W->SetTouchBlock(true);
    W->DeletePopups();
  }
  if (runtime().isSceneLoaded(scenes::Friends)) {
    runtime().unloadScene(scenes::Friends);
    auto gone = [this] { return !runtime().isSceneLoaded(scenes::Friends); };
    co_await platform::until(gone);
  }
  Debug::Log("Beende screen");
  if (W) W->fromMatchmakingScreen = false;
  if (alert && W) W->makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
  leaving_ = true;
  co_await Disco();
}

// --- rooms

void MatchMaking::CreateOwnRoom() {
  ownRoom_ = RelayName();
  RelayManager::CreateRoom(playercount, false, ownRoom_);
}

// Reached for the own room, a searched room and an invited one. The early returns sort these out:
// a refused inviter, the first own room and an invisible own room all end without a countdown.
void MatchMaking::onJoinedRoom() {
  relay::RelayClient* client = RelayManager::Client();
  const relay::RoomView* room = CurrentRoom();
  if (!client || !room) return;
  Debug::Log("MatchMaking: joined room " + room->name);
  if (W) W->SetTouchBlock(false);
  // The other peers need this property: PrintPlayerNames treats a player without an avatar as not
  // yet seated.
  client->setLocalPlayerProperties({{"avatar", relay::PropertyValue(int32_t(Prefs::backendAvatar))}});
  const bool master = client->isMasterClient();
  if (master) {
    SendRoomVars();
  } else if (const relay::PropertyValue seats(room->options.maxPlayers); lobby::AcceptedMaxPlayers(&seats)) {
    playercount = lobby::kSeats;
  } else {
    Debug::Log(platform::concat("MatchMaking: a room of ", int(room->options.maxPlayers), " seats is taken as two"));
  }
  if (joiningByName_) {
    // Cleared before the check, so that the own room joined after a refusal is not checked as
    // well.
    joiningByName_ = false;
    if (!MasterIsInviter()) {
      Debug::LogWarning("MatchMaking: the room " + invitedRoom_ + " is not the inviter's");
      if (W) W->makeAlert(0, "", "PLAYFAB_NOINVITATION", true, PopupAlertData::OK_BUTTON, nullptr);
      // The cancel branch of the search routine: leave, then the own invisible room.
      isStart = false;
      // With false, the cancel branch would stop early and remain in the refused room.
      clicked_own = true;
      if (W) W->SetTouchBlock(true);
      action_ = startRoutine(DoStartAbbruch());
      return;
    }
  }
  if (waitstart) {
    waitstart = false;
    ShowInfo(false);
    return;
  }
  // An own invisible room waits for a friend or a press on start, so no search begins here.
  if (master && !room->options.visible) return;
  // An invited guest shows the cancel button but no countdown; that begins when the master sends a
  // new end time or closes the game.
  if (isInvited) {
    isStart = false;
    ShowInfo(false);
    SetButtonText("Matchmaking_Cancel");
  } else {
    StartCountdown();
  }
  // These properties were set before this peer came in, so they are read from the room here; later
  // changes arrive in onRoomPropertiesChanged.
  if (!master) {
    if (room->properties.contains("bot1name")) {
      if (auto name = lobby::AcceptedBotName(&room->properties.at("bot1name"))) W->botname = *name;
      else Debug::Log("MatchMaking: the room's computer player name is not taken");
    }
    if (room->properties.contains("newtimer")) {
      if (auto end = AcceptedTimer(room->properties.at("newtimer"))) waiting = *end;
      else Debug::Log("MatchMaking: the room's search end is not taken");
    }
  }
}

// Both the room's name and its master's nickname must equal the invited name. A room "Anna" led by
// "Bert" is refused, and so is one where the local player has become master.
bool MatchMaking::MasterIsInviter() const {
  const relay::RoomView* room = CurrentRoom();
  if (!room || room->masterActor == room->localActor) return false;
  const relay::RoomPlayer* master = PlayerOf(*room, room->masterActor);
  return master && room->name == invitedRoom_ && master->nickname == invitedRoom_;
}

bool MatchMaking::FromMaster(int32_t sender) const {
  const relay::RoomView* room = CurrentRoom();
  return room && sender == room->masterActor;
}

void MatchMaking::SendRoomVars() {
  if (!W) return;
  W->botname.clear();
  W->botavatar = -1;
  W->botname = World::CreateBotName();
  W->botavatar = Globals::random2(1, 8);
  // The end is stored as server time, not as a duration, so that peers hearing of it late still
  // stop together. With 7 seconds from 1000 the end is 1007; a peer reading it at 1002.5 has 4.5
  // seconds left.
  waiting = RelayManager::Time() + WAITING_FOR_PLAYERS;
  if (relay::RelayClient* client = RelayManager::Client())
    client->setRoomProperties({{"bot1name", relay::PropertyValue(W->botname)},
                               {"bot1avatar", relay::PropertyValue(int32_t(W->botavatar))},
                               {"newtimer", relay::PropertyValue(waiting)}});
}

// The end set when the room was made may be long past by the time a search starts. Without a new
// one, Countdown would finish the search in its first frame.
void MatchMaking::SendNewWaiting() {
  waiting = RelayManager::Time() + WAITING_FOR_PLAYERS;
  if (relay::RelayClient* client = RelayManager::Client())
    client->setRoomProperties({{"newtimer", relay::PropertyValue(waiting)}});
}

// Does not touch `waiting`: while that is 0, Countdown stays idle even in the search state.
void MatchMaking::StartCountdown() {
  state = State_Searching;
  ShowInfo(true, searchtxt);
}

void MatchMaking::onCreateRoomFailed(int32_t code, const std::string& message) {
  Debug::Log(platform::concat("MatchMaking: creating the room failed: ", message, " (", code, ")"));
  // Only a name clash is tried again; other failures are just logged.
  if (code != relay::ErrorCode::GameIdAlreadyExists) return;
  // The number is added to the plain relay name and not to the last attempt, so repeated clashes
  // do not lengthen it: "Anna" may become "Anna512", then "Anna88".
  ownRoom_ = platform::concat(RelayName(), Globals::random2(1, 999999));
  RelayManager::CreateRoom(playercount, false, ownRoom_);
}

void MatchMaking::onJoinRoomFailed(int32_t code, const std::string& message) {
  Debug::Log(platform::concat("MatchMaking: joining the room failed: ", message, " (", code, ")"));
  if (W) W->SetTouchBlock(false);
  joiningByName_ = false;
  if (isInvited) {
    if (W)
      W->makeAlert(0, "", code == relay::ErrorCode::GameFull ? "PLAYFAB_GAMEFULL" : "PLAYFAB_NOINVITATION", true,
                   PopupAlertData::OK_BUTTON, nullptr);
    CreateOwnRoom();
    ShowInfo(false);
    state = -1;
    isInvited = false;
    return;
  }
  // During a search isStart is already false, so this acts as a cancel and leads back to an own
  // room.
  StartAbbruchPressed();
}

void MatchMaking::onJoinRandomFailed(int32_t code, const std::string& message) {
  Debug::Log(platform::concat("MatchMaking: joining a random room failed: ", message, " (", code, ")"));
  if (W) W->SetTouchBlock(false);
}

void MatchMaking::onLeftRoom() {
  // Stops Countdown, since the end time belonged to the room just left.
  waiting = 0;
  SetStartPlayerNames();
}

// Nothing to show yet: the new player appears when the avatar property arrives through
// onPlayerPropertiesChanged.
void MatchMaking::onPlayerEnteredRoom(const relay::RoomPlayer&) {}

void MatchMaking::onPlayerLeftRoom(const relay::RoomPlayer&, bool) { PrintPlayerNames(); }

void MatchMaking::onPlayerPropertiesChanged(const relay::RoomPlayer&, const relay::Properties&) { PrintPlayerNames(); }

void MatchMaking::onRoomPropertiesChanged(const relay::Properties& changes) {
  relay::RelayClient* client = RelayManager::Client();
  // The master has already applied these changes to itself when it wrote them.
  if (!client || client->isMasterClient()) return;
  if (auto found = changes.find(relay::kMaxPlayersKey); found != changes.end()) {
    if (auto seats = lobby::AcceptedMaxPlayers(&found->second)) playercount = uint8_t(*seats);
    else Debug::Log("MatchMaking: a change of the room's seats is not taken");
  }
  if (changes.contains("cancel")) {
    // Tells DoStartAbbruch that the cancel came from the master, so that the guest stays in the
    // room.
    clicked_own = false;
    StartAbbruchPressed();
  }
  if (auto found = changes.find("newtimer"); found != changes.end()) {
    if (auto end = AcceptedTimer(found->second)) {
      waiting = *end;
      StartCountdown();
    } else {
      Debug::Log("MatchMaking: the room's search end is not taken");
    }
  }
}

void MatchMaking::onEvent(uint8_t code, const std::vector<uint8_t>&, int32_t sender) {
  // Events here start, close or cancel a match, so one sent by a player who is not the current
  // master has no effect.
  if (!FromMaster(sender)) {
    Debug::Log(platform::concat("MatchMaking: event ", int(code), " from a player who is not the master is ignored"));
    return;
  }
  switch (code) {
    case uint8_t(RelayManager::RelayEventCode::StartGame):
      if (RelayManager::IsMasterClient())
        if (relay::RelayClient* client = RelayManager::Client())
          client->setRoomProperties({{"STARTED", relay::PropertyValue(true)}});
      if (GameLoader* loader = GameLoader::Instance()) loader->Load(true, false, 0, false);
      break;
    case uint8_t(RelayManager::RelayEventCode::CloseGame):
      state = State_Waiting;
      waiting = RelayManager::Time() + STARTS_IN;
      // STARTS_IN + 1 = 3 is also what Countdown shows at the start, where round(2 + 1) gives 3.
      ShowInfo(true, waittxt + " " + std::to_string(STARTS_IN + 1));
      break;
    case uint8_t(RelayManager::RelayEventCode::MakeVisible):
      // Only the master sets the new end; the other peers start their countdown when the
      // "newtimer" property reaches them.
      if (!RelayManager::IsMasterClient()) break;
      SendNewWaiting();
      StartCountdown();
      break;
    case uint8_t(RelayManager::RelayEventCode::Kick):
      if (W) W->makeAlert(0, "", "Matchmaking_Kicked", true, PopupAlertData::OK_BUTTON, nullptr);
      // A guest has the cancel button at this point, so the simulated press takes them out of the
      // room and into a new one of their own.
      StartAbbruchPressed();
      break;
    default: break;
  }
}

void MatchMaking::onDisconnected(relay::DisconnectCause cause) {
  Debug::Log(platform::concat("MatchMaking: disconnected: ", relay::describe(cause)));
  // ClientLogic is a disconnect the lobby asked for itself, and with leaving_ set a way out is
  // already running; neither needs an alert.
  if (cause == relay::DisconnectCause::ClientLogic || leaving_) return;
  Unregister();
  leaving_ = true;
  action_ = startRoutine(EndScreen(true));
}

// --- the countdowns

void MatchMaking::Countdown() {
  // Both must be set for a countdown to run: cancelling resets `state` and may leave an old
  // `waiting` behind.
  if (state == -1 || waiting == 0) return;
  const double now = RelayManager::Time();
  const double remaining = RelayManager::TimeUntil(waiting);
  if (state == State_Searching) {
    // Runs from 0 to 1: with 7 seconds in all and 5.25 remaining, the bar stands at 0.25.
    SetProgress(float(1 - remaining / WAITING_FOR_PLAYERS));
    if (remaining >= 0) return;
    Debug::Log("End");
    state = State_Waiting;
    // The start countdown begins at the moment this peer sees the search end, so it gets its full
    // STARTS_IN seconds.
    waiting = now + STARTS_IN;
    SetProgress(0);
    // The master alone hides and closes the room, so that nobody joins once the computer player
    // has been given the seat.
    if (RelayManager::IsMasterClient())
      if (relay::RelayClient* client = RelayManager::Client())
        client->setRoomProperties(
            {{relay::kVisibleKey, relay::PropertyValue(false)}, {relay::kOpenKey, relay::PropertyValue(false)}});
    for (int seat = 0; seat < lobby::kSeats; ++seat)
      if (!belegt[seat] && W) ShowSeat(seat, W->botname, W->botavatar, false);
    return;
  }
  SetProgress(float(1 - remaining / STARTS_IN));
  if (remaining >= 0) {
    // Counts down from 3: 2 seconds left shows 3, 1.4 shows 2 and 0 shows 1. The 0 is written
    // below, when the time has run out.
    ShowInfo(true, waittxt + " " + std::to_string(static_cast<long long>(std::round(remaining + 1))));
    return;
  }
  // Reset before the event is sent, so that the next frame does not send the start again.
  state = -1;
  waiting = 0;
  ShowInfo(true, waittxt + " 0");
  if (RelayManager::IsMasterClient()) RelayManager::SendGameStarted();
}

// --- the seats

void MatchMaking::SetStartPlayerNames() {
  ShowSeat(0, DisplayName(), Prefs::backendAvatar, false);
  belegt[0] = true;
  ShowSeat(1, Localized("Matchmaking_AnyPlayer"), lobby::kDefaultAvatar, Prefs::language == 8);
  belegt[1] = false;
  SetInviteEnabled(false);
}

void MatchMaking::PrintPlayerNames() {
  const relay::RoomView* room = CurrentRoom();
  if (!room) return;
  players.clear();
  for (const auto& player : room->players) players.push_back(player.actor);
  // Sorting by actor number gives the peers the same seat order: actors 3 and 1 put actor 1 on
  // seat 0.
  std::sort(players.begin(), players.end());
  const int count = static_cast<int>(std::min<std::size_t>(players.size(), lobby::kSeats));
  for (int seat = 0; seat < count; ++seat) {
    const relay::RoomPlayer* player = PlayerOf(*room, players[std::size_t(seat)]);
    auto avatar = player ? player->properties.find("avatar") : relay::Properties::const_iterator{};
    // The null test must come first, because the avatar iterator belongs to a property list only
    // if the player was found.
    if (player && avatar != player->properties.end()) {
      ShowSeat(seat, player->nickname, lobby::SeatAvatar(&avatar->second), false);
      belegt[seat] = true;
      SetInviteEnabled(false);
    } else {
      // The seat keeps its old display but counts as free until the avatar arrives; if the search
      // ends before that, Countdown shows the computer player there.
      belegt[seat] = false;
    }
  }
  bool emptySeat = false;
  for (int seat = static_cast<int>(players.size()); seat < lobby::kSeats; ++seat) {
    ShowSeat(seat, Localized("Matchmaking_AnyPlayer"), lobby::kDefaultAvatar, Prefs::language == 8);
    belegt[seat] = false;
    emptySeat = true;
  }
  // Inviting needs a free seat, the master's role and no running countdown.
  if (emptySeat) SetInviteEnabled(RelayManager::IsMasterClient() && state == -1);
}
