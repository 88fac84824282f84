// The networked runner against an in-memory input authority built on the
// engine's own scheduler: it runs the authority's start record, computes a
// tick only once it is confirmed, sends its checksums, and goes on from a
// snapshot of a verified frame to the same frames as a run that never stopped.
#include "platform/lockstep/network_runner.h"

#include <gtest/gtest.h>

#include <map>

#include "toy_game.h"

namespace {

using namespace toy;
using platform::lockstep::ConfirmedStart;
using platform::lockstep::InputScheduler;
using platform::lockstep::NetworkRunner;
using platform::lockstep::TickLink;

// The authority of a two-player match, and one peer's line to it.
class Authority {
 public:
  // The first record that reaches the authority. Later ones do not replace it, and until it is set
  // confirmedStart has nothing to hand out.
  std::optional<std::vector<uint8_t>> record;
  InputScheduler scheduler{2};
  // Holds the ticks without gaps from tick 1, so tick n is at index n - 1 and the size is the
  // number of the last confirmed tick.
  std::vector<TickInput> confirmed;
  bool present[2] = {true, true};

  // Closes the given number of ticks, numbered on from the last one: after three confirmed ticks
  // the next is 4. Only what the peers enqueued before this call can get into these ticks.
  // Presence is written after assign, so the test's flags have the last word.
  void confirm(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      TickInput input;
      input.tick = static_cast<int32_t>(confirmed.size()) + 1;
      input.players.resize(2);
      scheduler.assign(input);
      for (int p = 0; p < 2; ++p) input.players[p].present = present[p];
      confirmed.push_back(input);
    }
  }
};

class PeerLink final : public TickLink {
 public:
  PeerLink(Authority& authority, int player) : authority_(authority), player_(player) {}
  // Answers true even when the record is not the one kept. A peer whose record came second learns
  // it only from the bytes that confirmedStart returns.
  bool sendStartRecord(std::span<const uint8_t> record) override {
    if (!authority_.record) authority_.record = std::vector<uint8_t>(record.begin(), record.end());
    return true;
  }
  bool sendPlayerData(std::span<const uint8_t> record) override {
    return authority_.scheduler.enqueuePlayerData(player_, {record.begin(), record.end()});
  }
  bool sendCommand(const RawCommand& command) override { return authority_.scheduler.enqueueCommand(player_, command); }
  void sendChecksum(int32_t tick, uint64_t checksum) override { checksums[tick] = checksum; }
  void requestTicksAfter(int32_t tick) override { resentAfter = tick; }
  std::optional<ConfirmedStart> confirmedStart() override {
    if (!authority_.record) return std::nullopt;
    return ConfirmedStart{*authority_.record, 2, player_};
  }
  // Because tick n is at index n - 1, the index `after` is the tick that follows it: with after =
  // 3 and five ticks confirmed this returns tick 4, and with after = 5 nothing. A negative value
  // must not come in, as the cast would make it a huge index.
  bool nextTick(int32_t after, TickInput& input) override {
    if (after >= static_cast<int32_t>(authority_.confirmed.size())) return false;
    input = authority_.confirmed[static_cast<size_t>(after)];
    return true;
  }

  std::map<int32_t, uint64_t> checksums;
  // Starts at -1, which is no tick number, so a request after tick 0 can be told from no request
  // at all.
  int32_t resentAfter = -1;

 private:
  Authority& authority_;
  int player_;
};

class NetworkRunnerTest : public ::testing::Test {
 protected:
  // The order of these members matters: the links refer to the authority, and the runners are
  // started over the links. Declared last, the runners are destroyed first, while what they use
  // still exists.
  Authority authority;
  PeerLink linkA{authority, 0}, linkB{authority, 1};
  std::shared_ptr<Log> log = std::make_shared<Log>();
  NetworkRunner<Game> a, b;
};

TEST_F(NetworkRunnerTest, EveryPeerRunsTheFirstStartRecordAndComputesOnlyConfirmedTicks) {
  std::string error;
  // The seeds 1 and 2 differ so that the frames show whose record was run.
  ASSERT_TRUE(a.start(startRecord(1), recorders(log), linkA, &error)) << error;
  ASSERT_TRUE(b.start(startRecord(2), recorders(log), linkB, &error)) << error;
  Player anna;
  anna.name = "Anna";
  ASSERT_TRUE(a.sendPlayerData(anna));  // held until the start is confirmed
  EXPECT_TRUE(a.isWaitingForStart());
  EXPECT_EQ(a.verifiedFrame(), nullptr);

  // No tick is confirmed yet, so the result is 0, but this update takes the confirmed start, and
  // from here on there is a verified frame.
  EXPECT_EQ(a.update(), 0);
  EXPECT_EQ(b.update(), 0);
  ASSERT_NE(a.verifiedFrame(), nullptr);
  EXPECT_EQ(a.verifiedFrame()->runtimeConfig().Seed, 1);
  EXPECT_EQ(b.verifiedFrame()->runtimeConfig().Seed, 1) << "the second peer runs the first record";
  EXPECT_EQ(b.localPlayer(), 1);

  // Has to be sent before confirm, which moves the queued command into a tick. Three ticks then
  // still give a single 5 in the list.
  ASSERT_TRUE(b.sendCommand(kAddType, Add{5}));
  authority.confirm(3);
  EXPECT_EQ(a.update(), 3);
  EXPECT_EQ(a.update(), 0) << "nothing beyond the confirmed ticks";
  EXPECT_EQ(b.update(), 3);
  for (auto* runner : {&a, &b}) {
    const Frame& frame = *runner->verifiedFrame();
    EXPECT_EQ(frame.tick(), 3);
    EXPECT_EQ(frame.global().received, std::vector<int32_t>{5});
    ASSERT_NE(frame.playerData(0), nullptr);
    EXPECT_EQ(frame.playerData(0)->name, "Anna");
  }
  EXPECT_EQ(a.verifiedFrame()->checksum(), b.verifiedFrame()->checksum());
}

TEST_F(NetworkRunnerTest, ChecksumsGoToTheAuthorityEverySecondOfTicks) {
  ASSERT_TRUE(a.start(startRecord(), recorders(log), linkA));
  a.update();
  // Of 130 ticks only 60 and 120 are whole multiples of 60. One update has to get as far as tick
  // 120 for this to hold.
  authority.confirm(130);
  a.update();
  ASSERT_EQ(linkA.checksums.size(), 2u);
  EXPECT_TRUE(linkA.checksums.count(60) && linkA.checksums.count(120));
}

TEST_F(NetworkRunnerTest, APeerFarBehindCatchesUpOverSeveralUpdatesNotInOne) {
  ASSERT_TRUE(a.start(startRecord(), recorders(log), linkA));
  a.update();
  const int cap = NetworkRunner<Game>::kMaxTicksPerUpdate;
  // Two full updates and a rest of 7: the rest shows that the last update ends at the confirmed
  // ticks and not at the cap.
  authority.confirm(2 * cap + 7);
  EXPECT_EQ(a.update(), cap);
  EXPECT_EQ(a.update(), cap);
  EXPECT_EQ(a.update(), 7);
  EXPECT_EQ(a.verifiedFrame()->tick(), 2 * cap + 7);
}

TEST_F(NetworkRunnerTest, ATickWithMorePlayersThanTheMatchHoldsIsCutToTheMatch) {
  ASSERT_TRUE(a.start(startRecord(), recorders(log), linkA));
  a.update();
  authority.confirm(2);
  // The list is changed after confirm, which itself makes only ticks of two seats.
  authority.confirmed[0].players.resize(40);  // an authority's tick listing seats the match lacks
  authority.confirmed[1].players.resize(1);   // and one listing too few
  EXPECT_EQ(a.update(), 2);
  EXPECT_EQ(a.verifiedFrame()->tick(), 2);
  EXPECT_EQ(a.verifiedFrame()->playerCount(), 2);
}

TEST_F(NetworkRunnerTest, APeerGoesOnFromASnapshotToTheFramesOfARunThatNeverStopped) {
  ASSERT_TRUE(a.start(startRecord(), recorders(log), linkA));
  ASSERT_TRUE(b.start(startRecord(), recorders(log), linkB));
  a.update();
  b.update();
  // Four rounds of 20 ticks bring both peers to tick 80, where the snapshot is taken. Three rounds
  // of 25 follow for the first peer alone, which ends at tick 155.
  for (int value = 1; value <= 4; ++value) {
    ASSERT_TRUE(a.sendCommand(kAddType, Add{value}));
    authority.confirm(20);
    a.update();
    b.update();
  }
  auto snapshot = b.verifiedFrame()->toBytes();
  ASSERT_TRUE(snapshot);
  const int32_t at = b.verifiedFrame()->tick();
  b.stop();
  // The snapshot still has player 1 present. The absence checked at the end can therefore come
  // only from the ticks computed after the resume.
  authority.present[1] = false;
  for (int value = 5; value <= 7; ++value) {
    ASSERT_TRUE(a.sendCommand(kAddType, Add{value}));
    authority.confirm(25);
    a.update();
  }
  std::string error;
  auto record = Start::ToByteArray(startRecord());
  ASSERT_TRUE(b.resume(*record, recorders(log), *snapshot, 1, 2, linkB, &error)) << error;
  // The request names the snapshot's own tick, 80, so the first tick wanted is 81; nothing already
  // contained in the snapshot is applied twice.
  EXPECT_EQ(linkB.resentAfter, at);
  EXPECT_EQ(b.verifiedFrame()->tick(), at);
  // A single update makes up all 75 missing ticks, so the cap per update must not be lower than
  // that.
  b.update();
  EXPECT_EQ(b.verifiedFrame()->tick(), a.verifiedFrame()->tick());
  EXPECT_EQ(b.verifiedFrame()->checksum(), a.verifiedFrame()->checksum());
  EXPECT_EQ(b.verifiedFrame()->global().received, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(b.verifiedFrame()->isPresent(1));
}

TEST_F(NetworkRunnerTest, ASnapshotThatDoesNotReadBackStartsNothing) {
  ASSERT_TRUE(a.start(startRecord(), recorders(log), linkA));
  a.update();
  authority.confirm(5);
  a.update();
  auto snapshot = a.verifiedFrame()->toBytes();
  ASSERT_TRUE(snapshot);
  auto record = Start::ToByteArray(startRecord());
  // Nothing, half, and all but the last byte. The same runner is used for each length, so a failed
  // resume must also leave it fit for another attempt.
  for (size_t keep : {size_t{0}, snapshot->size() / 2, snapshot->size() - 1}) {
    std::vector<uint8_t> cut(snapshot->begin(), snapshot->begin() + static_cast<long>(keep));
    std::string error;
    EXPECT_FALSE(b.resume(*record, recorders(log), cut, 1, 2, linkB, &error)) << keep;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(b.isRunning());
  }
}

}  // namespace

namespace {

// Through the runners' one interface, as the table uses every runner: this
// peer sends for its own player only, and update's frame time does not
// change which ticks are computed.
TEST_F(NetworkRunnerTest, ThroughTheRunnerInterfaceAPeerSendsForItsOwnPlayerOnly) {
  platform::lockstep::Runner<Game>& runner = b;
  ASSERT_TRUE(b.start(startRecord(), recorders(log), linkB));
  Player bea;
  bea.name = "Bea";
  // The number 0 is not this peer's. The check on playerData(1) below shows that the record went
  // out under the number given at the start.
  EXPECT_TRUE(runner.sendPlayerData(0, bea)) << "any number is taken before the start is confirmed";
  EXPECT_FALSE(runner.isRunning());
  // Ten seconds yield no tick because none is confirmed, and further down a frame time of 0.0
  // yields both confirmed ticks.
  EXPECT_EQ(runner.update(10.0), 0);
  ASSERT_TRUE(runner.isRunning());
  EXPECT_EQ(runner.playerCount(), 2);
  EXPECT_TRUE(runner.isLocalPlayer(1));
  EXPECT_FALSE(runner.isLocalPlayer(0));

  auto raw = platform::lockstep::encodeCommand(kAddType, Add{9});
  ASSERT_TRUE(raw);
  // The local number is known by now, so a foreign one is refused. The list holding one 9 at the
  // end shows that this command never reached a tick.
  EXPECT_FALSE(runner.sendCommand(0, *raw)) << "the other peer's player";
  EXPECT_FALSE(runner.sendPlayerData(0, bea));
  EXPECT_TRUE(runner.sendCommand(1, *raw));
  authority.confirm(2);
  EXPECT_EQ(runner.update(0.0), 2);
  const Frame& frame = *runner.verifiedFrame();
  EXPECT_EQ(frame.global().received, std::vector<int32_t>{9});
  ASSERT_NE(frame.playerData(1), nullptr) << "the record sent before the start is the local player's";
  EXPECT_EQ(frame.playerData(1)->name, "Bea");
  runner.stop();
  EXPECT_FALSE(runner.isRunning());
}

}  // namespace
