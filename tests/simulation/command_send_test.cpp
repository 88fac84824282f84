// Sending commands through a running local match: data taken at the send,
// one command per player per tick in the order sent, only for local players.
#include <gtest/gtest.h>

#include "match_fixture.h"

namespace {

using namespace simtest;

// Writes down, per tick, the roll command each player has in the frame.
class TickCommandLog : public SystemBase {
 public:
  explicit TickCommandLog(Texts& log) : log_(log) {}
  void Update(Frame& frame) override {
    for (int p = 0; p < frame.playerCount(); ++p)
      if (const auto* command = frame.command(p))
        if (auto data = ReadCommand<PlayCommandData>(*command))
          log_.push_back(platform::concat("tick ", frame.tick(), " player ", p, " sample ", data->sample));
  }

 private:
  Texts& log_;
};

TEST(CommandSend, EachPlayerGetsOneCommandPerTickInTheOrderSentFromTheDataAtTheSend) {
  Texts log;
  LocalRunner runner;
  EditorAssets::AddTo(runner.assets());
  Systems systems;
  systems.push_back(std::make_unique<TickCommandLog>(log));
  ASSERT_TRUE(runner.start(freshMatch(), std::move(systems), {.playerCount = 2, .localPlayers = {0, 1}}));
  PlayCommand roll{{1, {0, 0}}};  // one object, refilled for every send
  for (int sample : {1, 2, 3}) {
    roll.Data.sample = sample;
    EXPECT_TRUE(SendCommand(runner, PlayerRef::player(0), roll));
  }
  roll.Data.sample = 9;
  EXPECT_TRUE(SendCommand(runner, PlayerRef::player(1), roll));
  roll.Data.sample = 99;  // changed after the sends: nothing sent changes
  runner.runTicks(4);
  EXPECT_EQ(log, (Texts{"tick 1 player 0 sample 1", "tick 1 player 1 sample 9", "tick 2 player 0 sample 2",
                        "tick 3 player 0 sample 3"}));
}

TEST(CommandSend, OnlyLocalPlayersSendAndOnlyWhileAMatchRuns) {
  LocalRunner runner;
  EditorAssets::AddTo(runner.assets());
  EXPECT_FALSE(SendCommand(runner, PlayerRef::player(0), CommitCommand{}));
  ASSERT_TRUE(runner.start(freshMatch(), Systems{}, {.playerCount = 2, .localPlayers = {0}}));
  EXPECT_TRUE(SendCommand(runner, PlayerRef::player(0), CommitCommand{}));
  EXPECT_FALSE(SendCommand(runner, PlayerRef::player(1), CommitCommand{}));
  EXPECT_FALSE(SendCommand(runner, PlayerRef::none(), CommitCommand{}));
  EXPECT_EQ(runner.pendingCommands(0), 1u);
  EXPECT_EQ(runner.pendingCommands(1), 0u);
}

}  // namespace
