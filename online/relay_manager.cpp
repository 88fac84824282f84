/*
 * Keeps one simulation runner and drives it together with the relay client, once per frame. Awake
 * publishes the manager and its runtime to the static accessors and the shared relay state;
 * onDestroy takes them back. A local match start passes its record through bytes, picks the runner
 * type, starts it and then announces the start.
 */
#include "online/relay_manager.h"

#include <string>
#include <typeinfo>

#include "config/debug.h"
#include "online/relay_state.h"
#include "platform/base/format.h"
#include "simulation/editor_assets.h"
#include "simulation/system_setup.h"

namespace {

platform::Ref<RelayManager>& cachedRelay() {
  static platform::Ref<RelayManager> relay;
  return relay;
}

platform::Runtime*& relayRuntime() {
  static platform::Runtime* runtime = nullptr;
  return runtime;
}

}  // namespace

RelayManager* RelayManager::Instance() {
  // The cached reference is tried first; the scene search, which includes inactive objects, runs
  // only when it is empty.
  if (RelayManager* relay = cachedRelay().get()) return relay;
  if (relayRuntime()) cachedRelay() = relayRuntime()->findFirst<RelayManager>(platform::FindScope::IncludeInactive);
  return cachedRelay().get();
}

void RelayManager::awake() {
  cachedRelay() = this;
  relayRuntime() = &runtime();
  RelayState& state = RelayState::Get();
  state.runtime = &runtime();
  state.frametime = -1;
  state.frame = -1;
  sim::EditorAssets::AddTo(runner_->assets());
}

void RelayManager::update() {
  // The client goes first, so that what arrives in this frame reaches the runner in the same
  // frame.
  if (platform::relay::RelayClient* client = Client()) client->service();
  // The first confirmed record is kept; later frames do not overwrite it.
  if (tickLink_ && !confirmedStart_) {
    if (std::optional<platform::lockstep::ConfirmedStart> start = tickLink_->confirmedStart()) {
      confirmedStart_ = start->record;
      confirmedLocalPlayer_ = start->localPlayer;
    }
  }
  if (runner_->isRunning() || tickLink_) runner_->update(runtime().time().deltaTime());
}

void RelayManager::onDestroy() {
  runner_->stop();
  tickLink_.reset();
  RelayState& state = RelayState::Get();
  // Only the manager whose runtime the state still holds ends the connection; if another has since
  // taken over in awake, its client stays.
  if (state.runtime == &runtime()) {
    // The hub goes at quit: the connection ends with it.
    if (state.client) state.client->disconnect();
    state.client.reset();
    ++state.generation;  // a ticket still on its way connects nothing
    state.rejoinPending = false;
    state.runtime = nullptr;
  }
  if (cachedRelay().get() == this || !cachedRelay().get()) cachedRelay().reset();
  if (relayRuntime() == &runtime()) relayRuntime() = nullptr;
}

void RelayManager::StopSimulation() {
  if (runner_->isRunning()) Debug::Log("RelayManager: simulation stopped");
  runner_->stop();
}

void RelayManager::OnGameResync() { Debug::Log("RelayManager.OnGameResync"); }

template <class R>
R& RelayManager::UseRunner() {
  runner_->stop();
  if (typeid(R) != typeid(sim::NetworkRunner)) tickLink_.reset();
  if (typeid(*runner_) != typeid(R)) runner_ = std::make_unique<R>(assets_, events_);
  return static_cast<R&>(*runner_);
}

bool RelayManager::StartRunner(const sim::RuntimeConfig& config, int playerCount, int localPlayers) {
  std::string error;
  auto bytes = sim::RuntimeConfig::ToByteArray(config, &error);
  std::optional<sim::RuntimeConfig> copy = bytes ? sim::RuntimeConfig::FromByteArray(*bytes, &error) : std::nullopt;
  if (!copy) {
    Debug::LogError("RelayManager: the match start record cannot be passed on: " + error);
    return false;
  }
  sim::LocalRunner& runner = syncTestOffline ? UseRunner<sim::SyncTestRunner>() : UseRunner<sim::LocalRunner>();
  sim::LocalRunner::Options options;
  options.playerCount = playerCount;
  options.localPlayers.clear();
  for (int i = 0; i < localPlayers; ++i) options.localPlayers.push_back(i);
  localPlayerCount_ = localPlayers;
  if (!runner.start(*copy, sim::SystemSetup::CreateSystems(), options, &error)) {
    Debug::LogError("RelayManager: the simulation did not start: " + error);
    return false;
  }
  OnGameStart();
  return true;
}
template sim::NetworkRunner& RelayManager::UseRunner<sim::NetworkRunner>();
