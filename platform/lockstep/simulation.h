#pragma once
// One run of a match: the start record, the systems, and the frames computed
// from the ticks' input. The runners feed it: the local runner from its own
// command scheduler, the networked runner from the relay's confirmed ticks.
//
// A tick, computed by advance():
//   1. the tick number rises by one; the players' commands, presence flags and
//      newly arrived start records are taken from the input (a start record
//      that does not read back is refused and logged);
//   2. PlayerDataSignal is raised for each player whose start record arrived;
//   3. every enabled system's Update runs, in run order.
// Events raised on the way reach the event bus only when the frame is verified.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/lockstep/frame.h"
#include "platform/lockstep/start_record.h"

namespace platform::lockstep {

template <class Game>
class Simulation {
 public:
  using FrameType = Frame<Game>;
  using StartRecord = typename Game::StartRecord;
  using PlayerRecord = typename Game::PlayerRecord;
  using Systems = typename SystemList<Game>::Owned;

  struct Setup {
    int playerCount = 2;
    Systems systems;
    const AssetStore* assets = nullptr;
    EventBus* events = nullptr;
    // A record from another device (a relay's, a peer's): the game's range
    // check (Game::checkStartRecord, when it has one) runs before any system.
    bool fromOutside = false;
  };

  // Reads the start record from its byte form, builds the first frame (tick 0,
  // verified, the random source seeded from the record, every system enabled)
  // and runs the start-up hooks in run order. None, with the reason, when the
  // record does not read back or the setup is unusable.
  static std::unique_ptr<Simulation> start(std::span<const uint8_t> startRecord, Setup setup,
                                           std::string* error = nullptr, bool runStartUp = true) {
    auto fail = [&](std::string reason) -> std::unique_ptr<Simulation> {
      if (error) *error = std::move(reason);
      return nullptr;
    };
    if (setup.playerCount < 1 || setup.playerCount > Game::kMaxPlayers)
      return fail(concat("a match needs 1 to ", Game::kMaxPlayers, " players, not ", setup.playerCount));
    if (setup.systems.size() > SystemList<Game>::kMaxSystems)
      return fail(concat("at most ", SystemList<Game>::kMaxSystems, " systems can run"));
    for (const auto& system : setup.systems)
      if (!system) return fail("a system is missing");
    std::string reason;
    std::optional<StartRecord> config = StartRecord::FromByteArray(startRecord, &reason);
    if (!config) return fail("the start record does not read back: " + reason);
    if constexpr (requires { Game::checkStartRecord(*config, &reason); })
      if (setup.fromOutside && !Game::checkStartRecord(*config, &reason))
        return fail("the start record is out of range: " + reason);

    std::unique_ptr<Simulation> simulation(new Simulation(std::move(*config), std::move(setup)));
    if (runStartUp) simulation->runStartUpHooks();
    return simulation;
  }

  // Builds a run from its start record and a snapshot of one of its frames
  // (Frame::toBytes), without running the start-up hooks: the run goes on
  // from that frame. None, with the reason, when either does not read back.
  static std::unique_ptr<Simulation> resume(std::span<const uint8_t> startRecord, std::span<const uint8_t> snapshot,
                                            Setup setup, std::string* error = nullptr) {
    auto simulation = start(startRecord, std::move(setup), error, false);
    if (!simulation) return nullptr;
    BitStream stream = BitStream::reader(snapshot);
    if (snapshot.size() > FrameType::kSnapshotCapacityBytes) stream.fail("the snapshot is too large");
    std::string reason;
    if (!stream.ok() || !simulation->verified_.serialize(stream, &reason)) {
      if (error) *error = "the snapshot does not read back: " + (reason.empty() ? stream.error() : reason);
      return nullptr;
    }
    simulation->verified_.verified_ = true;
    return simulation;
  }

  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // The latest verified frame.
  FrameType& verified() { return verified_; }
  const FrameType& verified() const { return verified_; }
  const StartRecord& config() const { return context_.config; }
  int playerCount() const { return context_.playerCount; }
  int ticksPerSecond() const { return ticksPerSecond_; }

  // Computes the next tick of the verified frame from the input.
  void advanceVerified(const TickInput& input) { advance(verified_, input, true); }

  // Computes the next tick of any frame of this run (a copy of the verified
  // frame for a prediction, say). A frame that is not verified raises no events.
  void advance(FrameType& frame, const TickInput& input, bool verified) {
    frame.tick_ += 1;
    frame.verified_ = verified;
    takeInput(frame, input);
    for (int player = 0; player < context_.playerCount; ++player)
      if (frame.players_[player].dataArrived)
        frame.signal(&PlayerDataSignal<Game>::OnPlayerDataSet, PlayerRef::player(player));
    for (size_t i = 0; i < context_.systems.size(); ++i)
      if (frame.isSystemEnabled(static_cast<int>(i))) context_.systems.at(i).Update(frame);
  }

 private:
  Simulation(StartRecord config, Setup setup) : verified_(&context_) {
    context_.config = std::move(config);
    context_.assets = setup.assets;
    context_.events = setup.events;
    context_.systems = SystemList<Game>(std::move(setup.systems));
    context_.playerCount = setup.playerCount;
    ticksPerSecond_ = SimulationSettings::kDefaultTickRate;
    if (setup.assets)
      if (const auto* settings = setup.assets->template find<SimulationSettings>(context_.config.SimulationConfig))
        if (settings->TickRate >= 1 && settings->TickRate <= 1000) ticksPerSecond_ = settings->TickRate;
    context_.deltaTime = FP::fromRaw(FP::kOneRaw / ticksPerSecond_);
    verified_.random_ = RandomSource(static_cast<uint64_t>(static_cast<uint32_t>(context_.config.Seed)));
  }

  void runStartUpHooks() {
    for (size_t i = 0; i < context_.systems.size(); ++i) context_.systems.at(i).OnInit(verified_);
  }

  void takeInput(FrameType& frame, const TickInput& input) {
    for (int player = 0; player < context_.playerCount; ++player) {
      auto& slot = frame.players_[player];
      slot.dataArrived = false;
      if (static_cast<size_t>(player) >= input.players.size()) {
        slot.hasCommand = false;
        continue;
      }
      const PlayerInput& in = input.players[player];
      slot.present = in.present;
      slot.hasCommand = in.hasCommand;
      if (in.hasCommand) slot.command = in.command;  // copy-assignment reuses the slot's buffer
      if (in.hasPlayerData) {
        std::string reason;
        if (auto record = PlayerRecord::FromByteArray(in.playerData, &reason)) {
          slot.data = std::make_shared<const PlayerRecord>(std::move(*record));
          slot.dataArrived = true;
        } else {
          log::write(log::Level::Warning, concat("Start record of player ", player, " refused: ", reason));
        }
      }
    }
  }

  RunContext<Game> context_;
  FrameType verified_;
  int ticksPerSecond_ = SimulationSettings::kDefaultTickRate;
};

}  // namespace platform::lockstep
