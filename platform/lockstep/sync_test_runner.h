#pragma once
// The sync-test runner: the local runner as a desync detector. A tick, as
// the runner computes it:
//   1. the input scheduler assigns the tick's commands and start records;
//   2. the verified frame is kept as it stands (the previous frame);
//   3. the next verified frame is computed from the input, as on the local runner;
//   4. the tick is computed once more from the kept previous frame with the
//      same input, as a verified frame (the systems that skip frames that are
//      not verified run), the events it raised are dropped, and the two
//      frames' checksums are compared;
//   5. the tick's events (of step 3) are delivered.
// Both computations run the same systems on the same state and input, so a
// mismatch means the match depends on something outside its frame (state
// kept in a system, the clock, uninitialised memory, the order of a hash
// container): what would make two peers of a networked match part ways.
//
//   SyncTestRunner<Game> runner;                     // started and driven as LocalRunner
//   runner.runTicks(n);
//   if (runner.mismatches() > 0) report(*runner.firstMismatch());
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/lockstep/local_runner.h"

namespace platform::lockstep {

// A tick whose replay did not compute the verified frame's state.
struct SyncMismatch {
  int32_t tick = 0;
  uint64_t verified = 0;  // checksum of the verified frame
  uint64_t replayed = 0;  // checksum of the same tick computed again from the previous frame
};

template <class Game>
class SyncTestRunner : public LocalRunner<Game> {
  using Base = LocalRunner<Game>;

 public:
  using typename Base::FrameType;

  SyncTestRunner() = default;
  // Over the owner's assets and event bus (see RunnerBase).
  SyncTestRunner(AssetStore& assets, EventBus& events) : Base(assets, events) {}

  // Ticks replayed and compared, and those that did not match, since the runner was made.
  int64_t replayedTicks() const { return replayed_; }
  int64_t mismatches() const { return mismatches_; }
  // The first tick that did not match; none while every tick did.
  const std::optional<SyncMismatch>& firstMismatch() const { return first_; }

 protected:
  void computeTick(const TickInput& input) override {
    FrameType previous = this->simulation_->verified();
    this->simulation_->advanceVerified(input);
    const size_t events = this->events_.queuedCount();
    this->simulation_->advance(previous, input, true);
    this->events_.dropQueuedAfter(events);
    ++replayed_;
    const FrameType& verified = this->simulation_->verified();
    const uint64_t expected = verified.checksum(), replayed = previous.checksum();
    if (expected == replayed) return;
    ++mismatches_;
    if (first_) return;  // one log line per runner; the count has the rest
    first_ = SyncMismatch{verified.tick(), expected, replayed};
    log::write(log::Level::Error, concat("Sync test: tick ", verified.tick(), " replayed from the previous frame has ",
                                         "checksum ", hex(replayed), ", the verified frame ", hex(expected)));
  }

 private:
  static std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
  }

  int64_t replayed_ = 0;
  int64_t mismatches_ = 0;
  std::optional<SyncMismatch> first_;
};

}  // namespace platform::lockstep
