// The command dispatch: which commands of which player are admitted by turn
// status and type, in which order, as which signal and event; the status
// commands; malformed commands and commands for seats that are not the
// sender's.
#include "simulation/command_system.h"

#include <gtest/gtest.h>

#include "match_fixture.h"

namespace {

using namespace simtest;

enum class Kind { Play, Move, Commit, Offer, Answer, Status };

class CommandDispatchTest : public MatchFixture {
 protected:
  void SetUp() override {
    Systems systems;
    auto recording = std::make_unique<CommandSignalRecorder>(log, bus);
    recorder = recording.get();
    systems.push_back(std::move(recording));
    systems.push_back(std::make_unique<CommandSystem>());
    systems.push_back(std::make_unique<UserCommandSystem>());
    start(std::move(systems));
    white = addSeat(0, 0, false);
    black = addSeat(1, 1, false);
    recordTableEvents();
  }

  // The command of the kind, with the frame put in a state where its game
  // rules let it act: white on turn with the start position, before the
  // roll for a roll or an offer, after a 3-1 for steps, with both dice used
  // for a commit, and an offer to black pending for an answer.
  RawCommand command(Kind kind, int senderColor) {
    g().Position.Point = {0, 2, 0, 0, 0, 0, -5, 0, -3, 0, 0, 0, 5, -5, 0, 0, 0, 3, 0, 5, 0, 0, 0, 0, -2, 0};
    g().Position.Dice = {3, 1, 0, 0};
    g().Position.DiceUsed = {0, 0, 0, 0};
    g().Rolled = kind == Kind::Move || kind == Kind::Commit;
    g().Cube = Cube{.Color = -1,
                    .Crawford = 0,
                    .Decision = -1,
                    .Multiplier = 1,
                    .WaitingForColor = -1,
                    .Looser = {},
                    .Doubling = true};
    switch (kind) {
      case Kind::Play: return raw(PlayCommand{{1, {0, 0}}});
      case Kind::Move: {
        MoveCommand move;
        move.Data.DiceUsed = std::vector<uint8_t>{1, 0, 0, 0};
        move.Data.moves = {Move(1, 4, 0)};
        return raw(move);
      }
      case Kind::Commit: g().Position.DiceUsed = {1, 1, 0, 0}; return raw(CommitCommand{});
      case Kind::Offer: return raw(CubeCommand{{senderColor, true, false}});
      case Kind::Answer: g().Cube.WaitingForColor = 1; return raw(CubeCommand{{senderColor, false, true}});
      case Kind::Status: return raw(StatusCommand{{senderColor == 0 ? white : black, false}});
    }
    return {};
  }

  EntityRef white, black;
  CommandSignalRecorder* recorder = nullptr;
};

TEST_F(CommandDispatchTest, AdmitsByPlayerStatusAndType) {
  using S = TurnStatus;
  using T = TurnType;
  struct Case {
    const char* name;
    bool onTurn;  // sent by the player on turn (white), else by the other (black)
    S status;
    T type;
    Kind kind;
    Texts expected;
  };
  const Case cases[] = {
      {"roll", true, S::Active, T::Play, Kind::Play, {"Play 0", "EventPlay 0"}},
      {"roll while rolling", true, S::Rolling, T::Play, Kind::Play, {}},
      {"roll while moving", true, S::Moving, T::Play, Kind::Play, {}},
      {"roll while resolving", true, S::Resolving, T::Play, Kind::Play, {}},
      {"roll while inactive", true, S::Inactive, T::Play, Kind::Play, {}},
      {"roll in a countdown", true, S::Active, T::Countdown, Kind::Play, {}},
      {"roll while an offer is pending", true, S::Request, T::Play, Kind::Play, {}},
      {"roll while a reset is shown", true, S::Resetting, T::Play, Kind::Play, {}},
      {"steps", true, S::Active, T::Play, Kind::Move, {"Move 0", "EventMove 0"}},
      {"steps in a countdown", true, S::Active, T::Countdown, Kind::Move, {}},
      {"steps while a reset is shown", true, S::Resetting, T::Play, Kind::Move, {}},
      {"commit", true, S::Active, T::Play, Kind::Commit, {"Commit 0", "EventCommit 0"}},
      {"commit while moving", true, S::Moving, T::Play, Kind::Commit, {}},
      {"commit while an offer is pending", true, S::Request, T::Play, Kind::Commit, {}},
      {"offer", true, S::Active, T::Play, Kind::Offer, {"Offer 0", "EventOffer 0"}},
      {"offer in a countdown", true, S::Active, T::Countdown, Kind::Offer, {}},
      {"offer while rolling", true, S::Rolling, T::Play, Kind::Offer, {}},
      {"offer while an offer is pending", true, S::Request, T::Play, Kind::Offer, {}},
      {"status of the player on turn", true, S::Active, T::Play, Kind::Status, {}},
      {"answer of the asked", false, S::Request, T::Play, Kind::Answer, {"Answer 1", "EventAnswer 1"}},
      {"answer of the asked without an offer", false, S::Moving, T::Play, Kind::Answer, {}},
      {"answer of the one who offered", true, S::Request, T::Play, Kind::Answer, {}},
      {"offer of the other", false, S::Active, T::Play, Kind::Offer, {}},
      {"roll of the other", false, S::Active, T::Play, Kind::Play, {}},
      {"steps of the other", false, S::Active, T::Play, Kind::Move, {}},
      {"commit of the other", false, S::Active, T::Play, Kind::Commit, {}},
  };
  for (const Case& c : cases) {
    putOnTurn(white, c.status, c.type);
    send(c.onTurn ? 0 : 1, command(c.kind, c.onTurn ? 0 : 1));
    tick();
    EXPECT_EQ(taken(), c.expected) << c.name;
  }
}

TEST_F(CommandDispatchTest, TheOthersCubeCommandGoesFirstAndEverySignalBeforeItsEvent) {
  // Black answers a pending offer while white sends a roll in the same tick.
  // The answer is handled first; here its signal stands in for the shown
  // answer and returns the turn to white, whose roll is then admitted.
  recorder->onSignal = [this] { g().CurrentTurn.Status = TurnStatus::Active; };
  putOnTurn(white, TurnStatus::Request);
  RawCommand roll = command(Kind::Play, 0);
  send(1, command(Kind::Answer, 1));
  send(0, roll);
  tick();
  // The roll's signal ran after the answer's event and before its own.
  EXPECT_EQ(taken(), (Texts{"Answer 1", "Play 0 after 1 events", "EventAnswer 1", "EventPlay 0"}));
}

TEST_F(CommandDispatchTest, StatusCommandsSetOnlyTheSendersOwnSeats) {
  actor(white).Working = true;
  actor(black).Working = true;
  // Black names white's seat: dropped.
  sendCommand(1, StatusCommand{{white, false}});
  tick();
  EXPECT_TRUE(actor(white).Working);
  // Each reports its own seat, in the same tick.
  sendCommand(0, StatusCommand{{white, false}});
  sendCommand(1, StatusCommand{{black, false}});
  tick();
  EXPECT_FALSE(actor(white).Working);
  EXPECT_FALSE(actor(black).Working);
  // An entity that is not a seat, and one that never existed.
  EntityRef plain = frame().create();
  sendCommand(0, StatusCommand{{plain, true}});
  sendCommand(1, StatusCommand{{EntityRef{9, 1}, true}});
  tick();
  EXPECT_FALSE(actor(white).Working);
  EXPECT_FALSE(actor(black).Working);
  sendCommand(0, StatusCommand{{white, true}});
  tick();
  EXPECT_TRUE(actor(white).Working);
}

TEST_F(CommandDispatchTest, CommandsOfAComputerSeatsPlayerAreDropped) {
  actor(black).IsBot = true;
  putOnTurn(black, TurnStatus::Active);
  send(1, command(Kind::Play, 1));
  tick();
  send(1, command(Kind::Offer, 1));
  tick();
  putOnTurn(white, TurnStatus::Request);
  send(1, command(Kind::Answer, 1));
  tick();
  actor(black).Working = true;
  sendCommand(1, StatusCommand{{black, false}});
  tick();
  EXPECT_TRUE(taken().empty());
  EXPECT_TRUE(actor(black).Working);
}

TEST_F(CommandDispatchTest, MalformedCommandsAreDroppedWithoutATrace) {
  putOnTurn(white, TurnStatus::Active);
  auto state = [&] {
    return std::make_tuple(platform::lockstep::fieldHash(g()), platform::lockstep::fieldHash(actor(white)),
                           platform::lockstep::fieldHash(actor(black)), frame().random().state());
  };
  const auto before = state();
  MoveCommand shortFlags;
  shortFlags.Data.DiceUsed = std::vector<uint8_t>{0, 0};
  MoveCommand offBoard;
  offBoard.Data.moves = {Move(30, 2, 0)};
  RawCommand cut = raw(PlayCommand{{1, {0, 0}}});
  cut.data.resize(6);
  const RawCommand bad[] = {raw(PlayCommand{{1, {3}}}),
                            raw(shortFlags),
                            raw(offBoard),
                            cut,
                            raw(CubeCommand{{7, true, false}}),
                            RawCommand{42, {1, 2, 3}},
                            RawCommand{static_cast<int32_t>(CommandType::Status), {}}};
  for (const RawCommand& command : bad) {
    send(0, command);
    tick();
  }
  EXPECT_TRUE(taken().empty());
  EXPECT_EQ(state(), before);
}

}  // namespace
