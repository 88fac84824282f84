// The player commands on the wire: exact bytes per command, round trips of
// every field, malformed forms read as none, the text forms, and the event
// table.
#include "simulation/commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "simulation/events.h"
#include "support/field_probe.h"

namespace sim {
// The data records' field lists, for the leaf probe only.
template <RecordOf<PlayCommandData> Self>
constexpr auto fieldsOf(Self& d) {
  // Ties references, not copies, so a leaf changed through the tuple changes the record itself.
  // Moves get no such list here; their fields are compared by hand.
  return std::tie(d.sample, d.dice);
}
template <RecordOf<CommitCommandData> Self>
constexpr auto fieldsOf(Self& d) {
  return std::tie(d.NoMoves);
}
template <RecordOf<StatusCommandData> Self>
constexpr auto fieldsOf(Self& d) {
  return std::tie(d.entityRef, d.working);
}
template <RecordOf<CubeCommandData> Self>
constexpr auto fieldsOf(Self& d) {
  // A field left out of a list is not probed, so the round-trip test would still pass if that
  // field were lost. Extend the list along with the record.
  return std::tie(d.SenderColor, d.Request, d.Decision);
}
}  // namespace sim

namespace {

using namespace sim;
using platform::lockstep::RawCommand;
using Bytes = std::vector<uint8_t>;

// Uses EXPECT because ASSERT cannot return from a function with a result. On failure the caller
// gets an empty command instead of reading an empty optional.
template <class C>
RawCommand encoded(const C& command) {
  auto raw = EncodeCommand(command);
  EXPECT_TRUE(raw);
  return raw ? *raw : RawCommand{};
}

// The id is both the number sent as the type and the index into the table, so moving a table entry
// would make a sent command read as another kind.
TEST(CommandWire, TypeIdsFollowTheCommandTable) {
  const auto& table = CommandSetup::CreateCommands();
  const char* names[] = {"PlayCommand", "MoveCommand", "CommitCommand", "StatusCommand", "CubeCommand"};
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(static_cast<int>(table[id].type), id);
    EXPECT_STREQ(table[id].name, names[id]);
  }
  EXPECT_EQ(encoded(PlayCommand{}).type, 0);
  EXPECT_EQ(encoded(MoveCommand{}).type, 1);
  EXPECT_EQ(encoded(CommitCommand{}).type, 2);
  EXPECT_EQ(encoded(StatusCommand{}).type, 3);
  EXPECT_EQ(encoded(CubeCommand{}).type, 4);
}

// Numbers go low byte first and nothing is aligned: a bool takes one bit, and whatever follows
// starts at the next bit. Only the end is padded to a whole byte, so a commit is one byte, and an
// offer's two bools share the last byte as bit 0 and bit 1.
TEST(CommandWire, EachCommandWritesItsDataInWireOrder) {
  struct Case {
    const char* name;
    RawCommand raw;
    Bytes bytes;
  };
  // Traced through the bytes below: Undo (1) and presence (2) fill two bits, so later values
  // appear shifted left by two. The flag count 4 becomes 0x10, giving 0x13 for the first byte; the
  // step count 2 becomes 0x08, and the second step's target 6 becomes 0x18. The 274 bits end in 35
  // bytes with six bits of padding.
  MoveCommand move;
  move.Data.Undo = true;
  move.Data.DiceUsed = Bytes{1, 0, 0, 0};
  move.Data.moves = {Move(1, 4, 0), Move(4, 6, 0)};
  MoveCommand empty;  // Undo false, four clear flags, no step
  const Case cases[] = {
      // sample 7, a 32-bit count of 2, dice 0 and 5
      {"roll", encoded(PlayCommand{{7, {0, 5}}}), {7, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0}},
      // Undo bit, presence bit, 16-bit count 4, four flag bytes, 32-bit step
      // count, then colour, from and to of each step; 274 bits
      {"steps", encoded(move), {0x13, 0x00, 0x04, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
                                0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00,
                                0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00}},
      {"no steps", encoded(empty), {0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"commit", encoded(CommitCommand{{true}}), {0x01}},
      {"status", encoded(StatusCommand{{EntityRef{3, 2}, true}}), {3, 0, 0, 0, 2, 0, 0, 0, 1}},
      {"offer", encoded(CubeCommand{{1, true, false}}), {1, 0, 0, 0, 0x01}},
      {"take", encoded(CubeCommand{{0, false, true}}), {0, 0, 0, 0, 0x02}},
  };
  // Compares the data bytes only; the type id travels beside them in the raw command and is not
  // part of these bytes.
  for (const Case& c : cases) EXPECT_EQ(c.raw.data, c.bytes) << c.name;

  // A move without steps is valid and keeps its four clear flags, unlike a move whose flags are
  // absent, which reads as none.
  auto back = ReadCommand<MoveCommandData>(encoded(empty));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->moves.empty());
  EXPECT_EQ(back->DiceUsed, (Bytes{0, 0, 0, 0}));
}

// Changes one leaf of the data at a time and checks that the change survives
// the byte form: every field is written and read back.
template <class C>
void expectEveryFieldRoundTrips(C command) {
  auto first = ReadCommand<decltype(C::Data)>(encoded(command));
  ASSERT_TRUE(first);
  // The unchanged command has to survive first, or a difference found below could not be blamed on
  // the changed leaf.
  EXPECT_EQ(*first, command.Data);
  const int leaves = probe::leafCount(command.Data);
  for (int leaf = 0; leaf < leaves; ++leaf) {
    // A fresh copy each time, so that changes do not pile up from one leaf to the next.
    C changed = command;
    ASSERT_TRUE(probe::changeLeaf(changed.Data, leaf));
    auto back = ReadCommand<decltype(C::Data)>(encoded(changed));
    if (!back) continue;  // the change made the command malformed (checked elsewhere)
    EXPECT_EQ(*back, changed.Data) << "leaf " << leaf;
    // Guards the comparison itself: if equality ignored a field, the check above would pass even
    // with that field lost.
    EXPECT_NE(*back, command.Data) << "leaf " << leaf;
  }
}

TEST(CommandWire, EveryFieldRoundTrips) {
  expectEveryFieldRoundTrips(PlayCommand{{9, {3, 4}}});
  expectEveryFieldRoundTrips(CommitCommand{{true}});
  expectEveryFieldRoundTrips(StatusCommand{{EntityRef{2, 7}, true}});
  expectEveryFieldRoundTrips(CubeCommand{{1, true, true}});

  // Steps by hand: `single` is not sent.
  auto roundTrip = [](const MoveCommand& m) {
    auto back = ReadCommand<MoveCommandData>(encoded(m));
    EXPECT_TRUE(back);
    return back ? *back : MoveCommandData{};
  };
  MoveCommand move;
  move.Data.Undo = true;
  move.Data.DiceUsed = Bytes{0, 1, 1, 0};
  // Covers both colours and both ends of the board, 0 and 25; the next values out, -1 and 26, are
  // refused in the malformed cases.
  move.Data.moves = {Move(20, 13, 1), Move(25, 19, 0), Move(0, 3, 1)};
  MoveCommandData back = roundTrip(move);
  EXPECT_TRUE(back.Undo);
  EXPECT_EQ(back.DiceUsed, move.Data.DiceUsed);
  // Must stop the test here, since the loop indexes three steps and a failed read returns a record
  // with none.
  ASSERT_EQ(back.moves.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.moves[i].color, move.Data.moves[i].color) << i;
    EXPECT_EQ(back.moves[i].from, move.Data.moves[i].from) << i;
    EXPECT_EQ(back.moves[i].to, move.Data.moves[i].to) << i;
  }
  // The other value of the bit, so a reader that reported Undo as set every time would fail.
  move.Data.Undo = false;
  EXPECT_FALSE(roundTrip(move).Undo);
}

// A newly built step is single, but the flag is not on the wire, so a decoded step has it false.
// Plain copying keeps false; Move::Copy gives a step that is single again.
TEST(CommandWire, AStepReadBackIsNotSingleAndCopiesKeepThat) {
  MoveCommand move;
  move.Data.moves = {Move(24, 25, 0)};
  ASSERT_TRUE(move.Data.moves[0].single);
  auto back = ReadCommand<MoveCommandData>(encoded(move));
  ASSERT_TRUE(back);
  std::vector<Move> copied = back->moves;
  EXPECT_FALSE(copied[0].single);
  EXPECT_TRUE(Move::Copy(copied[0]).single);
}

TEST(CommandWire, MalformedCommandsReadAsNone) {
  // Encoding accepts values that are out of range, so the refusal has to come from the reader.
  auto playWith = [](std::vector<int32_t> dice) { return encoded(PlayCommand{{1, std::move(dice)}}); };
  // The flags are optional: nullopt clears the presence bit, which differs from sending an empty
  // list.
  auto moveWith = [](std::optional<Bytes> used, std::vector<Move> steps) {
    MoveCommand m;
    m.Data.DiceUsed = std::move(used);
    m.Data.moves = std::move(steps);
    return encoded(m);
  };
  RawCommand truncated = encoded(PlayCommand{{1, {2, 3}}});
  truncated.data.pop_back();
  RawCommand hugeCount = encoded(PlayCommand{{1, {2, 3}}});
  hugeCount.data[4] = 0xFF;  // the dice count now claims 255 dice
  // The record needs one bit and so one byte; the extra zero byte must be refused although it
  // carries no value.
  RawCommand trailing = encoded(CommitCommand{});
  trailing.data.push_back(0);
  struct Case {
    const char* name;
    RawCommand raw;
    CommandType as;
  };
  // Each move case spoils one thing and keeps the rest valid. Bytes(4) is four zero flags, not a
  // single flag of 4, so in the step cases only the step can cause the refusal.
  const Case cases[] = {
      {"one die", playWith({4}), CommandType::Play},
      {"no dice", playWith({}), CommandType::Play},
      {"a die of 7", playWith({7, 1}), CommandType::Play},
      {"a negative die", playWith({1, -1}), CommandType::Play},
      {"cut short", truncated, CommandType::Play},
      {"count beyond the data", hugeCount, CommandType::Play},
      {"bytes after the record", trailing, CommandType::Commit},
      {"no used flags", moveWith(std::nullopt, {}), CommandType::Move},
      {"three used flags", moveWith(Bytes{0, 0, 0}, {}), CommandType::Move},
      {"a used flag of 2", moveWith(Bytes{2, 0, 0, 0}, {}), CommandType::Move},
      {"a step from 26", moveWith(Bytes(4), {Move(26, 20, 1)}), CommandType::Move},
      {"a step to -1", moveWith(Bytes(4), {Move(3, -1, 1)}), CommandType::Move},
      {"a step of colour 2", moveWith(Bytes(4), {Move(3, 5, 2)}), CommandType::Move},
      {"a sender colour of 3", encoded(CubeCommand{{3, true, false}}), CommandType::Cube},
      {"a roll read as a move", playWith({1, 2}), CommandType::Move},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a reason left by an earlier case cannot satisfy the check.
    std::string reason;
    bool read = false;
    // The record type is a template argument, so the type chosen at run time has to be mapped by
    // hand; a new command needs its own case.
    switch (c.as) {
      case CommandType::Play: read = ReadCommand<PlayCommandData>(c.raw, &reason).has_value(); break;
      case CommandType::Move: read = ReadCommand<MoveCommandData>(c.raw, &reason).has_value(); break;
      case CommandType::Commit: read = ReadCommand<CommitCommandData>(c.raw, &reason).has_value(); break;
      case CommandType::Cube: read = ReadCommand<CubeCommandData>(c.raw, &reason).has_value(); break;
      case CommandType::Status: read = ReadCommand<StatusCommandData>(c.raw, &reason).has_value(); break;
    }
    EXPECT_FALSE(read) << c.name;
    EXPECT_FALSE(reason.empty()) << c.name;
    // The table's reader must agree with the typed one, and must accept a null reason.
    EXPECT_FALSE(CommandSetup::CreateCommands()[static_cast<int>(c.as)].readable(c.raw, nullptr)) << c.name;
  }
  // Longer lists than needed are read: the first two dice, the first four flags.
  EXPECT_TRUE(ReadCommand<PlayCommandData>(playWith({1, 2, 9})));
  EXPECT_TRUE(ReadCommand<MoveCommandData>(moveWith(Bytes{1, 1, 0, 0, 0}, {})));
}

// Random, cut and bit-flipped forms: each reader refuses them or reads a
// record whose byte form is exactly the input; nothing is read out of bounds.
template <class Data>
void expectRefusedOrExact(const RawCommand& raw) {
  auto data = ReadCommand<Data>(raw);
  if (!data) return;
  auto again = platform::lockstep::encodeCommand(raw.type, *data);
  ASSERT_TRUE(again);
  // This also covers padding bits. A commit of 0x01 with bit 3 flipped is 0x09; reading it as
  // NoMoves would write back 0x01, so the reader has to refuse it.
  EXPECT_EQ(again->data, raw.data);
}

TEST(CommandWire, DamagedFormsAreRefusedOrReadExactly) {
  // The fixed seed repeats the same generator sequence on each run, so a failure can be
  // reproduced.
  std::mt19937 rng(11);
  MoveCommand move;
  move.Data.DiceUsed = Bytes{1, 1, 0, 0};
  move.Data.moves = {Move(20, 13, 1), Move(25, 19, 0)};
  const RawCommand valid[] = {encoded(PlayCommand{{4, {0, 5}}}), encoded(move), encoded(CommitCommand{{true}}),
                              encoded(StatusCommand{{EntityRef{1, 1}, true}}), encoded(CubeCommand{{1, true, false}})};
  // 5 and 3 share no factor, so the 3000 rounds meet all 15 pairs of command and damage, 200 times
  // each.
  for (int round = 0; round < 3000; ++round) {
    RawCommand raw = valid[round % 5];
    switch (round % 3) {
      case 0:  // random bytes
        // The longest valid form above is 35 bytes, so random lengths fall on both sides of it.
        raw.data.resize(std::uniform_int_distribution<size_t>(0, 48)(rng));
        for (uint8_t& b : raw.data) b = static_cast<uint8_t>(rng());
        break;
      case 1:  // cut short
        raw.data.resize(std::uniform_int_distribution<size_t>(0, raw.data.size())(rng));
        break;
      default:  // one bit flipped
        // The size check keeps the modulo from dividing by zero.
        if (!raw.data.empty()) raw.data[rng() % raw.data.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
    }
    // Every reader gets the same bytes under its own type id, so it must judge the bytes and
    // cannot refuse merely because the type differs.
    expectRefusedOrExact<PlayCommandData>({0, raw.data});
    expectRefusedOrExact<MoveCommandData>({1, raw.data});
    expectRefusedOrExact<CommitCommandData>({2, raw.data});
    expectRefusedOrExact<StatusCommandData>({3, raw.data});
    expectRefusedOrExact<CubeCommandData>({4, raw.data});
  }
}

TEST(CommandWire, TextForms) {
  // Dice print as stored, without adding one, and each is followed by a space, the last one too.
  EXPECT_EQ(PlayCommandData({1, {0, 5}}).ToString(), "0 5 ");
  MoveCommandData move;
  move.moves = {Move(13, 7, 1), Move(1, 4, 0)};
  // Steps follow each other with no separator; colour 1 prints as Black and 0 as White.
  EXPECT_EQ(move.ToString(), "13 to 7  (Black)1 to 4  (White)");
  EXPECT_EQ(StatusCommandData({EntityRef{1, 3}, false}).ToString(), "Entity: Entity 1:3 : False");
}

TEST(EventTable, ParentsAndTypes) {
  struct Case {
    int id;
    int parent;
  };
  // -1 is the answer both for an event without a parent, such as 0, 6 and 11, and for an id
  // outside the table, such as 16. The parent alone therefore does not show whether an id exists.
  const Case cases[] = {{0, -1}, {1, 0},   {3, 0},   {5, 0},   {6, -1},  {7, 6},  {9, 6},
                        {10, 6}, {11, -1}, {12, 11}, {15, 11}, {16, -1}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(FrameEvents::GetParentEventID(c.id), c.parent) << c.id;
  EXPECT_EQ(FrameEvents::GetEventType(9), EventType::EventMoveCommandReceived);
  EXPECT_EQ(FrameEvents::GetEventType(EventOnWorkingDone::ID), EventType::EventOnWorkingDone);
  std::string error;
  // Here an unknown id can be told apart: no type comes back and the error names the argument. The
  // error pointer may be omitted, as the last call does.
  EXPECT_FALSE(FrameEvents::GetEventType(16, &error));
  EXPECT_NE(error.find("eventID"), std::string::npos);
  EXPECT_FALSE(FrameEvents::GetEventType(-3));
}

}  // namespace
