/*
 * Plays computer games on one simulation runner, a tick at a time, and folds every verified frame
 * into the tally's checksum. playAll strings single games or matches together; for each game
 * playGame builds a start record, starts the runner and ticks until the event handler has seen the
 * game end. The handlers and the loop share over_ and end_, which carry the result from the event
 * back to playGame. Any failure goes through fail, which stores the reason, stops the runner and
 * ends the whole run.
 */
#include "tools/selfplay/sim_match.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <random>

#include "simulation/checker_steps.h"
#include "simulation/editor_assets.h"
#include "simulation/events.h"
#include "simulation/local_match.h"
#include "simulation/new_game_record.h"

namespace {

// Bounds the loop in playGame, so that a stalled game becomes a reported failure instead of
// running forever.
constexpr int kTickLimitPerGame = 2'000'000;

// FNV-1a over the eight bytes of value, lowest first, taken by shifts so that the host's byte
// order does not matter. The result depends on the order of the calls, so the same frames in
// another order give another checksum.
void fold(uint64_t& hash, uint64_t value) {
  for (int i = 0; i < 8; ++i) hash = (hash ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
}

class SimulatedPlay {
 public:
  SimulatedPlay(const SimOptions& options, SimTally& tally)
      : options_(options), tally_(tally), rng_(options.seed), runner_(makeRunner(options, syncTest_)) {
    sim::EditorAssets::AddTo(runner_->assets());
    ended_ = runner_->events().subscribe<sim::EventTurnEnded>([this](const sim::EventTurnEnded& e) {
      // Only the first game-over event of a game is kept; playGame clears over_ before the first
      // tick of the next one.
      if (e.GameOver && !over_) {
        over_ = true;
        end_ = e;
      }
    });
    cube_ = runner_->events().subscribe<sim::EventCubeCommandReceived>([this](const sim::EventCubeCommandReceived& e) {
      if (e.Data.Request) ++tally_.offers;
      else ++(e.Data.Decision ? tally_.takes : tally_.passes);
    });
  }

  // One game; the winner's colour and the points it won, or -1 on a failure.
  int playGame(int crawford, int& points) {
    const sim::RuntimeConfig config = startRecord(crawford);
    std::string error;
    if (!sim::StartLocalMatch(*runner_, config, {}, &error)) return fail("the match does not start: " + error);
    over_ = false;
    int ticks = 0;
    while (!over_) {
      if (++ticks > kTickLimitPerGame) return fail("a game did not end");
      runner_->runTicks(1);
      const sim::Frame& frame = *runner_->verifiedFrame();
      // Tested before the frame is folded, so a desync is reported at the first tick that shows
      // it.
      if (syncTest_ && syncTest_->mismatches() > 0) return fail(describe(*syncTest_->firstMismatch()));
      fold(tally_.checksum, frame.checksum());
      for (int color : {0, 1})
        if (sim::CheckerCount(frame.global().Position, color) != 15)
          return fail("the checker count of colour " + std::to_string(color) + " in tick " +
                      std::to_string(frame.tick()));
    }
    tally_.ticks += ticks;
    if (syncTest_) tally_.replayedTicks = syncTest_->replayedTicks();
    const sim::Frame& frame = *runner_->verifiedFrame();
    int winner = -1;
    for (const auto& [entity, actor] : frame.each<sim::Actor>())
      if (actor.EndState == sim::EndState::Win) winner = actor.Color;
    if (winner < 0) return fail("a game ended without a winner");
    const int value = end_.GameValue;
    // A gammon (2) with the cube at 4 scores 8 points.
    points = value * end_.Multiplier;
    ++tally_.games;
    ++tally_.wins[winner];
    if (value == 2) ++tally_.gammons[winner];
    if (value == 3) ++tally_.backgammons[winner];
    tally_.points[winner] += points;
    tally_.highestCube = std::max(tally_.highestCube, end_.Multiplier);
    runner_->stop();
    return winner;
  }

  bool playAll() {
    if (options_.matchTo <= 0) {
      for (int game = 0; game < options_.games; ++game) {
        int points = 0;
        if (playGame(0, points) < 0) return false;
      }
      return true;
    }
    for (int match = 0; match < options_.games; ++match) {
      long long score[2] = {0, 0};
      bool crawfordPlayed = false;
      const int goal = options_.matchTo;
      while (score[0] < goal && score[1] < goal) {
        // The first game after a side reaches match point has no cube.
        int crawford = crawfordPlayed ? 2 : 0;
        // In a match to 5, reaching 4-2 makes the next game the Crawford game (1), and all later
        // games of the match get 2. In a match to 1, goal - 1 is 0, so the first game is already
        // the Crawford game.
        if (!crawfordPlayed && (score[0] == goal - 1 || score[1] == goal - 1)) {
          crawford = 1;
          crawfordPlayed = true;
          ++tally_.crawfordGames;
        }
        int points = 0;
        const int winner = playGame(crawford, points);
        if (winner < 0) return false;
        score[winner] += points;
      }
      ++tally_.matches;
      ++tally_.matchWins[score[0] >= goal ? 0 : 1];
    }
    return true;
  }

 private:
  // The sync-test runner when asked for (also kept in `syncTest`), the local runner otherwise.
  static std::unique_ptr<sim::LocalRunner> makeRunner(const SimOptions& options, sim::SyncTestRunner*& syncTest) {
    if (!options.syncTest) return std::make_unique<sim::LocalRunner>();
    auto runner = std::make_unique<sim::SyncTestRunner>();
    // A plain pointer beside the owning one; it stays valid because runner_ keeps this runner
    // until the object is destroyed.
    syncTest = runner.get();
    return runner;
  }

  static std::string describe(const platform::lockstep::SyncMismatch& mismatch) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "desync: tick %" PRId32 " replayed from the previous frame has checksum %016" PRIx64
                  ", the verified frame %016" PRIx64,
                  mismatch.tick, mismatch.replayed, mismatch.verified);
    return text;
  }

  sim::RuntimeConfig startRecord(int crawford) {
    // Each game draws twice, the seed first and then the 0 or 1, in separate statements that fix
    // the order. Swapping them or adding a draw changes every later game of a seeded run.
    const int32_t seed = std::uniform_int_distribution<int32_t>(1, 999999)(rng_);
    sim::RuntimeConfig config = sim::NewGameRecord(seed, std::uniform_int_distribution<int>(0, 1)(rng_));
    config.FillRoomWithBots = true;  // both seats are the computer's, at once
    config.KILevelWhite = options_.whiteLevel;
    config.KILevelBlack = options_.blackLevel;
    config.KIAggroWhite = options_.whiteAggro;
    config.KIAggroBlack = options_.blackAggro;
    config.Doubling = options_.cube && crawford != 1;
    config.Crawford = crawford;
    return config;
  }

  // Always returns -1, so playGame can hand it straight on as its result.
  int fail(std::string reason) {
    tally_.failure = std::move(reason);
    runner_->stop();
    return -1;
  }

  const SimOptions& options_;
  SimTally& tally_;
  std::mt19937 rng_;
  // Must stay declared before runner_: members are initialised in this order, and makeRunner
  // writes this pointer while runner_ is being built. Declared later, it would be reset to null
  // afterwards.
  sim::SyncTestRunner* syncTest_ = nullptr;  // runner_ when it is the sync-test runner
  std::unique_ptr<sim::LocalRunner> runner_;
  // Declared after runner_, so the subscriptions are destroyed before the runner whose events they
  // belong to.
  platform::lockstep::Subscription ended_, cube_;
  bool over_ = false;
  sim::EventTurnEnded end_;
};

}  // namespace

bool playSimulated(const SimOptions& options, SimTally& tally) {
  SimulatedPlay play(options, tally);
  return play.playAll();
}
