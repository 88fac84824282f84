#pragma once
// A match on the local runner as the application runs it: the project's
// assets, StartLocalMatch, the events written down, and the latest verified
// frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/format.h"
#include "sim_fixture.h"
#include "simulation/checker_steps.h"
#include "simulation/events.h"
#include "simulation/local_match.h"
#include "simulation/match_rules.h"

namespace simtest {

// A computer start record: both seats filled at once by computer players.
inline RuntimeConfig computerMatch(int whiteLevel = -1, int blackLevel = -1) {
  RuntimeConfig config = freshMatch();
  config.FillRoomWithBots = true;
  config.KILevelWhite = whiteLevel;
  config.KILevelBlack = blackLevel;
  config.KIAggroWhite = config.KIAggroBlack = 1.0f;
  return config;
}

inline RuntimePlayer humanRecord(int id, int color) {
  RuntimePlayer record;
  record.PrototypeRef = EditorAssets::HumanPrototype;
  record.DisplayName = platform::concat("Player ", id);
  record.id = id;
  record.Color = color;
  return record;
}

class RunnerFixture : public ::testing::Test {
 protected:
  RunnerFixture() {
    EditorAssets::AddTo(runner.assets());
    subs.push_back(runner.events().subscribe<EventOnCreatePlayer>(
        [this](const EventOnCreatePlayer& e) { created.push_back(e.entity); }));
    subs.push_back(runner.events().subscribe<EventSetupComplete>([this](const auto&) { ++setupComplete; }));
    subs.push_back(runner.events().subscribe<EventTurnEnded>([this](const EventTurnEnded& e) {
      if (e.GameOver) ends.push_back(e);
    }));
  }

  void startMatch(const RuntimeConfig& config, std::vector<LocalPlayer> players = {},
                  const MatchRules& rules = EngineRules()) {
    std::string error;
    ASSERT_TRUE(StartLocalMatch(runner, config, players, &error, rules)) << error;
  }
  const Frame& frame() { return *runner.verifiedFrame(); }
  const _globals_& g() { return frame().global(); }
  const Actor* seatOf(int player) {
    for (const auto& [entity, actor] : frame().each<Actor>())
      if (actor.Player == PlayerRef::player(player)) return &actor;
    return nullptr;
  }
  // Runs ticks until the game is over or the limit; every tick keeps fifteen
  // checkers a colour. Returns the ticks run.
  int playToEnd(int maxTicks) {
    int ran = 0;
    while (ran < maxTicks && ends.empty()) {
      runner.runTicks(1);
      ++ran;
      for (int color : {0, 1}) {
        EXPECT_EQ(CheckerCount(g().Position, color), 15) << "tick " << frame().tick();
        if (CheckerCount(g().Position, color) != 15) return ran;
      }
    }
    return ran;
  }

  LocalRunner runner;
  std::vector<platform::lockstep::Subscription> subs;
  std::vector<EntityRef> created;
  int setupComplete = 0;
  std::vector<EventTurnEnded> ends;
};

// The engine's rules with the cube decisions replaced: offers and takes as
// set, every question counted.
class CubeRules : public MatchRules {
 public:
  void CheckGameOver(Frame& frame) const override { EngineRules().CheckGameOver(frame); }
  void SetGameOver(Frame& frame, PlayerRef loser, EndReason reason) const override {
    EngineRules().SetGameOver(frame, loser, reason);
  }
  bool DecideCubeRequest(Frame&, int, bool asked) const override {
    ++(asked ? answers : offersAsked);
    return asked ? takes : offers;
  }
  void MakeMoves(Frame& frame, std::vector<Move>& moves) const override { EngineRules().MakeMoves(frame, moves); }

  bool offers = false;
  bool takes = true;
  mutable int offersAsked = 0;
  mutable int answers = 0;
};

}  // namespace simtest
