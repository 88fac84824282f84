#pragma once
// The local runner: runs a match on this device alone. Every frame it computes
// is verified at once, so every event is delivered after its tick.
//
//   LocalRunner<Game> runner;
//   runner.assets().put(ref, asset);                 // before the start
//   auto sub = runner.events().subscribe<SomeEvent>(listener);
//   runner.start(config, makeSystems(), {.playerCount = 2, .localPlayers = {0}});
//   runner.sendPlayerData(0, record);                // arrives with the next tick
//   runner.update(frameSeconds);                     // each rendered frame: one tick per 1/60 s
//   runner.runTicks(n);                              // tests and tools: n ticks at once
//   runner.sendCommand(0, type, data);               // one per player per tick, the rest queued
//   runner.stop();
//
// The match start record, every player's start record and every command pass
// through their byte forms, as they would online. A listener may stop the runner (or destroy it)
// while events are delivered: the rest of that tick's events is dropped and no
// further tick runs in that call.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/lockstep/simulation.h"

namespace platform::lockstep {

template <class Game>
class LocalRunner {
 public:
  using FrameType = Frame<Game>;
  using StartRecord = typename Game::StartRecord;
  using PlayerRecord = typename Game::PlayerRecord;
  using Systems = typename SystemList<Game>::Owned;

  struct Options {
    int playerCount = 2;
    std::vector<int> localPlayers{0};
    // Most ticks one update() runs; game time beyond it is dropped (a long
    // stall does not make the match race to catch up).
    int maxTicksPerUpdate = 60;
  };

  LocalRunner() = default;
  ~LocalRunner() { stop(); }
  LocalRunner(const LocalRunner&) = delete;
  LocalRunner& operator=(const LocalRunner&) = delete;

  AssetStore& assets() { return assets_; }
  const AssetStore& assets() const { return assets_; }
  EventBus& events() { return events_; }

  bool start(const StartRecord& config, Systems systems, Options options = {}, std::string* error = nullptr) {
    std::string reason;
    auto bytes = StartRecord::ToByteArray(config, &reason);
    if (!bytes) return refuse(error, "the start record cannot be written: " + reason);
    return startFromBytes(*bytes, std::move(systems), std::move(options), error);
  }

  // Starts a match (stopping a running one first). The start-up hooks' events
  // are delivered before this returns.
  bool startFromBytes(std::span<const uint8_t> config, Systems systems, Options options = {},
                      std::string* error = nullptr) {
    stop();
    std::string reason;
    typename Simulation<Game>::Setup setup{options.playerCount, std::move(systems), &assets_, &events_};
    assets_.lock();
    auto simulation = Simulation<Game>::start(config, std::move(setup), &reason);
    if (!simulation) {
      assets_.unlock();
      return refuse(error, reason);
    }
    simulation_ = std::move(simulation);
    options_ = std::move(options);
    scheduler_.reset(options_.playerCount);
    input_ = TickInput{};
    input_.players.resize(static_cast<size_t>(options_.playerCount));
    pendingTicks_ = 0;
    ++generation_;
    deliver();
    return true;
  }

  // Ends the match. Safe inside an event listener: the frames stay readable
  // until the delivery in progress has returned, but verifiedFrame() is none
  // from now on.
  void stop() {
    if (!simulation_) return;
    ++generation_;
    if (delivering_ > 0) retired_.push_back(std::move(simulation_));
    simulation_.reset();
    events_.clearQueue();
    scheduler_.reset(0);
    assets_.unlock();
  }

  bool isRunning() const { return simulation_ != nullptr; }
  // The latest verified frame; none while no match runs.
  const FrameType* verifiedFrame() const { return simulation_ ? &simulation_->verified() : nullptr; }
  int ticksPerSecond() const { return simulation_ ? simulation_->ticksPerSecond() : SimulationSettings::kDefaultTickRate; }
  int playerCount() const { return simulation_ ? options_.playerCount : 0; }
  const std::vector<int>& localPlayers() const { return options_.localPlayers; }
  bool isLocalPlayer(int player) const {
    for (int local : options_.localPlayers)
      if (local == player) return true;
    return false;
  }

  // Sends a player's start record; it arrives with the next tick that has no
  // earlier record of that player pending.
  bool sendPlayerData(int player, const PlayerRecord& record, std::string* error = nullptr) {
    if (!validPlayer(player)) return refuse(error, concat("no player ", player, " in this match"));
    std::string reason;
    auto bytes = PlayerRecord::ToByteArray(record, &reason);
    if (!bytes) return refuse(error, "the player's start record cannot be written: " + reason);
    return scheduler_.enqueuePlayerData(player, std::move(*bytes));
  }

  // Queues a command of a local player for the next tick free of its commands.
  bool sendCommand(int player, RawCommand command) {
    if (!validPlayer(player)) return false;
    return scheduler_.enqueueCommand(player, std::move(command));
  }
  // The command's data is written at once, so the caller may reuse its record.
  template <class R>
  bool sendCommand(int player, int32_t type, const R& data, std::string* error = nullptr) {
    auto command = encodeCommand(type, data, error);
    return command && sendCommand(player, std::move(*command));
  }
  size_t pendingCommands(int player) const { return scheduler_.pendingCommands(player); }

  // Marks a player present or absent from the next tick on.
  void setPlayerPresent(int player, bool present) {
    if (validPlayer(player)) input_.players[static_cast<size_t>(player)].present = present;
  }

  // Advances by the game time of one rendered frame: one tick per 1/rate
  // seconds, the remainder carried to the next call. Returns the ticks run.
  int update(double frameSeconds) {
    if (!simulation_ || !(frameSeconds > 0)) return 0;
    pendingTicks_ += frameSeconds * ticksPerSecond();
    // The small margin keeps sums like 60 x (1/60) from falling one tick short.
    int due = static_cast<int>(std::floor(pendingTicks_ + 1e-9));
    pendingTicks_ = std::max(0.0, pendingTicks_ - due);
    if (due > options_.maxTicksPerUpdate) due = options_.maxTicksPerUpdate;
    return runTicks(due);
  }

  // Runs `count` ticks at once. Returns how many ran: fewer when the runner is
  // stopped meanwhile, none when called from an event listener.
  int runTicks(int count) {
    if (delivering_ > 0) {
      log::write(log::Level::Warning, "Simulation ticks requested while its events are delivered; ignored");
      return 0;
    }
    std::weak_ptr<void> life = life_;
    int ran = 0;
    while (ran < count && simulation_) {
      tick();
      ++ran;
      if (!deliver() || life.expired()) break;
    }
    return ran;
  }

 private:
  bool validPlayer(int player) const { return simulation_ && player >= 0 && player < options_.playerCount; }

  static bool refuse(std::string* error, std::string reason) {
    log::write(log::Level::Warning, reason);
    if (error) *error = std::move(reason);
    return false;
  }

  void tick() {
    scheduler_.assign(input_);
    simulation_->advanceVerified(input_);
  }

  // Delivers the queued events. False when the runner was stopped, restarted
  // or destroyed by a listener; in that case nothing of `this` is touched.
  bool deliver() {
    if (events_.queuedCount() == 0) return true;
    std::weak_ptr<void> life = life_;
    uint64_t generation = generation_;
    ++delivering_;
    // The bus asks this only while it is itself alive, that is while the runner is.
    bool complete = events_.deliver([this, generation] { return generation_ == generation; });
    if (life.expired()) return false;
    if (--delivering_ == 0) retired_.clear();
    return complete && generation_ == generation;
  }

  AssetStore assets_;
  EventBus events_;
  std::unique_ptr<Simulation<Game>> simulation_;
  std::vector<std::unique_ptr<Simulation<Game>>> retired_;  // stopped during a delivery
  Options options_;
  InputScheduler scheduler_;
  TickInput input_;
  double pendingTicks_ = 0;
  uint64_t generation_ = 0;
  int delivering_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform::lockstep
