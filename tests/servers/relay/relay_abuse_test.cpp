// What a hostile or broken client may send: garbage, truncated and mutated
// messages, floods, commands before a ticket. The server drops and counts
// them, disconnects the client that keeps at it, and the other rooms go on.
#include <gtest/gtest.h>

#include <random>

#include "raw_peer.h"
#include "relay_fixture.h"

namespace {

using namespace relaytest;

// Pairs an abusive connection with a room of two ordinary clients. The tests that call healthyRoom
// first can then check that the abuse stayed without effect on others; the remaining tests look
// only at how the bad connection itself ends.
class RelayAbuseTest : public RelayFixture {
 protected:
  // Two well-behaved players in a room: after the abuse, an event still goes round.
  void healthyRoom() {
    a = &connected("Anna");
    b = &connected("Ben");
    // The creator becomes actor 1 and master, the guest actor 2. The numbers matter below: events
    // are addressed to actor 2 and are expected from actor 1.
    ASSERT_TRUE(a->client.createRoom("Anna", twoSeats()));
    ASSERT_TRUE(waitFor(*a, "joined"));
    ASSERT_TRUE(b->client.joinRoom("Anna"));
    ASSERT_TRUE(waitFor(*a, "enter 2"));
  }
  void expectRoomStillServed(int round) {
    // The event goes from Anna to Ben alone, with the round number as its single payload byte.
    ASSERT_TRUE(a->client.raiseEvent(113, {static_cast<uint8_t>(round)}, {2}));
    EXPECT_TRUE(waitFor(*b, platform::concat("event 113 from 1 bytes 1"))) << round;
    // The recorded line holds the payload's size and not its value, so it reads the same in each
    // round. Without clearing, the next round would find the old line and pass without a new
    // event.
    b->recorder.lines.clear();
  }
  std::vector<uint8_t> hello(const std::string& name) {
    return relay::encode(relay::Hello{relay::kProtocolVersion, ticketFor(name)});
  }

  TestClient* a = nullptr;
  TestClient* b = nullptr;
};

TEST_F(RelayAbuseTest, AClientThatKeepsSendingGarbageIsDisconnectedAndTheOthersPlayOn) {
  healthyRoom();
  RawPeer peer;
  ASSERT_TRUE(peer.connect(server->port()));
  peer.send(hello("Mallory"));
  // Waits for an answer to the hello, so that the garbage comes from a client that has already
  // shown its ticket.
  ASSERT_TRUE(peer.pump([&] { return !peer.received.empty(); }, 2000));
  const std::vector<std::vector<uint8_t>> garbage = {
      {},                            // empty
      {0xEE},                        // unknown kind
      {2, 0xFF, 0xFF},               // a room name longer than the packet
      {6, 1, 0, 0, 3, 0, 'a', 'b'},  // a property cut short
      {4, 2, 7, 2},                  // a bool that is neither 0 nor 1
      {9, 1, 2, 3, 4, 5},            // bytes after the message
  };
  // At most 3 x 6 = 18 bad messages are sent; the outer loop stops early once the disconnect has
  // been seen.
  for (int round = 0; round < 3 && !peer.disconnected; ++round)
    for (const auto& bytes : garbage) {
      peer.send(bytes);
      // A condition that is never true makes pump run for its full 5 ms, which sends the queued
      // packet and picks up a disconnect.
      peer.pump([] { return false; }, 5);
    }
  EXPECT_TRUE(peer.pump([&] { return peer.disconnected; }, 2000));
  EXPECT_EQ(peer.disconnectedWith, static_cast<uint32_t>(relay::DisconnectCause::BadMessages));
  expectRoomStillServed(1);
}

TEST_F(RelayAbuseTest, AHelloOfAnotherProtocolVersionIsClosedWithThatCause) {
  // One version above and one below the current one. Each hello carries a fresh, valid ticket
  // under its own name, so the version is the only thing wrong with it.
  for (uint16_t version :
       {static_cast<uint16_t>(relay::kProtocolVersion + 1), static_cast<uint16_t>(relay::kProtocolVersion - 1)}) {
    RawPeer peer;
    ASSERT_TRUE(peer.connect(server->port()));
    peer.send(relay::encode(relay::Hello{version, ticketFor(platform::concat("Old", version))}));
    EXPECT_TRUE(peer.pump([&] { return peer.disconnected; }, 2000)) << version;
    EXPECT_EQ(peer.disconnectedWith, static_cast<uint32_t>(relay::DisconnectCause::ProtocolMismatch)) << version;
  }
}

TEST_F(RelayAbuseTest, ASecondConnectionOfAnAccountReplacesTheFirst) {
  TestClient& first = connected("Anna");
  RawPeer second;
  ASSERT_TRUE(second.connect(server->port()));
  second.send(hello("Anna"));
  // An answer shows that the second connection was dealt with before the first is checked for its
  // disconnect.
  ASSERT_TRUE(second.pump([&] { return !second.received.empty(); }, 2000));
  EXPECT_TRUE(waitFor(first, platform::concat("disconnected ", static_cast<int>(relay::DisconnectCause::Replaced))));
  EXPECT_FALSE(second.disconnected);
}

TEST_F(RelayAbuseTest, MessagesBeforeATicketCountAsMalformedAndASilentConnectionIsClosed) {
  RawPeer peer;
  ASSERT_TRUE(peer.connect(server->port()));
  // No hello is sent, so these well-formed requests count against the connection merely because
  // they come too early. At most 12 are sent.
  for (int i = 0; i < 12 && !peer.disconnected; ++i) {
    peer.send(relay::encode(relay::CreateRoom{"Mine", twoSeats()}));
    peer.pump([] { return false; }, 5);
  }
  EXPECT_TRUE(peer.pump([&] { return peer.disconnected; }, 2000));
  EXPECT_EQ(peer.disconnectedWith, static_cast<uint32_t>(relay::DisconnectCause::BadMessages));
}

TEST_F(RelayAbuseTest, AFloodingClientIsCutOffByTheRateLimit) {
  healthyRoom();
  RawPeer peer;
  ASSERT_TRUE(peer.connect(server->port()));
  peer.send(hello("Flood"));
  const auto message = relay::encode(relay::TimeRequest{1});
  // Up to 40 x 100 = 4000 messages with only 2 ms of servicing between bursts. Each is a valid
  // TimeRequest, so the expected cause is the rate limit and not bad messages.
  for (int burst = 0; burst < 40 && !peer.disconnected; ++burst) {
    for (int i = 0; i < 100; ++i) peer.send(message);
    peer.pump([] { return false; }, 2);
  }
  EXPECT_TRUE(peer.pump([&] { return peer.disconnected; }, 3000));
  EXPECT_EQ(peer.disconnectedWith, static_cast<uint32_t>(relay::DisconnectCause::RateLimit));
  expectRoomStillServed(1);
}

TEST_F(RelayAbuseTest, AGuestThatKeepsSendingWhatOnlyTheMasterMaySendIsDisconnected) {
  healthyRoom();
  // Ben is the guest, and event 110 is refused from anyone but the master. One refusal does not
  // end the connection, so he repeats it up to 80 times until he is cut off.
  for (int i = 0; i < 80 && b->client.isConnected(); ++i) {
    b->client.raiseEvent(110);
    pumpFor(2);
  }
  EXPECT_TRUE(waitFor(*b, "disconnected 3"));
  EXPECT_FALSE(a->recorder.has("event 110 from 2 bytes 0"));
  // The room was made with a player time to live of 0, so Ben leaves outright and is not reported
  // as inactive first.
  EXPECT_TRUE(waitFor(*a, "leave 2"));
}

// Randomized: valid messages of every kind, cut, grown and with bytes flipped,
// from clients in rooms of their own; the server never falls over and keeps
// serving the healthy room after each wave.
TEST_F(RelayAbuseTest, MutatedMessagesNeverStopTheServerServingOtherRooms) {
  healthyRoom();
  relay::Properties props{{"k", relay::PropertyValue(std::string("v"))}, {"n", relay::PropertyValue(int32_t{3})}};
  // One well-formed message for each kind the waves start from. The join names the healthy room on
  // purpose: both its seats are taken, so even an unchanged copy cannot put the fuzzer into it.
  const std::vector<std::vector<uint8_t>> valid = {
      relay::encode(relay::CreateRoom{"Fuzz", twoSeats()}),
      relay::encode(relay::JoinRoom{"Anna"}),
      relay::encode(relay::JoinRandom{2, true, twoSeats()}),
      relay::encode(relay::LeaveRoom{}),
      relay::encode(relay::SetRoomProperties{props}),
      relay::encode(relay::SetPlayerProperties{1, props}),
      relay::encode(relay::RaiseEvent{110, {1, 2}, {9, 9}}),
      relay::encode(relay::TimeRequest{5}),
      relay::encode(relay::SimStart{{1, 2, 3}}),
      relay::encode(relay::SimCommand{3, {1, 2}, 0}),
      relay::encode(relay::SimChecksum{60, 99}),
      relay::encode(relay::SimResume{0}),
  };
  // The fixed seed gives the same sequence of random numbers in each run, though where a wave
  // breaks off still depends on when the disconnect arrives.
  std::mt19937 random(20261229);
  for (int wave = 0; wave < 6; ++wave) {
    RawPeer peer;
    ASSERT_TRUE(peer.connect(server->port()));
    peer.send(hello(platform::concat("Fuzzer", wave)));
    for (int i = 0; i < 60 && !peer.disconnected; ++i) {
      std::vector<uint8_t> bytes = valid[random() % valid.size()];
      switch (random() % 4) {
        // Cuts to a length from 0 up to the full size. The + 1 makes the full size possible, so
        // now and then a message goes out unchanged, and at 0 the packet is empty.
        case 0: bytes.resize(random() % (bytes.size() + 1)); break;
        case 1:
          // Counting down to 0 inclusive appends 1 to 4 bytes: a start value of 3 runs the loop
          // four times.
          for (int n = random() % 4; n >= 0; --n) bytes.push_back(static_cast<uint8_t>(random()));
          break;
        default:
          // Two of the four draws land here and flip 1 to 3 single bits. The check for empty keeps
          // the modulo below from dividing by zero.
          for (int n = random() % 3; n >= 0 && !bytes.empty(); --n)
            bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
      }
      // Uses both channels that connect opened, so messages may also arrive on the one the other
      // tests leave alone.
      peer.send(bytes, static_cast<uint8_t>(random() % 2));
      peer.pump([] { return false; }, 1);
    }
    // Gives the last packets time to reach the server before the healthy room is checked.
    peer.pump([] { return false; }, 20);
    expectRoomStillServed(wave);
  }
}

}  // namespace
