// The relay's reports of finished games, end to end: the real bg-relay and
// bg-backend programs on loopback (the relay ten times faster than the game's
// clock), the players' accounts and tickets from the backend, two headless
// peers playing their seats, and the statistics the backend books.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/base/format.h"
#include "play_peers.h"
#include "servers/backend/backend_harness.h"
#include "servers/relay/report_key.h"
#include "servers/relay/report_queue.h"
#include "simulation/components.h"
#include "tools/relay_load/online_peer.h"

namespace {

namespace fs = std::filesystem;
using backend_test::Api;
using backend_test::Json;
using relay_load::OnlinePeer;

constexpr int kMatchMs = 120000;
constexpr uint32_t kPeerTimeoutMs = 800;

std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string textOf(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits until `done` holds; false when `ms` pass first.
bool waitUntil(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

class MatchReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("BG_DATA_DIR");
    folder = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
             ("match-report-" + backend_test::randomSuffix());
    relayData = folder / "relay";
    fs::create_directories(relayData);
    // The relay's report key and the ticket keys, which the backend signs with.
    const std::string make =
        platform::concat(BG_RELAY_PROGRAM, " --create-keys --data '", relayData.string(), "' >/dev/null");
    ASSERT_EQ(std::system(make.c_str()), 0);
    ASSERT_TRUE(fs::exists(relayData / "report_signing.key"));
    EXPECT_EQ(
        fs::status(relayData / "report_signing.key").permissions() & (fs::perms::group_all | fs::perms::others_all),
        fs::perms::none);
    startBackend(0);
  }
  void TearDown() override {
    relay.stop(9);
    backendServer.stop(9);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // The backend on `port` (0: a free one, kept for its restarts).
  void startBackend(int port) {
    std::vector<std::string> command = {BG_BACKEND_PROGRAM,
                                        "--port",
                                        std::to_string(port),
                                        "--exit-with-parent",
                                        "--password-cost",
                                        "test",
                                        "--workers",
                                        "8",
                                        "--accounts-per-address",
                                        "100000",
                                        "--relay-key",
                                        (relayData / "report_signing.pub").string(),
                                        "--ticket-keys",
                                        relayData.string()};
    for (const auto& a : storage.arguments()) command.push_back(a);
    ASSERT_TRUE(backendServer.startCommand(command)) << "bg-backend did not start";
    backendPort = backendServer.port();
  }
  void startRelay() {
    ASSERT_TRUE(relay.startCommand({BG_RELAY_PROGRAM, "--port", "0", "--data", relayData.string(), "--backend",
                                    platform::concat("http://127.0.0.1:", backendPort), "--ticks-per-second", "600",
                                    "--timeout-ms", std::to_string(kPeerTimeoutMs)}))
        << "bg-relay did not start";
  }

  // A logged-in player with a display name; its relay ticket.
  struct Player {
    std::unique_ptr<Api> api;
    std::string name, ticket;
  };
  Player player(const std::string& name) {
    Player p{std::make_unique<Api>(backendPort), name, {}};
    EXPECT_EQ(p.api->loginDevice("device-" + name + backend_test::randomSuffix()).status, 200);
    EXPECT_EQ(p.api->call("account/display-name", {{"displayName", name}}).status, 200);
    auto answer = p.api->call("account/ticket");
    EXPECT_EQ(answer.status, 200);
    if (answer.status == 200) p.ticket = answer.data()["ticket"];
    return p;
  }
  // The player's statistic, 0 when it is not there.
  static int64_t statistic(Player& p, const std::string& name) {
    auto answer = p.api->call("statistics/get", {{"names", {name}}});
    EXPECT_EQ(answer.status, 200);
    for (const auto& entry : answer.data()["statistics"])
      if (entry["name"] == name) return entry["value"];
    return 0;
  }

  std::unique_ptr<OnlinePeer> peer(Player& p, bool create, uint32_t seed, int32_t playerTtlMs = 0,
                                   OnlinePeer::Plan plan = {}) {
    if (plan.room.empty()) plan.room = "Match";
    plan.create = create;
    plan.driverSeed = seed;
    plan.playerTtlMs = playerTtlMs;
    plan.timeoutMs = kPeerTimeoutMs;
    auto made = std::make_unique<OnlinePeer>(plan);
    EXPECT_TRUE(made->connect("127.0.0.1", static_cast<uint16_t>(relay.port()), p.ticket));
    return made;
  }
  static bool play(std::vector<OnlinePeer*> peers, const std::function<bool()>& done, int ms = kMatchMs) {
    return relaytest::playPeers(peers, done, ms);
  }
  // The player number and the points of the winner of a peer's finished game.
  static std::pair<int, int> winnerOf(const OnlinePeer& p) {
    for (const auto& [entity, actor] : p.frame()->each<sim::Actor>())
      if (actor.EndState == sim::EndState::Win) return {actor.Player.number(), p.frame()->global().GameValue};
    return {-1, 0};
  }
  fs::path queueFile() const { return relayData / "match_reports.queue"; }

  fs::path folder, relayData;
  backend_test::Storage storage;
  backend::BackendProcess backendServer, relay;
  int backendPort = 0;
};

TEST_F(MatchReportTest, AGameIsBookedOnceAcrossABackendOutageAndARelayRestart) {
  Player anna = player("Anna"), ben = player("Ben");
  backendServer.stop();  // the outage
  startRelay();
  auto a = peer(anna, true, 41);
  auto b = peer(ben, false, 42);
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return a->endFrame && b->endFrame; }));
  const auto [winner, points] = winnerOf(*a);
  ASSERT_GE(winner, 0);
  ASSERT_GE(points, 1);
  Player& won = winner == a->runner().localPlayer() ? anna : ben;
  Player& lost = &won == &anna ? ben : anna;
  // The report waits in the queue file while nobody answers.
  ASSERT_TRUE(waitUntil([&] { return linesOf(queueFile()).size() == 1; }, 10000));
  const std::string waiting = linesOf(queueFile())[0];
  const Json report = Json::parse(waiting);
  EXPECT_EQ(report["players"].size(), 2u);
  EXPECT_TRUE(report.contains("matchId"));
  a.reset(), b.reset();
  relay.stop();  // the restart: the queue is read back
  EXPECT_EQ(linesOf(queueFile()), std::vector<std::string>{waiting});
  startBackend(backendPort);
  startRelay();
  ASSERT_TRUE(waitUntil([&] { return linesOf(queueFile()).empty(); }, 30000)) << textOf(relayData / "relay.log");
  EXPECT_EQ(statistic(won, "wins"), points);
  EXPECT_EQ(statistic(won, "PointsWeekly"), points);
  EXPECT_EQ(statistic(won, "losses"), 0);
  EXPECT_EQ(statistic(lost, "losses"), 1);
  EXPECT_EQ(statistic(lost, "wins"), 0);

  // The relay went down after the backend booked and before the report left
  // the queue: sent again, it is booked once.
  relay.stop();
  {
    std::ofstream out(queueFile(), std::ios::app);
    out << waiting << '\n';
  }
  startRelay();
  ASSERT_TRUE(waitUntil([&] { return linesOf(queueFile()).empty(); }, 30000));
  EXPECT_NE(textOf(relayData / "relay.log").find("was booked before"), std::string::npos);
  EXPECT_EQ(statistic(won, "wins"), points);
  EXPECT_EQ(statistic(lost, "losses"), 1);
}

TEST_F(MatchReportTest, APlayerWhoLeavesTheRoomMidMatchIsBookedALoss) {
  Player anna = player("Anna"), ben = player("Ben");
  startRelay();
  auto a = peer(anna, true, 51);
  auto b = peer(ben, false, 52);
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return a->tick() > 300 && b->tick() > 300; }));
  ASSERT_FALSE(a->endFrame);
  ASSERT_TRUE(b->client().leaveRoom());
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return a->endFrame.has_value(); }));
  EXPECT_EQ(a->frame()->global().EndReason, sim::EndReason::Quit);
  ASSERT_TRUE(waitUntil([&] { return statistic(ben, "losses") == 1; }, 30000)) << textOf(relayData / "relay.log");
  EXPECT_EQ(statistic(anna, "wins"), 1);
  EXPECT_EQ(statistic(anna, "losses"), 0);
  EXPECT_NE(textOf(relayData / "relay.log").find(", quit, tick "), std::string::npos);
}

TEST_F(MatchReportTest, ATimedOutTurnGivesOneResultOnThePeersAndTheRelay) {
  Player anna = player("Anna"), ben = player("Ben");
  startRelay();
  auto a = peer(anna, true, 61);
  auto b = peer(ben, false, 62);
  // Past the opening roll (whose turn has no clock), Ben stops playing his turns.
  ASSERT_TRUE(
      play({a.get(), b.get()}, [&] { return b->frame() && b->tick() > 200 && !b->frame()->global().FirstRoll; }));
  b->stallOwnTurns();
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return a->endFrame && b->endFrame; }));
  EXPECT_EQ(a->endFrame, b->endFrame);
  EXPECT_EQ(a->frame()->global().EndReason, sim::EndReason::Timeout);
  const auto [winner, points] = winnerOf(*a);
  EXPECT_EQ(winner, a->runner().localPlayer());
  EXPECT_EQ(points, 1);
  ASSERT_TRUE(waitUntil([&] { return statistic(ben, "losses") == 1; }, 30000)) << textOf(relayData / "relay.log");
  EXPECT_EQ(statistic(anna, "wins"), 1);
  // The relay's own run ended the same game in the same tick.
  const std::string log = textOf(relayData / "relay.log");
  EXPECT_NE(
      log.find(platform::concat("game 1, winner player ", winner, ", 1 points, timeout, tick ", a->endFrame->first)),
      std::string::npos)
      << log;
  EXPECT_EQ(log.find("differs from the server's"), std::string::npos) << log;
}

// A modified client's records: the running relay refuses them, and the
// match runs from what it admits.
TEST_F(MatchReportTest, TheRelayRefusesAStartOrPlayerRecordUnlikeTheOnlineStartOrTheSendersTicket) {
  Player anna = player("Anna"), ben = player("Ben");
  startRelay();
  {
    // Both send a start of their own choosing: no match starts.
    OnlinePeer::Plan forced, slow;
    forced.editStart = [](sim::RuntimeConfig& c) { c.Forced0 = c.Forced1 = 6; };
    slow.editStart = [](sim::RuntimeConfig& c) { c.MaxTime = 999 * 60; };
    auto a = peer(anna, true, 91, 0, forced);
    auto b = peer(ben, false, 92, 0, slow);
    ASSERT_FALSE(play(
        {a.get(), b.get()}, [&] { return a->client().lockstep().started || b->client().lockstep().started; }, 3000));
    const std::string log = textOf(relayData / "relay.log");
    EXPECT_NE(log.find("not an online start: forced dice 6 and 6"), std::string::npos) << log;
    EXPECT_NE(log.find("not an online start: a clock of 59940 ticks a turn"), std::string::npos) << log;
  }
  // Fresh tickets: the relay lets each in once.
  for (Player* p : {&anna, &ben}) p->ticket = p->api->call("account/ticket").data()["ticket"];
  OnlinePeer::Plan impostor, honest;
  impostor.room = honest.room = "Match2";
  impostor.editPlayer = [&](sim::RuntimePlayer& me) { me.BackendID = ben.api->accountId; };
  auto a = peer(anna, true, 93, 0, impostor);
  auto b = peer(ben, false, 94, 0, honest);
  // Anna's record is refused: her seat waits 15 s (of the match's clock) for one, then a computer takes it.
  ASSERT_TRUE(play({a.get(), b.get()}, [&] { return b->frame() && b->frame()->count<sim::Actor>() == 2; }));
  for (const auto& [entity, actor] : b->frame()->each<sim::Actor>())
    EXPECT_EQ(actor.IsBot, actor.Player.number() == a->runner().localPlayer()) << actor.Player.number();
  EXPECT_NE(textOf(relayData / "relay.log").find("an account other than the ticket's"), std::string::npos);
}

// The queue on its own against the real backend: what the backend answers
// decides whether a report leaves the queue.
TEST_F(MatchReportTest, TheQueueKeepsAReportTheBackendDidNotTakeAndSetsAsideOneItRefusesAsMalformed) {
  Player anna = player("Anna"), ben = player("Ben");
  std::string reason;
  auto keys = relay_server::ReadReportKey((relayData / "report_signing.key").string(), &reason);
  ASSERT_TRUE(keys) << reason;
  auto game = [&](const std::string& matchId, const std::string& winnerAccount) {
    relay_server::MatchReport report;
    report.matchId = matchId;
    report.room = "Room";
    report.game.points = 2;
    report.game.endReason = "normal";
    report.game.humans = {{winnerAccount, 0, 0, true, 2, false}, {ben.api->accountId, 1, 1, false, 0, false}};
    return report;
  };
  const std::string url = platform::concat("http://127.0.0.1:", backendPort);
  auto pollUntil = [](relay_server::ReportQueue& queue, const std::function<bool()>& done) {
    return waitUntil(
        [&] {
          queue.poll();
          return done();
        },
        20000);
  };
  {
    // Signed with another key: the backend refuses it as not the relay's, and it waits.
    relay_server::ReportQueue queue((folder / "other.queue").string(), platform::tickets::KeyPair::generate(), url);
    queue.report(game("m-other", anna.api->accountId));
    ASSERT_TRUE(pollUntil(queue, [&] { return queue.counts().failures >= 1; }));
    EXPECT_EQ(queue.waiting(), 1u);
    EXPECT_EQ(linesOf(folder / "other.queue").size(), 1u);
  }
  relay_server::ReportQueue queue(queueFile().string(), keys, url);
  queue.report(game("m-bad", std::string(40, 'x')));  // no account id is that long
  queue.report(game("m-good", anna.api->accountId));
  ASSERT_TRUE(pollUntil(queue, [&] { return queue.waiting() == 0; }));
  EXPECT_EQ(queue.counts().refused, 1u);
  EXPECT_EQ(queue.counts().booked, 1u);
  EXPECT_EQ(linesOf(fs::path(queueFile().string() + ".refused")).size(), 1u);
  EXPECT_TRUE(linesOf(queueFile()).empty());
  EXPECT_EQ(statistic(anna, "wins"), 2);
  EXPECT_EQ(statistic(ben, "losses"), 1);
}

}  // namespace
