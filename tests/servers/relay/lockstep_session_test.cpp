// The input authority of a room's match: the first start record wins, each
// player gets at most one command per tick with the rest queued in order,
// every tick carries who is present, and a returning peer gets the ticks it
// missed. Time is given by the test, so the ticks are exact.
#include "servers/relay/lockstep_session.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using relay_server::LockstepSession;
namespace relay = platform::relay;

// Counts the ticks it is given; its checksum is the sum of command types seen.
class TallyMatch final : public relay_server::MatchObserver {
 public:
  // A first byte of 0xFF is this double's own mark for a record it cannot read; anything else,
  // even an empty record, starts. The reason may be null.
  bool start(std::span<const uint8_t> record, int, std::string* reason) override {
    if (!record.empty() && record[0] == 0xFF) {
      if (reason) *reason = "unreadable";
      return false;
    }
    return true;
  }
  // Just the command types are summed, so a test can work out the checksum by hand: one command of
  // type 7 gives 7.
  void advance(const platform::lockstep::TickInput& input) override {
    ++tick_;
    for (const auto& player : input.players)
      if (player.hasCommand) sum_ += static_cast<uint64_t>(player.command.type);
  }
  int32_t tick() const override { return tick_; }
  uint64_t checksum() const override { return sum_; }
  std::vector<relay_server::GameResult> takeFinishedGames() override { return {}; }

 private:
  int32_t tick_ = 0;
  uint64_t sum_ = 0;
};

struct Seen {
  uint8_t presentMask = 0;
  std::vector<relay::TickEntry> entries;
};

class LockstepSessionTest : public ::testing::Test {
 protected:
  LockstepSession session{2, std::make_unique<TallyMatch>()};
  std::map<int32_t, Seen> ticks;  // every tick sent, by number
  int batches = 0;

  // Brings the session to the given time and unpacks each batch it sends into ticks. A batch has
  // one presence mask for all its ticks, while an entry names its tick by offset: firstTick 4 and
  // offset 2 is tick 6. Bit 0 of the mask stands for player 0.
  void run(uint32_t now, uint8_t present = 0b11) {
    session.update(now, present, [&](const std::vector<uint8_t>& bytes) {
      relay::SimTicks batch;
      ASSERT_TRUE(relay::decode(bytes, batch));
      ++batches;
      for (int i = 0; i < batch.count; ++i) ticks[batch.firstTick + i].presentMask = batch.presentMask;
      for (const auto& entry : batch.entries) ticks[batch.firstTick + entry.offset].entries.push_back(entry);
    });
  }
};

TEST_F(LockstepSessionTest, TheFirstStartRecordWinsAndALaterOneIsRefused) {
  std::string reason;
  EXPECT_FALSE(session.start({0xFF}, 0, &reason)) << "an unreadable record starts nothing";
  EXPECT_FALSE(session.started());
  ASSERT_TRUE(session.start({1, 2, 3}, 1000, &reason));
  EXPECT_FALSE(session.start({4, 5, 6}, 1000, &reason));
  EXPECT_EQ(session.startRecord(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(LockstepSessionTest, TicksFollowTheServerClockAtSixtyASecond) {
  ASSERT_TRUE(session.start({1}, 5000, nullptr));
  run(5000);
  EXPECT_EQ(session.confirmedTick(), 0);
  run(6000);
  // 1000 ms at 60 a second are 60 ticks, numbered from 1; the start itself counts as tick 0.
  EXPECT_EQ(session.confirmedTick(), 60);
  EXPECT_EQ(ticks.size(), 60u) << "every tick goes out";
  EXPECT_EQ(ticks.begin()->first, 1);
  // Tick 61 is due 16.7 ms later, rounded up so that a caller who waits this long does not wake
  // too early.
  EXPECT_EQ(session.msUntilNextTick(6000), 17u);
}

TEST_F(LockstepSessionTest, EachPlayerGetsOneCommandPerTickAndTheRestWaitInOrder) {
  ASSERT_TRUE(session.start({1}, 0, nullptr));
  for (int32_t type : {10, 11, 12}) ASSERT_TRUE(session.command(0, type, {uint8_t(type)}, 100 + type));
  ASSERT_TRUE(session.command(1, 20, {}, 7));
  ASSERT_TRUE(session.playerData(1, {9, 9}, {"acc-2", "Ben"}, nullptr));
  run(50);  // three ticks
  ASSERT_EQ(ticks.size(), 3u);
  // Looking up a tick that was never sent would add an empty one to the map, so the number of
  // ticks is checked before this is used.
  auto commandsOf = [&](int32_t tick, int player) {
    std::vector<int32_t> types;
    for (const auto& e : ticks[tick].entries)
      if (e.player == player && !e.isPlayerData) types.push_back(e.type);
    return types;
  };
  EXPECT_EQ(commandsOf(1, 0), std::vector<int32_t>{10});
  EXPECT_EQ(commandsOf(2, 0), std::vector<int32_t>{11});
  EXPECT_EQ(commandsOf(3, 0), std::vector<int32_t>{12});
  EXPECT_EQ(commandsOf(1, 1), std::vector<int32_t>{20});
  EXPECT_TRUE(commandsOf(2, 1).empty());
  // The sender's clock comes back with its command, the player record in the first tick.
  EXPECT_EQ(ticks[3].entries[0].sentAt, 112u);
  bool dataInFirst = false;
  for (const auto& e : ticks[1].entries)
    dataInFirst |= e.isPlayerData && e.player == 1 && e.data == std::vector<uint8_t>{9, 9};
  EXPECT_TRUE(dataInFirst);
  // Out of range players and overfull queues are refused.
  EXPECT_FALSE(session.command(2, 1, {}, 0));
  // Player 1's earlier command left with tick 1, so the queue is empty here and takes exactly the
  // limit.
  for (size_t i = 0; i < LockstepSession::kMaxQueuedPerPlayer; ++i) ASSERT_TRUE(session.command(1, 1, {}, 0));
  EXPECT_FALSE(session.command(1, 1, {}, 0));
}

TEST_F(LockstepSessionTest, EveryTickCarriesWhoIsPresentAndAnAbsenceShowsInTheNextTick) {
  ASSERT_TRUE(session.start({1}, 0, nullptr));
  run(100, 0b11);
  const int32_t lastBoth = session.confirmedTick();
  // 100 ms made 6 ticks and 120 ms make 7, so tick 7 is the first with the new mask.
  run(120, 0b01);
  ASSERT_GT(session.confirmedTick(), lastBoth);
  for (const auto& [tick, seen] : ticks) EXPECT_EQ(seen.presentMask, tick <= lastBoth ? 0b11 : 0b01) << tick;
}

TEST_F(LockstepSessionTest, AReturningPeerGetsEveryTickAfterTheOneItHas) {
  ASSERT_TRUE(session.start({1}, 0, nullptr));
  ASSERT_TRUE(session.command(0, 5, {}, 0));
  run(1000);
  int32_t first = INT32_MAX, last = 0;
  for (const auto* bytes : session.batchesAfter(30)) {
    relay::SimTicks batch;
    ASSERT_TRUE(relay::decode(*bytes, batch));
    // Compares the batches by their last tick, because the first one may begin at or before tick
    // 30 and still hold newer ticks. Its end must lie above 30, or it would bring nothing new, and
    // within one batch length of it, or ticks would be skipped.
    first = std::min(first, batch.firstTick + batch.count - 1);
    last = std::max(last, batch.firstTick + batch.count - 1);
  }
  EXPECT_GT(first, 30);
  EXPECT_LE(first, 30 + LockstepSession::kMaxBatchTicks);
  EXPECT_GE(last, 60 - LockstepSession::kMaxBatchTicks) << "the open batch waits for its last ticks";
}

TEST_F(LockstepSessionTest, APeersChecksumIsComparedWithTheServersOwn) {
  ASSERT_TRUE(session.start({1}, 0, nullptr));
  ASSERT_TRUE(session.command(0, 7, {}, 0));
  run(1000);
  EXPECT_TRUE(session.reportChecksum(0, 60, 7));
  EXPECT_FALSE(session.reportChecksum(1, 60, 8));
  // The run ended at tick 60, so there is nothing to compare 61 with: the differing value 8 passes
  // and is not counted, which leaves one desync.
  EXPECT_TRUE(session.reportChecksum(1, 61, 8)) << "a tick the server kept no checksum of is not judged";
  EXPECT_EQ(session.desyncs(), 1);
}

}  // namespace
