#pragma once
// The local runner: runs a match on this device alone. Every frame it computes
// is verified at once, so every event is delivered after its tick.
//
//   LocalRunner<Game> runner;                        // or (assets, events) of the owner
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
#include "platform/lockstep/runner_base.h"
#include "platform/lockstep/simulation.h"

namespace platform::lockstep {

template <class Game>
class LocalRunner : public RunnerBase<Game> {
  using Base = RunnerBase<Game>;

 public:
  using typename Base::FrameType;
  using typename Base::PlayerRecord;
  using typename Base::StartRecord;
  using typename Base::Systems;

  struct Options {
    int playerCount = 2;
    std::vector<int> localPlayers{0};
    // Most ticks one update() runs; game time beyond it is dropped (a long
    // stall does not make the match race to catch up).
    int maxTicksPerUpdate = 60;
  };

  LocalRunner() = default;
  // Over the owner's assets and event bus (see RunnerBase).
  LocalRunner(AssetStore& assets, EventBus& events) : Base(assets, events) {}
  ~LocalRunner() override { stop(); }

  bool start(const StartRecord& config, Systems systems, Options options = {}, std::string* error = nullptr) {
    std::string reason;
    auto bytes = StartRecord::ToByteArray(config, &reason);
    if (!bytes) return Base::refuse(error, "the start record cannot be written: " + reason);
    return startFromBytes(*bytes, std::move(systems), std::move(options), error);
  }

  // Starts a match (stopping a running one first). The start-up hooks' events
  // are delivered before this returns.
  bool startFromBytes(std::span<const uint8_t> config, Systems systems, Options options = {},
                      std::string* error = nullptr) {
    stop();
    std::string reason;
    this->assets_.lock();
    auto simulation = Simulation<Game>::start(config, this->setupFor(options.playerCount, std::move(systems)), &reason);
    if (!simulation) {
      this->assets_.unlock();
      return Base::refuse(error, reason);
    }
    options_ = std::move(options);
    scheduler_.reset(options_.playerCount);
    input_ = TickInput{};
    input_.players.resize(static_cast<size_t>(options_.playerCount));
    pendingTicks_ = 0;
    this->launch(std::move(simulation));
    return true;
  }

  // Ends the match. Safe inside an event listener: the frames stay readable
  // until the delivery in progress has returned, but verifiedFrame() is none
  // from now on.
  void stop() override {
    if (!this->simulation_) return;
    this->endRun();
    scheduler_.reset(0);
  }

  int playerCount() const override { return this->simulation_ ? options_.playerCount : 0; }
  const std::vector<int>& localPlayers() const { return options_.localPlayers; }
  bool isLocalPlayer(int player) const override {
    for (int local : options_.localPlayers)
      if (local == player) return true;
    return false;
  }

  // Sends a player's start record; it arrives with the next tick that has no
  // earlier record of that player pending.
  bool sendPlayerData(int player, const PlayerRecord& record, std::string* error = nullptr) override {
    if (!validPlayer(player)) return Base::refuse(error, concat("no player ", player, " in this match"));
    std::string reason;
    auto bytes = PlayerRecord::ToByteArray(record, &reason);
    if (!bytes) return Base::refuse(error, "the player's start record cannot be written: " + reason);
    return scheduler_.enqueuePlayerData(player, std::move(*bytes));
  }

  // Queues a command of a local player for the next tick free of its commands.
  bool sendCommand(int player, RawCommand command) override {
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
  int update(double frameSeconds) override {
    if (!this->simulation_ || !(frameSeconds > 0)) return 0;
    pendingTicks_ += frameSeconds * this->ticksPerSecond();
    // The small margin keeps sums like 60 x (1/60) from falling one tick short.
    int due = static_cast<int>(std::floor(pendingTicks_ + 1e-9));
    pendingTicks_ = std::max(0.0, pendingTicks_ - due);
    if (due > options_.maxTicksPerUpdate) due = options_.maxTicksPerUpdate;
    return runTicks(due);
  }

  // Runs `count` ticks at once. Returns how many ran: fewer when the runner is
  // stopped meanwhile, none when called from an event listener.
  int runTicks(int count) {
    if (this->delivering()) {
      log::write(log::Level::Warning, "Simulation ticks requested while its events are delivered; ignored");
      return 0;
    }
    std::weak_ptr<void> life = this->life();
    int ran = 0;
    while (ran < count && this->simulation_) {
      tick();
      ++ran;
      if (!this->deliver() || life.expired()) break;
    }
    return ran;
  }

 protected:
  // Computes the next verified frame from the tick's input, before its events
  // are delivered. The sync-test runner checks it here.
  virtual void computeTick(const TickInput& input) { this->simulation_->advanceVerified(input); }

 private:
  bool validPlayer(int player) const { return this->simulation_ && player >= 0 && player < options_.playerCount; }

  void tick() {
    scheduler_.assign(input_);
    computeTick(input_);
  }

  Options options_;
  InputScheduler scheduler_;
  TickInput input_;
  double pendingTicks_ = 0;
};

}  // namespace platform::lockstep
