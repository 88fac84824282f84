// The relay client's connection side of the relay manager: the one client of
// the app, connecting with a fresh ticket from the backend to the relay of the
// relay settings, the reconnect, the server clock read once per frame, and the
// readiness for game input.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "config/debug.h"
#include "config/globals.h"
#include "online/backend_manager.h"
#include "online/relay_manager.h"
#include "online/relay_state.h"
#include "platform/base/format.h"
#include "platform/files/data_folder.h"
#include "platform/relay/relay_settings.h"

namespace relay = platform::relay;

// Made on first use and shared by the static methods, so client, room name and callbacks do not
// hang on a RelayManager object.
RelayState& RelayState::Get() {
  static RelayState state;
  return state;
}

// Reports a connect that failed before the client could report it. RoomTracker is not in this list
// and does not hear it.
void RelayState::notifyDisconnected(relay::DisconnectCause cause) {
  // Walks a copy, because a handler may add or remove callbacks while it runs. The search in the
  // live list skips a party that an earlier handler removed, which may already be destroyed.
  const std::vector<relay::RelayCallbacks*> targets = callbacks;
  for (relay::RelayCallbacks* target : targets)
    if (std::find(callbacks.begin(), callbacks.end(), target) != callbacks.end()) target->onDisconnected(cause);
}

// Reads the settings anew at each call. Without a runtime or data folder the path stays empty;
// problems are only logged, and the caller checks configured().
relay::RelaySettings RelayState::settings() const {
  std::filesystem::path folder;
  if (runtime)
    if (auto* data = runtime->service<platform::files::DataFolder>()) folder = data->root();
  std::string problems;
  relay::RelaySettings read = relay::readRelaySettings(folder, &problems);
  if (!problems.empty()) Debug::LogWarning("RelayManager: relay settings: " + problems);
  return read;
}

relay::RelayClient* RelayManager::Client() { return RelayState::Get().client.get(); }

// Null and repeated registrations are ignored. The list outlives the client, and Connect copies it
// onto the next one.
void RelayManager::AddCallbacks(relay::RelayCallbacks* callbacks) {
  RelayState& state = RelayState::Get();
  if (!callbacks || std::find(state.callbacks.begin(), state.callbacks.end(), callbacks) != state.callbacks.end())
    return;
  state.callbacks.push_back(callbacks);
  if (state.client) state.client->addCallbacks(callbacks);
}

void RelayManager::RemoveCallbacks(relay::RelayCallbacks* callbacks) {
  RelayState& state = RelayState::Get();
  state.callbacks.erase(std::remove(state.callbacks.begin(), state.callbacks.end(), callbacks), state.callbacks.end());
  if (state.client) state.client->removeCallbacks(callbacks);
}

namespace {

// The relay manager's own listener, first on every client: keeps the room a reconnect goes back
// to, and rejoins it once a reconnect is let in.
class RoomTracker final : public relay::RelayCallbacks {
 public:
  void onConnected() override {
    RelayState& state = RelayState::Get();
    if (state.client && state.client->nickname() != state.nickname)
      Debug::Log("RelayManager: the relay names the player " + state.client->nickname() + " after the ticket, not " +
                 state.nickname);
    if (!state.rejoinPending || !state.client) return;
    // Cleared before the join, so one reconnect asks for the room once; a later onConnected does
    // not join again.
    state.rejoinPending = false;
    if (state.client->joinRoom(state.roomName)) Debug::LogVOSK("Successful reconnected and joined!");
    else Debug::LogVOSK("Reconnected failed");
  }
  // Leaves roomName alone: a dropped connection must still know its room for Reconnect.
  void onDisconnected(relay::DisconnectCause) override { Debug::Log("On Disconnected"); }
  void onCreatedRoom() override { remember(); }
  void onJoinedRoom() override { remember(); }
  // A room left on purpose is forgotten, which makes Reconnect return false.
  void onLeftRoom() override { RelayState::Get().roomName.clear(); }

 private:
  static void remember() {
    RelayState& state = RelayState::Get();
    if (state.client && state.client->room()) state.roomName = state.client->room()->name;
  }
};

RoomTracker& roomTracker() {
  static RoomTracker tracker;
  return tracker;
}

// Connects the state's client (generation `generation`) with a fresh ticket; then() runs once the
// connect is under way. A later Connect makes an answer for an older client go nowhere.
void connectWithFreshTicket(uint64_t generation, std::function<void()> then) {
  // A failed precondition is reported before this function returns, so a caller of Connect may
  // hear onDisconnected while still inside the call.
  RelayState& state = RelayState::Get();
  BackendManager* backend = BackendManager::Instance();
  const relay::RelaySettings settings = state.settings();
  if (!backend || !backend->IsLoggedIn() || !settings.configured()) {
    Debug::LogWarning(std::string("RelayManager: no relay connection: ") +
                      (!settings.configured() ? "no relay address in the settings" : "no login"));
    state.notifyDisconnected(relay::DisconnectCause::ConnectFailed);
    return;
  }
  backend->GetRelayTicket(
      [generation, settings, then](const std::string& ticket) {
        RelayState& now = RelayState::Get();
        // The generation tells whether the ticket was asked for the present client. If Connect ran
        // again meanwhile, say from 3 to 4, the answer for 3 is dropped; after the manager's
        // onDestroy there is no client either.
        if (now.generation != generation || !now.client) return;
        if (!now.client->connect(settings.host, settings.port, ticket)) {
          Debug::LogWarning("RelayManager: the relay address does not connect: " + settings.host);
          now.notifyDisconnected(relay::DisconnectCause::ConnectFailed);
          return;
        }
        if (then) then();
      },
      [generation](const platform::backend::BackendError& error) {
        RelayState& now = RelayState::Get();
        if (now.generation != generation) return;
        Debug::LogWarning("RelayManager: no relay ticket: " + error.message);
        now.notifyDisconnected(relay::DisconnectCause::ConnectFailed);
      });
}

}  // namespace

// Replacing the client destroys the old one. Tracker and registered parties are attached before
// the ticket is requested, so they miss no callback of the new client.
void RelayManager::Connect(const std::string& nickname) {
  RelayState& state = RelayState::Get();
  state.client = std::make_unique<relay::RelayClient>();
  state.client->addCallbacks(&roomTracker());
  for (relay::RelayCallbacks* callbacks : state.callbacks) state.client->addCallbacks(callbacks);
  state.roomName.clear();
  state.nickname = nickname;
  // Raised before the request, so answers still due for the previous client no longer match.
  const uint64_t generation = ++state.generation;
  connectWithFreshTicket(generation, [] {
    if (relay::RelayClient* client = Client()) client->refreshServerTime();
  });
}

// Keeps the client and its generation, so callbacks stay attached. True means only that the
// attempt was begun; the join itself waits for onConnected, which sees rejoinPending.
bool RelayManager::Reconnect() {
  RelayState& state = RelayState::Get();
  if (!state.client || state.client->state() != relay::ClientState::Disconnected || state.roomName.empty())
    return false;
  state.rejoinPending = true;
  connectWithFreshTicket(state.generation, [] {
    if (relay::RelayClient* client = Client()) client->refreshServerTime();
  });
  return true;
}

bool RelayManager::Connected() {
  RelayManager* relay = Instance();
  if (relay && relay->connected) return true;
  const relay::RelayClient* client = Client();
  return client && client->isConnected();
}

bool RelayManager::Disconnect() {
  relay::RelayClient* client = Client();
  if (!client) return false;
  // Otherwise the next onConnected of this client would go back to the old room.
  RelayState::Get().rejoinPending = false;
  client->disconnect();
  return true;
}

// A client inside a room can be connected and ready too, so the state must also be
// ConnectedToMaster.
bool RelayManager::ReadyToCreateOrJoin() {
  const relay::RelayClient* client = Client();
  return client && client->isConnectedAndReady() && client->state() == relay::ClientState::ConnectedToMaster;
}

bool RelayManager::InRoom() {
  RelayManager* relay = Instance();
  if (relay && relay->inRoom) return true;
  const relay::RelayClient* client = Client();
  return client && client->inRoom();
}

uint32_t RelayManager::ServerTimestamp() {
  const relay::RelayClient* client = Client();
  return client ? client->serverTimestamp() : 0;
}

// The first call in a frame reads the clock and later calls get the same value, so all countdowns
// of a frame agree.
double RelayManager::Time() {
  RelayState& state = RelayState::Get();
  // Without a runtime the frame is -1, which never matches the cache, so each call reads the
  // clock.
  const int64_t frame = state.runtime ? static_cast<int64_t>(state.runtime->frameCount()) : -1;
  if (frame >= 0 && frame == state.frame) return state.frametime;
  state.frametime = ServerTimestamp() / 1000.0;
  state.frame = frame;
  return state.frametime;
}

double RelayManager::TimeUntil(double until) { return SecondsBetween(Time(), until); }

// Takes the difference as a signed 32-bit number, so the result is right only for spans under 2^31
// milliseconds, about 24.8 days. Example: now 4294967.000 and until 4294968.000 wrap to 4294967000
// and 704, and their difference is 1000 milliseconds, or 1.0 second.
double RelayManager::SecondsBetween(double now, double until) {
  // Milliseconds modulo 2^32: a deadline written past the wrap and one already wrapped count alike.
  const auto wrapped = [](double seconds) {
    return static_cast<uint32_t>(static_cast<int64_t>(std::llround(seconds * 1000.0)) & 0xFFFFFFFFLL);
  };
  return static_cast<int32_t>(wrapped(until) - wrapped(now)) / 1000.0;
}

std::string RelayManager::GetSimulationClientID() {
  const relay::RelayClient* client = Client();
  return client ? client->userId() : std::string();
}

// With TRY_RECONNECT off, each call reads the settings again; 5 seconds there gives 5000.
int RelayManager::GetPlayerTTL() {
  if (Globals::TRY_RECONNECT) return 20000;
  return RelayState::Get().settings().playerTtlSeconds * 1000;
}

int RelayManager::GetEmptRoomTTL() { return Globals::TRY_RECONNECT ? 10000 : 0; }

// The order matters: each test relies on those before it, as the runner is asked for its verified
// frame only once it exists and runs.
std::string RelayManager::ReadyForAction() {
  const relay::RelayClient* client = Client();
  if (!client) return "client null";
  if (!client->isConnectedAndReady()) return "IsConnectedAndReady false";
  if (!client->inRoom()) return "InRoom false";
  RelayManager* relay = Instance();
  if (!relay || !relay->runner_) return "no default runner";
  if (!relay->runner_->isRunning()) return "runner.Game null";
  if (relay->runner_->verifiedFrame() == nullptr) return "game.Frames.Verified null";
  return "";
}

void RelayManager::SimulateDisconnect() {
  if (relay::RelayClient* client = Client()) {
    Debug::Log("RelayManager: the relay connection is cut (simulated)");
    client->simulateDisconnect();
  }
}
