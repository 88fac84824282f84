#pragma once
// What the runners share: the assets and the event bus of their runs (their
// own, or ones held by the owner so that listeners and assets outlive a change
// of runner; one running runner per bus), the running simulation, and the
// delivery of a verified tick's events with its guard (a listener may stop,
// restart or destroy the runner while events are delivered; the rest of that
// tick's events is then dropped and nothing of the runner is touched
// afterwards).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/lockstep/runner.h"
#include "platform/lockstep/simulation.h"

namespace platform::lockstep {

template <class Game>
class RunnerBase : public Runner<Game> {
 public:
  using FrameType = Frame<Game>;
  using StartRecord = typename Game::StartRecord;
  using PlayerRecord = typename Game::PlayerRecord;
  using Systems = typename SystemList<Game>::Owned;

  RunnerBase(const RunnerBase&) = delete;
  RunnerBase& operator=(const RunnerBase&) = delete;

  AssetStore& assets() override { return assets_; }
  const AssetStore& assets() const { return assets_; }
  EventBus& events() override { return events_; }

  bool isRunning() const override { return simulation_ != nullptr; }
  // The latest verified frame; none while no match runs.
  const FrameType* verifiedFrame() const override { return simulation_ ? &simulation_->verified() : nullptr; }
  int ticksPerSecond() const override {
    return simulation_ ? simulation_->ticksPerSecond() : SimulationSettings::kDefaultTickRate;
  }

 protected:
  // With assets and an event bus of its own.
  RunnerBase()
      : ownAssets_(std::make_unique<AssetStore>()),
        ownEvents_(std::make_unique<EventBus>()),
        assets_(*ownAssets_),
        events_(*ownEvents_) {}
  // Over the owner's assets and event bus, which must outlive the runner.
  RunnerBase(AssetStore& assets, EventBus& events) : assets_(assets), events_(events) {}
  ~RunnerBase() override = default;

  typename Simulation<Game>::Setup setupFor(int playerCount, Systems systems) {
    return {playerCount, std::move(systems), &assets_, &events_};
  }

  // Makes the simulation the running one and delivers its start-up events.
  void launch(std::unique_ptr<Simulation<Game>> simulation) {
    simulation_ = std::move(simulation);
    ++generation_;
    deliver();
  }

  // Ends the run. Safe inside an event listener: the frames stay readable
  // until the delivery in progress has returned.
  void endRun() {
    if (!simulation_) return;
    ++generation_;
    if (delivering_ > 0) retired_.push_back(std::move(simulation_));
    simulation_.reset();
    events_.clearQueue();
    assets_.unlock();
  }

  static bool refuse(std::string* error, std::string reason) {
    log::write(log::Level::Warning, reason);
    if (error) *error = std::move(reason);
    return false;
  }

  // Delivers the queued events. False when the runner was stopped, restarted
  // or destroyed by a listener; in that case nothing of `this` is touched.
  bool deliver() {
    if (events_.queuedCount() == 0) return true;
    std::weak_ptr<void> life = life_;
    uint64_t generation = generation_;
    ++delivering_;
    // The bus may belong to the owner and outlive the runner: `this` is asked only while it lives.
    bool complete = events_.deliver([this, life, generation] { return !life.expired() && generation_ == generation; });
    if (life.expired()) return false;
    if (--delivering_ == 0) retired_.clear();
    return complete && generation_ == generation;
  }

  bool delivering() const { return delivering_ > 0; }
  std::weak_ptr<void> life() const { return life_; }

 private:
  std::unique_ptr<AssetStore> ownAssets_;
  std::unique_ptr<EventBus> ownEvents_;

 protected:
  AssetStore& assets_;
  EventBus& events_;
  std::unique_ptr<Simulation<Game>> simulation_;

 private:
  std::vector<std::unique_ptr<Simulation<Game>>> retired_;  // stopped during a delivery
  uint64_t generation_ = 0;
  int delivering_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform::lockstep
