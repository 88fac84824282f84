// The match records in the frame: every field is listed, hashed and
// serialised, and the frame's checksum follows each of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/lockstep/bit_stream.h"
#include "platform/lockstep/field_hash.h"
#include "sim_fixture.h"
#include "simulation/global_system.h"
#include "support/field_probe.h"

namespace {

using namespace simtest;
using platform::lockstep::BitStream;
using platform::lockstep::fieldHash;

// Each record is default-built and handed to the probe, so a member added to a struct but left out
// of its field list fails here.
TEST(MatchRecords, FieldListsNameEveryMember) {
  Roll roll;
  Cube cube;
  TurnData turn;
  _globals_ globals;
  Actor actor;
  RollFields fields;
  Position position;
  EXPECT_TRUE(probe::listsEveryMember(roll));
  EXPECT_TRUE(probe::listsEveryMember(cube));
  EXPECT_TRUE(probe::listsEveryMember(turn));
  EXPECT_TRUE(probe::listsEveryMember(globals));
  EXPECT_TRUE(probe::listsEveryMember(actor));
  EXPECT_TRUE(probe::listsEveryMember(fields));
  EXPECT_TRUE(probe::listsEveryMember(position));
  Move move(3, 5, 1);  // not an aggregate: its four fields by name
  // The count comes from the type alone, so fieldsOf is not run here. A field added to Move's list
  // has to raise this number too.
  EXPECT_EQ(std::tuple_size_v<decltype(fieldsOf(move))>, 4u);
}

TEST(MatchRecords, EnumerationsAreNumberedInOrder) {
  // Pinning a high number guards those below it: an enumerator put in ahead of Resetting could
  // shift it and stop the build. The status names in sim_fixture.h are looked up by these numbers,
  // so the two have to change together.
  static_assert(static_cast<int>(TurnStatus::Resetting) == 6);
  static_assert(static_cast<int>(TurnType::Countdown) == 1);
  static_assert(static_cast<int>(TurnEndReason::GivenUp) == 5);
  static_assert(static_cast<int>(EndReason::Quit) == 3);
  static_assert(static_cast<int>(EndState::Draw) == 3);
  static_assert(sizeof(TurnStatus) == 4 && sizeof(EndState) == 4);
  SUCCEED();
}

TEST(MatchRecords, AZeroedGlobalRecordIsAnInactivePlayTurn) {
  // Declared without braces, so the values below come from the type's own initialisers, not from
  // zeroing by the caller.
  _globals_ g;
  EXPECT_EQ(g.CurrentTurn.Type, TurnType::Play);
  EXPECT_EQ(g.CurrentTurn.Status, TurnStatus::Inactive);
  EXPECT_TRUE(g.CurrentTurn.Player.isNone());
  EXPECT_TRUE(g.CurrentTurn.Entity.isNone());
  EXPECT_TRUE(g.Cube.Looser.isNone());
  EXPECT_EQ(g.EndReason, EndReason::Normal);
}

class FrameChecksum : public SimFixture {};

TEST_F(FrameChecksum, FollowsEveryFieldOfTheGlobalRecordAndTheSeats) {
  start();
  EntityRef white = addSeat(0, 0, false);
  addSeat(1, 1, true);
  frame().global().Position.Moves.push_back(Move(1, 2, 0));
  // Taken after the seats and the move are in, so that each copy below differs from it by one
  // leaf.
  const uint64_t base = frame().checksum();

  int globalsLeaves = probe::leafCount(frame().global());
  // A leaf count of zero would let the loop below pass without testing anything.
  EXPECT_GT(globalsLeaves, 60);
  for (int leaf = 0; leaf < globalsLeaves; ++leaf) {
    // A new copy each time: if changes piled up in one frame, a leaf the checksum leaves out would
    // hide behind an earlier change.
    Frame changed = frame();
    ASSERT_TRUE(probe::changeLeaf(changed.global(), leaf));
    EXPECT_NE(changed.checksum(), base) << "global leaf " << leaf;
  }
  for (int leaf = 0; leaf < probe::leafCount(Actor{}); ++leaf) {
    Frame changed = frame();
    ASSERT_TRUE(probe::changeLeaf(*changed.get<Actor>(white), leaf));
    EXPECT_NE(changed.checksum(), base) << "actor leaf " << leaf;
  }
  for (int leaf = 0; leaf < probe::leafCount(RollFields{}); ++leaf) {
    Frame changed = frame();
    ASSERT_TRUE(probe::changeLeaf(*changed.get<RollFields>(white), leaf));
    EXPECT_NE(changed.checksum(), base) << "seat turn leaf " << leaf;
  }
}

TEST_F(FrameChecksum, IsTheSameForTheSameStartAcrossRuns) {
  auto run = [this](int32_t seed) {
    config.Seed = seed;
    start({});
    addSeat(0, 0, false);
    addSeat(1, 1, true);
    std::vector<uint64_t> sums;
    for (int round = 0; round < 5; ++round) {
      GlobalSystem::InitGlobals(frame(), true);  // draws from the random source
      simulation->advanceVerified({});
      sums.push_back(frame().checksum());
    }
    return sums;
  };
  // Whole lists are compared: equal seeds must agree after each of the five rounds, while seeds 11
  // and 12 need to differ in at least one.
  std::vector<uint64_t> first = run(11);
  EXPECT_EQ(run(11), first);
  EXPECT_NE(run(12), first);
}

TEST(MatchRecords, TheFrameFormOfTheGlobalRecordReadsBack) {
  _globals_ g;
  // Changes leaves 0, 3, 6 and so on, so that changed and untouched fields are mixed in the
  // stream.
  for (int leaf = 0; leaf < probe::leafCount(g); leaf += 3) probe::changeLeaf(g, leaf);
  g.Position.Moves = {Move(24, 20, 0), Move(20, 25, 0)};
  BitStream writer = BitStream::writer(2048);
  writer.serialize(g);
  ASSERT_TRUE(writer.ok()) << writer.error();
  std::vector<uint8_t> bytes = writer.takeBytes();
  BitStream reader = BitStream::reader(bytes);
  _globals_ back;
  reader.serialize(back);
  ASSERT_TRUE(reader.finishReading()) << reader.error();
  EXPECT_EQ(fieldHash(back), fieldHash(g));
  EXPECT_EQ(back.Position, g.Position);
}

}  // namespace
