/*
 * Turns a room's queued input into confirmed ticks. Once start() has accepted a record, command()
 * and playerData() only queue; update() then works off the ticks due by the server clock, asks the
 * scheduler for each tick's input, gathers it into a batch and gives the same input to the
 * observer. flush() encodes the batch, keeps a copy for batchesAfter() and sends it. The
 * observer's checksums, taken along the way, are what reportChecksum() compares with. No method
 * here locks, so calls must not overlap.
 */
#include "servers/relay/lockstep_session.h"

#include "platform/base/format.h"

namespace relay_server {

namespace relay = platform::relay;
namespace lockstep = platform::lockstep;

namespace {
// With a checksum every 60 ticks, 30 entries span 1800 ticks, which is 30 seconds at 60 ticks per
// second.
constexpr size_t kChecksumsKept = 30;
}

LockstepSession::LockstepSession(int playerCount, std::unique_ptr<MatchObserver> observer, int ticksPerSecond)
    : playerCount_(playerCount),
      ticksPerSecond_(ticksPerSecond),
      observer_(std::move(observer)),
      scheduler_(playerCount),
      sentAt_(static_cast<size_t>(playerCount)) {}

bool LockstepSession::start(std::vector<uint8_t> record, uint32_t now, std::string* reason) {
  if (started_) {
    if (reason) *reason = "the match has started already";
    return false;
  }
  // admitStart may change the record, so it must run before the observer starts from it. A refusal
  // leaves started_ false, and a later record can still start the match.
  if (observer_ && (!observer_->admitStart(record, reason) || !observer_->start(record, playerCount_, reason)))
    return false;
  started_ = true;
  startRecord_ = std::move(record);
  // Every session ticks on the server's one grid of tick times, so that the
  // server wakes once per tick for all rooms together.
  startGridTick_ = static_cast<uint64_t>(now) * ticksPerSecond_ / 1000;
  return true;
}

// The send clock goes into a queue parallel to the scheduler's commands; update() pops one clock
// per assigned command, so the two must grow and shrink together.
bool LockstepSession::command(int player, int32_t type, std::vector<uint8_t> data, uint32_t sentAt) {
  if (!started_ || player < 0 || player >= playerCount_) return false;
  if (scheduler_.pendingCommands(player) >= kMaxQueuedPerPlayer) return false;
  if (data.size() > lockstep::kCommandCapacityBytes) return false;
  scheduler_.enqueueCommand(player, lockstep::RawCommand{type, std::move(data)});
  sentAt_[static_cast<size_t>(player)].push_back(sentAt);
  return true;
}

bool LockstepSession::playerData(int player, std::vector<uint8_t> record, const Sender& sender, std::string* reason) {
  if (!started_ || player < 0 || player >= playerCount_) {
    if (reason) *reason = "no match, or no such player";
    return false;
  }
  if (observer_ && !observer_->admitPlayer(record, sender, reason)) return false;
  if (scheduler_.enqueuePlayerData(player, std::move(record))) return true;
  if (reason) *reason = "the player's records are queued full";
  return false;
}

// A tick with no checksum of our own counts as agreeing: one that is not a multiple of 60, is not
// computed yet, or has already dropped out of the map.
bool LockstepSession::reportChecksum(int player, int32_t tick, uint64_t checksum) {
  (void)player;
  auto it = ownChecksums_.find(tick);
  if (it == ownChecksums_.end() || it->second == checksum) return true;
  ++desyncs_;
  return false;
}

uint32_t LockstepSession::msUntilNextTick(uint32_t now) const {
  if (!started_) return 1000;
  const uint64_t next = startGridTick_ + static_cast<uint64_t>(tick_) + 1;
  // Rounded up so that a wake-up never comes before the tick: at 60 per second grid tick 1 is due
  // at 17 ms, since 16 * 60 / 1000 is still 0.
  const uint64_t nextAt = (next * 1000 + ticksPerSecond_ - 1) / ticksPerSecond_;
  return now >= nextAt ? 0 : static_cast<uint32_t>(nextAt - now);
}

void LockstepSession::update(uint32_t now, uint8_t presentMask,
                             const std::function<void(const std::vector<uint8_t>&)>& send) {
  if (!started_) return;
  const uint64_t gridTick = static_cast<uint64_t>(now) * ticksPerSecond_ / 1000;
  const uint64_t due = gridTick > startGridTick_ ? gridTick - startGridTick_ : 0;
  // A batch holds ticks of one presence; a change closes the open one first.
  if (batchOpen_ && batch_.presentMask != presentMask) flush(send);
  // After a late call this catches up on all missed ticks, each with the presence given now.
  while (static_cast<uint64_t>(tick_) < due) {
    lockstep::TickInput input;
    input.tick = ++tick_;
    input.players.resize(static_cast<size_t>(playerCount_));
    scheduler_.assign(input);
    if (!batchOpen_) {
      batch_ = relay::SimTicks{};
      batch_.firstTick = tick_;
      batch_.presentMask = presentMask;
      batchOpen_ = true;
    }
    const auto offset = static_cast<uint16_t>(tick_ - batch_.firstTick);
    ++batch_.count;
    bool hasInput = false;
    for (int player = 0; player < playerCount_; ++player) {
      auto& in = input.players[static_cast<size_t>(player)];
      in.present = (presentMask >> player & 1u) != 0;
      if (in.hasPlayerData) {
        batch_.entries.push_back({offset, static_cast<uint8_t>(player), true, 0, in.playerData, 0});
        hasInput = true;
      }
      if (in.hasCommand) {
        auto& clocks = sentAt_[static_cast<size_t>(player)];
        const uint32_t sentAt = clocks.empty() ? 0 : clocks.front();
        if (!clocks.empty()) clocks.pop_front();
        batch_.entries.push_back(
            {offset, static_cast<uint8_t>(player), false, in.command.type, in.command.data, sentAt});
        hasInput = true;
      }
    }
    if (observer_) {
      observer_->advance(input);
      if (tick_ % kChecksumInterval == 0) {
        ownChecksums_[tick_] = observer_->checksum();
        // The map is ordered by tick, so begin() is the oldest entry.
        if (ownChecksums_.size() > kChecksumsKept) ownChecksums_.erase(ownChecksums_.begin());
      }
    }
    // Input goes out at once; empty ticks gather until there are 12.
    if (hasInput || batch_.count >= kMaxBatchTicks) flush(send);
  }
}

void LockstepSession::closeWithNobodyPresent() {
  if (!started_ || !observer_) return;
  lockstep::TickInput input;
  input.tick = ++tick_;
  input.players.resize(static_cast<size_t>(playerCount_));
  for (auto& player : input.players) player.present = false;
  observer_->advance(input);
}

void LockstepSession::flush(const std::function<void(const std::vector<uint8_t>&)>& send) {
  if (!batchOpen_) return;
  batchOpen_ = false;
  auto bytes = relay::encode(batch_);
  if (historyTicks_ < kMaxHistoryTicks) {
    historyTicks_ += batch_.count;
    // The last tick is inclusive: a batch from tick 13 with 12 ticks ends at 24.
    history_.push_back({batch_.firstTick + batch_.count - 1, bytes});
  }
  send(bytes);
}

// A batch that straddles afterTick is returned whole, and one still open is left out. The pointers
// lead into history_, so use them before the next flush adds to it.
std::vector<const std::vector<uint8_t>*> LockstepSession::batchesAfter(int32_t afterTick) const {
  std::vector<const std::vector<uint8_t>*> batches;
  for (const auto& batch : history_)
    if (batch.lastTick > afterTick) batches.push_back(&batch.bytes);
  return batches;
}

}  // namespace relay_server
