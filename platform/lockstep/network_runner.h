#pragma once
// The networked runner: runs a match whose input authority is the relay. A
// peer sends its start record and its local player's commands through the
// link and computes tick n when tick n is confirmed, with the same systems,
// events and verified frames as the local runner. It can also go on from a
// snapshot of a verified frame (the reconnect path), asking for the ticks
// after it.
//
//   NetworkRunner<Game> runner;                      // or (assets, events) of the owner
//   runner.start(config, makeSystems(), link);       // the authority's first record wins
//   runner.sendPlayerData(record);                   // sent once the start is confirmed
//   runner.update();                                 // each rendered frame: every confirmed tick
//   runner.sendCommand(type, data);                  // the local player's
//   auto snapshot = runner.verifiedFrame()->toBytes();
//   runner.resume(config, makeSystems(), *snapshot, link);
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/format.h"
#include "platform/lockstep/runner_base.h"
#include "platform/lockstep/tick_link.h"

namespace platform::lockstep {

template <class Game>
class NetworkRunner : public RunnerBase<Game> {
  using Base = RunnerBase<Game>;

 public:
  using typename Base::FrameType;
  using typename Base::PlayerRecord;
  using typename Base::StartRecord;
  using typename Base::Systems;

  // Ticks between the checksums sent to the authority.
  static constexpr int kChecksumInterval = 60;
  // Most ticks one update() computes (a peer catching up does so over frames).
  static constexpr int kMaxTicksPerUpdate = 600;

  NetworkRunner() = default;
  // Over the owner's assets and event bus (see RunnerBase).
  NetworkRunner(AssetStore& assets, EventBus& events) : Base(assets, events) {}
  ~NetworkRunner() override { stop(); }

  // Sends this peer's start record and waits (in update) for the authority's.
  bool start(const StartRecord& config, Systems systems, TickLink& link, std::string* error = nullptr) {
    stop();
    std::string reason;
    auto bytes = StartRecord::ToByteArray(config, &reason);
    if (!bytes) return Base::refuse(error, "the start record cannot be written: " + reason);
    if (!link.sendStartRecord(*bytes)) return Base::refuse(error, "the start record cannot be sent");
    link_ = &link;
    systems_ = std::move(systems);
    waiting_ = true;
    return true;
  }

  // Goes on from a snapshot of a verified frame of the match that the start
  // record began, asking the authority for the ticks after it.
  bool resume(std::span<const uint8_t> config, Systems systems, std::span<const uint8_t> snapshot, int localPlayer,
              int playerCount, TickLink& link, std::string* error = nullptr) {
    stop();
    std::string reason;
    this->assets_.lock();
    auto simulation =
        Simulation<Game>::resume(config, snapshot, this->setupFor(playerCount, std::move(systems)), &reason);
    if (!simulation) {
      this->assets_.unlock();
      return Base::refuse(error, reason);
    }
    link_ = &link;
    localPlayer_ = localPlayer;
    link.requestTicksAfter(simulation->verified().tick());
    this->launch(std::move(simulation));
    return true;
  }

  void stop() override {
    waiting_ = false;
    pendingData_.reset();
    if (this->simulation_) this->endRun();
    link_ = nullptr;
  }

  // Waiting for the authority to confirm the start.
  bool isWaitingForStart() const { return waiting_; }
  int localPlayer() const { return localPlayer_; }
  int playerCount() const override { return this->simulation_ ? this->simulation_->playerCount() : 0; }
  // Only the player the authority gave this peer is local.
  bool isLocalPlayer(int player) const override { return this->simulation_ && player == localPlayer_; }

  // The local player's start record; held until the start is confirmed.
  bool sendPlayerData(const PlayerRecord& record, std::string* error = nullptr) {
    std::string reason;
    auto bytes = PlayerRecord::ToByteArray(record, &reason);
    if (!bytes) return Base::refuse(error, "the player's start record cannot be written: " + reason);
    if (!link_) return Base::refuse(error, "no match is running");
    if (waiting_) {
      pendingData_ = std::move(*bytes);
      return true;
    }
    return link_->sendPlayerData(*bytes);
  }

  // The same for the player number of the runner interface: the local
  // player's, or any while the start (and so that number) is not confirmed.
  bool sendPlayerData(int player, const PlayerRecord& record, std::string* error = nullptr) override {
    if (!waiting_ && !isLocalPlayer(player)) return Base::refuse(error, concat("player ", player, " is not local"));
    return sendPlayerData(record, error);
  }

  // Sends a command of the local player; the authority gives it a tick.
  bool sendCommand(const RawCommand& command) { return this->simulation_ && link_ && link_->sendCommand(command); }
  template <class R>
  bool sendCommand(int32_t type, const R& data, std::string* error = nullptr) {
    auto command = encodeCommand(type, data, error);
    return command && sendCommand(*command);
  }
  bool sendCommand(int player, RawCommand command) override { return isLocalPlayer(player) && sendCommand(command); }

  // The runner interface's update: the confirmed ticks do not depend on the frame's time.
  int update(double /*frameSeconds*/) override { return update(); }

  // Starts the match once its start is confirmed, then computes every
  // confirmed tick that has arrived. Returns the ticks computed.
  int update() {
    if (!link_ || this->delivering()) return 0;
    if (waiting_ && !beginConfirmed()) return 0;
    std::weak_ptr<void> life = this->life();
    int ran = 0;
    TickInput input;
    while (ran < kMaxTicksPerUpdate && this->simulation_ && link_ &&
           link_->nextTick(this->simulation_->verified().tick(), input)) {
      input.players.resize(static_cast<size_t>(this->simulation_->playerCount()));
      this->simulation_->advanceVerified(input);
      ++ran;
      const FrameType& frame = this->simulation_->verified();
      if (frame.tick() % kChecksumInterval == 0) link_->sendChecksum(frame.tick(), frame.checksum());
      if (!this->deliver() || life.expired()) break;
    }
    return ran;
  }

 private:
  bool beginConfirmed() {
    auto confirmed = link_->confirmedStart();
    if (!confirmed) return false;
    waiting_ = false;
    std::string reason;
    this->assets_.lock();
    auto setup = this->setupFor(confirmed->playerCount, std::move(systems_));
    setup.fromOutside = true;  // the relay's record, first sent by any peer
    auto simulation = Simulation<Game>::start(confirmed->record, std::move(setup), &reason);
    if (!simulation) {
      this->assets_.unlock();
      log::write(log::Level::Error, "The confirmed start record does not start a match: " + reason);
      link_ = nullptr;
      return false;
    }
    localPlayer_ = confirmed->localPlayer;
    if (pendingData_) link_->sendPlayerData(*pendingData_);
    pendingData_.reset();
    std::weak_ptr<void> life = this->life();
    this->launch(std::move(simulation));
    return !life.expired() && this->simulation_ != nullptr;
  }

  TickLink* link_ = nullptr;
  Systems systems_;
  bool waiting_ = false;
  int localPlayer_ = 0;
  std::optional<std::vector<uint8_t>> pendingData_;
};

}  // namespace platform::lockstep
