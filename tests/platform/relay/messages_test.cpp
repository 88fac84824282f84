// The relay's message forms: every kind reads back as written, and a
// randomized run of cut, grown and bit-flipped packets never reads past the
// end or yields a message with more than the packet held.
#include "platform/relay/messages.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace platform::relay;

// Holds a double, a string, an int32, a bool, a uint8 and an empty value, so one property table
// takes several value types through the encoder. The int32 is negative to show that the sign
// survives.
Properties sampleProperties() {
  return {{"newtimer", PropertyValue(12.5)},           {"bot1name", PropertyValue(std::string("Kurt"))},
          {"avatar", PropertyValue(int32_t{-3})},      {"STARTED", PropertyValue(true)},
          {kMaxPlayersKey, PropertyValue(uint8_t{2})}, {"gone", PropertyValue()}};
}

// Returns the decoded copy for the caller to compare. The checks are EXPECT, not ASSERT, because
// gtest's fatal checks return without a value and cannot stand in a function that returns one;
// after a failed read the caller therefore still gets a message, perhaps half filled.
template <class M>
M roundTrip(const M& message) {
  const auto bytes = encode(message);
  EXPECT_FALSE(bytes.empty());
  M back;
  EXPECT_TRUE(decode(bytes, back));
  return back;
}

TEST(MessagesTest, EveryKindReadsBackAsWritten) {
  RoomOptions options{2, false, true, {"bg-lockstep"}, 20000, 0};
  auto joined = roundTrip(
      Joined{"Anna", true, 1, 1, options, sampleProperties(), {{1, "Anna", "acc-1", false, sampleProperties()}}});
  EXPECT_EQ(joined.name, "Anna");
  EXPECT_EQ(joined.options.plugins, std::vector<std::string>{"bg-lockstep"});
  EXPECT_EQ(joined.options.playerTtlMs, 20000);
  EXPECT_EQ(joined.properties, sampleProperties());
  ASSERT_EQ(joined.players.size(), 1u);
  EXPECT_EQ(joined.players[0].userId, "acc-1");

  // The two entries differ in data length, flag and time, so a reader that lost its place after
  // the first would show up in the second.
  auto ticks = roundTrip(SimTicks{7, 3, 0b10, {{2, 1, false, 4, {1, 2, 3}, 99}, {0, 0, true, 0, {5}, 0}}});
  EXPECT_EQ(ticks.firstTick, 7);
  ASSERT_EQ(ticks.entries.size(), 2u);
  EXPECT_EQ(ticks.entries[0].data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ticks.entries[0].sentAt, 99u);
  EXPECT_TRUE(ticks.entries[1].isPlayerData);

  EXPECT_EQ(roundTrip(RaiseEvent{113, {2}, {9}}).targets, std::vector<int32_t>{2});
  EXPECT_EQ(roundTrip(OperationFailed{Operation::JoinRandom, ErrorCode::NoRandomMatchFound, "none"}).operation,
            Operation::JoinRandom);
  EXPECT_EQ(roundTrip(SetPlayerProperties{2, sampleProperties()}).changes, sampleProperties());
  // 4000000000 is above 2147483647, the largest signed 32-bit value, so this fails if the time
  // passes through a signed 32-bit field on the way.
  EXPECT_EQ(roundTrip(Time{5, 4000000000u}).serverTime, 4000000000u);
}

TEST(MessagesTest, APacketOfAnotherKindOrWithBytesLeftOverDoesNotRead) {
  auto bytes = encode(JoinRoom{"Anna"});
  CreateRoom create;
  // The same bytes are refused under another message type, so a receiver can try types in turn
  // without misreading one as another.
  EXPECT_FALSE(decode(bytes, create));
  // One byte too many is enough: decode must use up the whole packet, not just find a readable
  // message at its start.
  bytes.push_back(0);
  JoinRoom join;
  EXPECT_FALSE(decode(bytes, join));
  EXPECT_FALSE(decode(std::vector<uint8_t>{}, join));
  // A name that is not UTF-8, a bool that is 2, a property key given twice.
  EXPECT_FALSE(decode(std::vector<uint8_t>{3, 2, 0, 0xC3, 0x28}, join));
  LeaveRoom leave;
  EXPECT_TRUE(decode(encode(leave), leave));
  PlayerLeft left;
  EXPECT_FALSE(decode(std::vector<uint8_t>{68, 1, 0, 0, 0, 2}, left));
  auto twice = encode(SetRoomProperties{{{"a", PropertyValue(true)}}});
  twice[1] = 2;  // the count says two entries
  twice.insert(twice.end(), twice.begin() + 3, twice.end());
  SetRoomProperties props;
  EXPECT_FALSE(decode(twice, props));
}

// Randomized: what comes back from a damaged packet is either refused or a
// message no larger than the packet allows; nothing reads out of bounds (the
// sanitizers watch).
TEST(MessagesTest, DamagedPacketsAreRefusedOrReadWithinTheirBytes) {
  // The starting packets hold nested lists, property tables and raw data, the places where a
  // damaged count or length could lead a reader astray.
  const std::vector<std::vector<uint8_t>> valid = {
      encode(Joined{"R",
                    false,
                    2,
                    1,
                    {},
                    sampleProperties(),
                    {{1, "A", "a", false, sampleProperties()}, {2, "B", "b", true, {}}}}),
      encode(SimTicks{1, 12, 3, {{0, 0, false, 2, {1, 2, 3, 4}, 5}}}),
      encode(SetRoomProperties{sampleProperties()}),
      encode(RaiseEvent{110, {1, 2, 3}, {4, 5}}),
      encode(SimStarted{{1, 2, 3}, 2, 1}),
  };
  // The seed is fixed, so a failing round comes back when the same build runs again.
  std::mt19937 random(7);
  int refused = 0;
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> bytes = valid[random() % valid.size()];
    switch (random() % 3) {
      // The new length runs from 0 to one less than the old, so this case really cuts. The modulo
      // needs a packet that is not empty, which holds for the five above.
      case 0: bytes.resize(random() % bytes.size()); break;
      case 1:
        // The loop includes n = 0, so one to eight bytes go in; the + 1 in the position lets a
        // byte land behind the last one.
        for (int n = random() % 8; n >= 0; --n)
          bytes.insert(bytes.begin() + random() % (bytes.size() + 1), static_cast<uint8_t>(random()));
        break;
      default:
        // One to four single-bit flips. Two can hit the same bit and cancel out, so a packet may
        // come through this case unchanged.
        for (int n = random() % 4; n >= 0; --n)
          bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
    }
    Joined joined;
    SimTicks ticks;
    SetRoomProperties props;
    RaiseEvent event;
    SimStarted started;
    // The single | is needed: || would stop at the first success and leave the remaining decoders
    // untried on this packet.
    const bool any = decode(bytes, joined) | decode(bytes, ticks) | decode(bytes, props) | decode(bytes, event) |
                     decode(bytes, started);
    if (!any) {
      ++refused;
      continue;
    }
    // An element takes at least one byte, so a packet whose count claims thousands of players in
    // 40 bytes must not produce them. The sum also takes in whatever the refused decodes left in
    // their messages.
    EXPECT_LE(joined.players.size() + ticks.entries.size() + props.changes.size() + event.targets.size(), bytes.size());
  }
  // More than half of the rounds must be refused; a decoder that accepted nearly everything would
  // pass the size check above and fail here.
  EXPECT_GT(refused, 10000);
}

}  // namespace
