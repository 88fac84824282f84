// Whole matches through a real relay server: two peers, each playing its own
// seat with the table driver, on the networked runner. The server runs its
// sessions ten times faster than the game's clock so that a match takes
// seconds; the game's ticks are the same.
#include <gtest/gtest.h>

#include "platform/lockstep/simulation.h"
#include "relay_fixture.h"
#include "servers/relay/backgammon_match.h"
#include "simulation/components.h"
#include "simulation/editor_assets.h"
#include "simulation/system_setup.h"
#include "tools/relay_load/online_peer.h"

namespace {

using namespace relaytest;
using relay_load::OnlinePeer;

constexpr int kMatchMs = 90000;

class NetworkMatchTest : public RelayFixture {
 protected:
  void adjust(relay_server::ServerSettings& settings) override {
    settings.rooms.makeObserver = &relay_server::makeBackgammonMatch;
    settings.rooms.ticksPerSecond = 600;
  }

  std::unique_ptr<OnlinePeer> peer(const std::string& name, bool create, uint32_t seed, int32_t playerTtlMs = 0) {
    OnlinePeer::Plan plan;
    plan.room = "Match";
    plan.create = create;
    plan.driverSeed = seed;
    plan.playerTtlMs = playerTtlMs;
    plan.timeoutMs = kTimeoutMs;
    auto made = std::make_unique<OnlinePeer>(plan);
    made->recordInputs = true;
    EXPECT_TRUE(made->connect("127.0.0.1", server->port(), ticketFor(name)));
    return made;
  }
  // Steps the peers until `done`; false when the time is up.
  bool play(std::vector<OnlinePeer*> peers, const std::function<bool()>& done, int ms = kMatchMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      for (auto* p : peers) {
        p->step();
        if (p->failed()) {
          ADD_FAILURE() << p->failure();
          return false;
        }
      }
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
  }
  // The checksum of the frame a run of the start record on the inputs reaches
  // at `tick`, computed here without any network.
  static uint64_t localRun(const std::vector<uint8_t>& startRecord,
                           const std::vector<platform::lockstep::TickInput>& inputs, int32_t tick) {
    platform::lockstep::AssetStore assets;
    sim::EditorAssets::AddTo(assets);
    assets.lock();
    std::string reason;
    auto run = platform::lockstep::Simulation<sim::Game>::start(
        startRecord, {2, sim::SystemSetup::CreateSystems(), &assets, nullptr}, &reason);
    EXPECT_TRUE(run) << reason;
    if (!run) return 0;
    for (const auto& input : inputs) {
      if (input.tick > tick) break;
      EXPECT_EQ(input.tick, run->verified().tick() + 1);
      run->advanceVerified(input);
    }
    EXPECT_EQ(run->verified().tick(), tick);
    return run->verified().checksum();
  }
  static int presentFrom(const std::vector<platform::lockstep::TickInput>& inputs, int player, bool present) {
    for (const auto& input : inputs)
      if (input.players[static_cast<size_t>(player)].present == present) return input.tick;
    return -1;
  }
};

TEST_F(NetworkMatchTest, TwoPeersPlayAWholeMatchAndComputeWhatALocalRunOfTheSameInputsComputes) {
  auto a = peer("Anna", true, 11);
  auto b = peer("Ben", false, 12);
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return a->endFrame && b->endFrame; }));
  EXPECT_EQ(a->endFrame, b->endFrame);
  EXPECT_EQ(a->frame()->global().EndReason, sim::EndReason::Normal);
  // One start record for both, although each sent its own.
  ASSERT_TRUE(a->client().lockstep().started && b->client().lockstep().started);
  const auto& record = a->client().lockstep().started->startRecord;
  EXPECT_EQ(record, b->client().lockstep().started->startRecord);
  EXPECT_NE(a->runner().localPlayer(), b->runner().localPlayer());
  EXPECT_EQ(localRun(record, a->inputs, a->endFrame->first), a->endFrame->second);
  EXPECT_EQ(a->inputs.size(), b->inputs.size());
  // The server ran the match too: no checksum differed and it knows the result.
  pumpFor(50);
  stopServer();
  EXPECT_EQ(server->rooms().counts().desyncs, 0u);
  EXPECT_EQ(server->rooms().counts().matchesFinished, 1u);
}

TEST_F(NetworkMatchTest, APeerKilledMidMatchIsAbsentFromTheNextConfirmedTickAndTheMatchEndsForThePlayerGone) {
  auto a = peer("Anna", true, 21);
  auto b = peer("Ben", false, 22);
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return a->tick() > 300 && b->tick() > 300; }));
  const int killed = b->runner().localPlayer();
  const int32_t seenByKilled = b->tick();
  b.reset();  // gone without leaving the room
  ASSERT_TRUE(play({a.get()}, [&] { return a->endFrame.has_value(); }));
  const int32_t absent = presentFrom(a->inputs, killed, false);
  ASSERT_GT(absent, seenByKilled);
  for (const auto& input : a->inputs) EXPECT_EQ(input.players[killed].present, input.tick < absent) << input.tick;
  EXPECT_EQ(a->endFrame->first, absent) << "the match ends in the tick that shows the absence";
  EXPECT_EQ(a->frame()->global().EndReason, sim::EndReason::Quit);
  for (const auto& [entity, actor] : a->frame()->each<sim::Actor>())
    EXPECT_EQ(actor.EndState, actor.Player.number() == killed ? sim::EndState::Lost : sim::EndState::Win);
}

TEST_F(NetworkMatchTest, APeerThatLostItsConnectionResumesFromItsSnapshotAndReachesTheSameFrames) {
  auto a = peer("Anna", true, 31, 5000);
  auto b = peer("Ben", false, 32, 5000);
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return a->tick() > 200 && b->tick() > 200; }));
  auto snapshot = b->frame()->toBytes();
  ASSERT_TRUE(snapshot);
  const int32_t snapshotTick = b->tick();
  b->client().simulateDisconnect();
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return !b->client().isConnected() && a->endFrame; }));
  EXPECT_FALSE(b->endFrame);
  // Back in the room: the runner goes on from the snapshot with the ticks after it.
  ASSERT_TRUE(b->connect("127.0.0.1", server->port(), ticketFor("Ben")));
  b->inputs.clear();
  b->resumeFrom(*snapshot);
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return b->endFrame.has_value(); }));
  EXPECT_EQ(b->endFrame, a->endFrame);
  ASSERT_FALSE(b->inputs.empty());
  EXPECT_EQ(b->inputs.front().tick, snapshotTick + 1);
}

}  // namespace
