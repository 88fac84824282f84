#pragma once
// The lockstep session of one room: the input authority of its match. The
// first start record wins; from then on the session assigns every command and
// player start record to a tick at the match's tick rate of server time (one
// of each per player per tick, the rest queued in order), stamps each tick
// with the players present, and hands out the confirmed ticks in batches. It
// keeps every batch so that a returning peer can catch up, runs the match
// itself through its observer and compares the peers' checksums with its own.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/lockstep/commands.h"
#include "platform/relay/messages.h"
#include "servers/relay/match_observer.h"

namespace relay_server {

class LockstepSession {
 public:
  static constexpr int kDefaultTicksPerSecond = 60;
  static constexpr int kChecksumInterval = 60;       // ticks between the checksums compared
  static constexpr int kMaxBatchTicks = 12;          // a batch without input waits at most this long (200 ms)
  static constexpr size_t kMaxQueuedPerPlayer = 64;  // commands waiting for a tick
  static constexpr size_t kMaxHistoryTicks = 60 * 60 * 60;

  // `ticksPerSecond` of server time (tests run matches faster than the game's 60).
  LockstepSession(int playerCount, std::unique_ptr<MatchObserver> observer,
                  int ticksPerSecond = kDefaultTicksPerSecond);

  bool started() const { return started_; }
  const std::vector<uint8_t>& startRecord() const { return startRecord_; }
  int playerCount() const { return playerCount_; }
  int32_t confirmedTick() const { return tick_; }

  // The first start record the match admits starts it at `now` (server
  // milliseconds), as the match has admitted it (the server draws some of its
  // values); false for a later one or a record the match refuses or cannot read.
  bool start(std::vector<uint8_t> record, uint32_t now, std::string* reason);
  // False when the player's queue is full (the input is dropped).
  bool command(int player, int32_t type, std::vector<uint8_t> data, uint32_t sentAt);
  // A player's record, which the match checks against its sender; false (with
  // the reason) when refused or the player's queue is full.
  bool playerData(int player, std::vector<uint8_t> record, const Sender& sender, std::string* reason);
  // The peer's checksum of a tick; false when it differs from the server's.
  bool reportChecksum(int player, int32_t tick, uint64_t checksum);

  // Runs the ticks due at `now` with the given players present; every batch
  // ready to go out is passed to `send` (encoded SimTicks).
  void update(uint32_t now, uint8_t presentMask, const std::function<void(const std::vector<uint8_t>&)>& send);
  // The room closes while the match runs: the match computes one last tick
  // with nobody present (nothing is sent), so that it ends for the players
  // gone and its result can be reported.
  void closeWithNobodyPresent();
  // Milliseconds until the next tick is due (0 when it is due).
  uint32_t msUntilNextTick(uint32_t now) const;

  // Every sent batch that holds a tick after `afterTick`, in order.
  std::vector<const std::vector<uint8_t>*> batchesAfter(int32_t afterTick) const;

  int desyncs() const { return desyncs_; }
  // The games that have ended since the last call, in order.
  std::vector<GameResult> takeFinishedGames() {
    return observer_ ? observer_->takeFinishedGames() : std::vector<GameResult>{};
  }

 private:
  void flush(const std::function<void(const std::vector<uint8_t>&)>& send);

  struct SentBatch {
    int32_t lastTick;
    std::vector<uint8_t> bytes;
  };

  int playerCount_;
  int ticksPerSecond_;
  std::unique_ptr<MatchObserver> observer_;
  bool started_ = false;
  std::vector<uint8_t> startRecord_;
  uint64_t startGridTick_ = 0;  // the grid tick in which the match started
  int32_t tick_ = 0;
  platform::lockstep::InputScheduler scheduler_;
  std::vector<std::deque<uint32_t>> sentAt_;  // per player, the clocks of queued commands
  platform::relay::SimTicks batch_;
  bool batchOpen_ = false;
  std::vector<SentBatch> history_;
  size_t historyTicks_ = 0;
  std::map<int32_t, uint64_t> ownChecksums_;  // the last few seconds' checksums
  int desyncs_ = 0;
};

}  // namespace relay_server
