// Whole matches through a real relay server: two peers, each playing its own
// seat with the table driver, on the networked runner. The server runs its
// sessions ten times faster than the game's clock so that a match takes
// seconds; the game's ticks are the same.
#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/lockstep/simulation.h"
#include "play_peers.h"
#include "relay_fixture.h"
#include "servers/relay/backgammon_match.h"
#include "servers/relay/match_result_report.h"
#include "simulation/components.h"
#include "simulation/editor_assets.h"
#include "simulation/system_setup.h"
#include "support/local_run.h"
#include "tools/relay_load/online_peer.h"

namespace {

using namespace relaytest;
using relay_load::OnlinePeer;

constexpr int kMatchMs = 90000;

// Keeps the reports the room service hands on (from the server's thread).
class CapturedReports final : public relay_server::MatchReporter {
 public:
  void report(const relay_server::MatchReport& report) override {
    std::lock_guard lock(mutex_);
    reports_.push_back(report);
  }
  std::vector<relay_server::MatchReport> reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<relay_server::MatchReport> reports_;
};

class NetworkMatchTest : public RelayFixture {
 protected:
  void adjust(relay_server::ServerSettings& settings) override {
    settings.rooms.makeObserver = &relay_server::makeBackgammonMatch;
    settings.rooms.ticksPerSecond = 600;
    settings.rooms.reporter = &captured;
  }

  std::unique_ptr<OnlinePeer> peer(const std::string& name, bool create, uint32_t seed, int32_t playerTtlMs = 0,
                                   bool expertMode = false) {
    OnlinePeer::Plan plan;
    plan.room = "Match";
    plan.create = create;
    plan.driverSeed = seed;
    plan.expertMode = expertMode;
    plan.playerTtlMs = playerTtlMs;
    plan.timeoutMs = kTimeoutMs;
    auto made = std::make_unique<OnlinePeer>(plan);
    made->recordInputs = true;
    EXPECT_TRUE(made->connect("127.0.0.1", server->port(), ticketFor(name)));
    return made;
  }
  bool play(std::vector<OnlinePeer*> peers, const std::function<bool()>& done, int ms = kMatchMs) {
    return relaytest::playPeers(peers, done, ms);
  }
  static uint64_t localRun(const std::vector<uint8_t>& startRecord,
                           const std::vector<platform::lockstep::TickInput>& inputs, int32_t tick) {
    return LocalRunChecksum(startRecord, inputs, tick);
  }
  // The seat of the player in a peer's frame.
  static const sim::Actor* seatOf(const OnlinePeer& p, int player) {
    for (const auto& [entity, actor] : p.frame()->each<sim::Actor>())
      if (actor.Player.number() == player) return &actor;
    return nullptr;
  }
  static const relay_server::SeatResult* seatIn(const relay_server::MatchReport& report, const std::string& account) {
    for (const auto& seat : report.game.humans)
      if (seat.accountId == account) return &seat;
    return nullptr;
  }

  CapturedReports captured;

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
  // Its report names both accounts with their colours and results, and the
  // game value (not times the cube) for the winner.
  const auto reports = captured.reports();
  ASSERT_EQ(reports.size(), 1u);
  const auto& report = reports[0];
  EXPECT_EQ(report.room, "Match");
  EXPECT_EQ(report.matchId.size(), 34u) << report.matchId;
  EXPECT_EQ(report.matchId.substr(32), "-1");
  EXPECT_EQ(report.game.endReason, "normal");
  EXPECT_FALSE(report.game.bot);
  ASSERT_EQ(report.game.humans.size(), 2u);
  for (auto [peer, account] : {std::pair{a.get(), "account-Anna"}, {b.get(), "account-Ben"}}) {
    const auto* seat = seatIn(report, account);
    ASSERT_TRUE(seat) << account;
    const sim::Actor* actor = seatOf(*a, peer->runner().localPlayer());
    EXPECT_EQ(seat->color, actor->Color) << account;
    EXPECT_EQ(seat->won, actor->EndState == sim::EndState::Win) << account;
    EXPECT_EQ(seat->points, seat->won ? a->frame()->global().GameValue : 0) << account;
    EXPECT_FALSE(seat->left) << account;
  }
  const auto text = nlohmann::json::parse(relay_server::ReportText(report));
  EXPECT_EQ(text["matchId"], report.matchId);
  ASSERT_EQ(text["players"].size(), 2u);
  for (const char* key : {"accountId", "color", "result", "points", "left"})
    EXPECT_TRUE(text["players"][0].contains(key)) << key;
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
  // The relay's report books a loss for the leaver and a win of 1 for the other.
  ASSERT_TRUE(pump([&] { return !captured.reports().empty(); }));
  const auto report = captured.reports()[0];
  EXPECT_EQ(report.game.endReason, "quit");
  const auto* left = seatIn(report, "account-Ben");
  const auto* stayed = seatIn(report, "account-Anna");
  ASSERT_TRUE(left && stayed);
  EXPECT_TRUE(left->left);
  EXPECT_FALSE(left->won);
  EXPECT_FALSE(stayed->left);
  EXPECT_TRUE(stayed->won);
  EXPECT_EQ(stayed->points, 1);
}

// A dropped player stays present for the room's player time to live: the
// game is not lost at once, and the peer back in the room plays it on.
TEST_F(NetworkMatchTest, APeerThatDropsAndComesBackWithinItsTimeToLiveFindsTheMatchRunning) {
  auto a = peer("Anna", true, 71, 20000);
  auto b = peer("Ben", false, 72, 20000);
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return a->tick() > 200 && b->tick() > 200; }));
  auto snapshot = b->frame()->toBytes();
  ASSERT_TRUE(snapshot);
  const int dropped = b->runner().localPlayer();
  b->client().simulateDisconnect();
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return !b->client().isConnected(); }));
  ASSERT_TRUE(b->connect("127.0.0.1", server->port(), ticketFor("Ben")));
  b->resumeFrom(*snapshot);
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return a->endFrame && b->endFrame; }));
  EXPECT_EQ(b->endFrame, a->endFrame);
  EXPECT_NE(a->frame()->global().EndReason, sim::EndReason::Quit);
  for (const auto& input : a->inputs) EXPECT_TRUE(input.players[dropped].present) << input.tick;
}

// Expert mode plays on in one run: every game is reported, each under its own id.
TEST_F(NetworkMatchTest, EveryGameOfAnExpertMatchIsReportedUnderAnIdOfItsOwn) {
  auto a = peer("Anna", true, 81, 0, true);
  auto b = peer("Ben", false, 82, 0, true);
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return a->gamesEnded >= 3 && b->gamesEnded >= 3; }));
  ASSERT_TRUE(pump([&] { return captured.reports().size() >= 3; }));
  std::set<std::string> ids;
  const auto reports = captured.reports();
  for (size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].game.game, static_cast<int>(i + 1));
    ids.insert(reports[i].matchId);
    int winners = 0;
    for (const auto& seat : reports[i].game.humans) {
      winners += seat.won;
      EXPECT_GE(seat.points, seat.won ? 1 : 0);
      EXPECT_LE(seat.points, seat.won ? 3 : 0) << "the game value, not times the cube";
    }
    EXPECT_EQ(winners, 1) << i;
  }
  EXPECT_EQ(ids.size(), reports.size());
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
