// The relay's rooms without the network: caps on rooms and times to live,
// and how a client's refused lockstep messages are counted.
#include "servers/relay/room_service.h"

#include <gtest/gtest.h>

#include "platform/base/format.h"
#include "servers/relay/backgammon_match.h"

namespace {

namespace relay = platform::relay;
using relay_server::ClientId;
using relay_server::RoomService;
using relay_server::RoomServiceSettings;

// Keeps what the service sends to each client, decoded where the tests read it.
struct Recorder : relay_server::Outbox {
  void send(ClientId client, uint8_t, const std::vector<uint8_t>& bytes) override { sent[client].push_back(bytes); }
  // The message of the client's last failed operation; empty when its last answer was no failure.
  std::string lastFailure(ClientId client) {
    relay::OperationFailed failed;
    return !sent[client].empty() && relay::decode(sent[client].back(), failed) ? failed.message : std::string();
  }
  std::map<ClientId, std::vector<std::vector<uint8_t>>> sent;
};

class RoomServiceTest : public ::testing::Test {
 protected:
  // Rooms whose matches the backgammon observer runs (withMatch), or bare
  // sessions that take any start record.
  RoomService& service(RoomServiceSettings settings = {}, bool withMatch = true) {
    settings.makeObserver = withMatch ? &relay_server::makeBackgammonMatch : nullptr;
    rooms.emplace(settings, outbox);
    return *rooms;
  }
  static relay::RoomOptions options(int32_t emptyTtlMs = 0, bool lockstep = false) {
    relay::RoomOptions o;
    o.emptyRoomTtlMs = emptyTtlMs;
    if (lockstep) o.plugins = {"bg-lockstep"};
    return o;
  }
  Recorder outbox;
  std::optional<RoomService> rooms;
};

TEST_F(RoomServiceTest, AnAccountKeepsOnlyAFewRoomsThatOutliveItsLeaving) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Mallory");
  for (int i = 0; i < 3; ++i) {
    s.handle(1, relay::CreateRoom{platform::concat("r", i), options(30'000)}, 10);
    s.handle(1, relay::LeaveRoom{}, 10);
  }
  EXPECT_EQ(s.roomCount(), 3u);
  s.handle(1, relay::CreateRoom{"r3", options(30'000)}, 10);
  EXPECT_EQ(outbox.lastFailure(1), "too many rooms of yours are open");
  EXPECT_EQ(s.roomCount(), 3u);
  // Once one of them is gone the account may make another.
  s.update(40'000);
  EXPECT_EQ(s.roomCount(), 0u);
  s.handle(1, relay::CreateRoom{"r4", options(30'000)}, 40'000);
  EXPECT_EQ(s.roomCount(), 1u);
}

TEST_F(RoomServiceTest, AFullServerDropsTheRoomThatHasBeenEmptyLongestForANewPlayer) {
  RoomServiceSettings settings;
  settings.maxRooms = 2;
  RoomService& s = service(settings);
  for (ClientId id : {1, 2, 3, 4}) s.addClient(id, platform::concat("acc-", id), platform::concat("P", id));
  s.handle(1, relay::CreateRoom{"older", options(30'000)}, 100);
  s.handle(1, relay::LeaveRoom{}, 100);
  s.handle(2, relay::CreateRoom{"newer", options(30'000)}, 200);
  s.handle(2, relay::LeaveRoom{}, 200);
  s.handle(3, relay::CreateRoom{"fresh", options()}, 300);
  EXPECT_EQ(outbox.lastFailure(3), "");
  EXPECT_EQ(s.roomCount(), 2u);
  s.handle(4, relay::JoinRoom{"older"}, 300);
  EXPECT_NE(outbox.lastFailure(4), "");  // dropped
  s.handle(4, relay::JoinRoom{"newer"}, 300);
  EXPECT_EQ(outbox.lastFailure(4), "");
  // Rooms with players are never dropped: now the server is full.
  s.addClient(5, "acc-5", "P5");
  s.handle(5, relay::CreateRoom{"more", options()}, 400);
  EXPECT_EQ(outbox.lastFailure(5), "the server is full");
}

TEST_F(RoomServiceTest, AnEmptyRoomMayNotAskToLiveLongerThanAMinute) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Mallory");
  s.handle(1, relay::CreateRoom{"long", options(300'000)}, 10);
  EXPECT_EQ(outbox.lastFailure(1), "a time to live is out of range");
  s.handle(1, relay::CreateRoom{"short", options(60'000)}, 10);
  EXPECT_EQ(outbox.lastFailure(1), "");
}

TEST_F(RoomServiceTest, EveryUnreadableStartRecordCountsAsARefusedMessageOfItsSender) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Mallory");
  s.handle(1, relay::CreateRoom{"match", options(0, true)}, 10);
  for (int i = 0; i < 20; ++i) s.handle(1, relay::SimStart{{1, 2, 3, static_cast<uint8_t>(i)}}, 10);
  EXPECT_EQ(s.refusedBy(1), 20);
}

TEST_F(RoomServiceTest, PropertiesStayWithinWhatAJoinAnswerCanCarry) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Master");
  s.addClient(2, "acc-2", "Guest");
  s.handle(1, relay::CreateRoom{"big", options()}, 10);
  const std::string value(1000, 'v');
  for (int i = 0; i < 63; ++i) {
    s.handle(1, relay::SetRoomProperties{{{platform::concat("room", i), relay::PropertyValue(value)}}}, 10);
    s.handle(1, relay::SetPlayerProperties{1, {{platform::concat("mine", i), relay::PropertyValue(value)}}}, 10);
  }
  EXPECT_GT(s.refusedBy(1), 0);
  s.handle(2, relay::JoinRoom{"big"}, 10);
  ASSERT_FALSE(outbox.sent[2].empty());
  relay::Joined joined;
  ASSERT_TRUE(relay::decode(outbox.sent[2].front(), joined)) << outbox.sent[2].front().size() << " bytes";
  EXPECT_LE(outbox.sent[2].front().size(), relay::kMaxServerMessageBytes);
}

TEST_F(RoomServiceTest, AnInactivePlaceIsTakenBackOnlyByItsOwnAccount) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Host");
  s.addClient(2, "acc-2", "Guest");
  relay::RoomOptions o = options();
  o.playerTtlMs = 60'000;
  s.handle(1, relay::CreateRoom{"room", o}, 10);
  s.handle(2, relay::JoinRoom{"room"}, 10);
  s.dropClient(2, 20);
  // Another account with the guest's nickname: the inactive place is not its,
  // and the room has no other.
  s.addClient(3, "acc-3", "Guest");
  s.handle(3, relay::JoinRoom{"room"}, 30);
  EXPECT_EQ(outbox.lastFailure(3), "the room is full");
  s.addClient(4, "acc-2", "Guest");
  s.handle(4, relay::JoinRoom{"room"}, 40);
  relay::Joined joined;
  ASSERT_TRUE(relay::decode(outbox.sent[4].back(), joined));
  EXPECT_EQ(joined.localActor, 2);
}

TEST_F(RoomServiceTest, AResumeIsAnsweredOnceASecondAndOversizedCommandsAreRefused) {
  RoomService& s = service({}, false);
  s.addClient(1, "acc-1", "Host");
  s.handle(1, relay::CreateRoom{"match", options(0, true)}, 10);
  s.handle(1, relay::SimStart{{1, 2, 3}}, 10);
  ASSERT_EQ(s.refusedBy(1), 0);
  s.handle(1, relay::SimResume{0}, 1000);
  s.handle(1, relay::SimResume{0}, 1999);
  EXPECT_EQ(s.refusedBy(1), 1);
  s.handle(1, relay::SimResume{0}, 2000);
  EXPECT_EQ(s.refusedBy(1), 1);
  s.handle(1, relay::SimCommand{1, std::vector<uint8_t>(platform::lockstep::kCommandCapacityBytes, 7), 0}, 2000);
  EXPECT_EQ(s.refusedBy(1), 1);
  s.handle(1, relay::SimCommand{1, std::vector<uint8_t>(platform::lockstep::kCommandCapacityBytes + 1, 7), 0}, 2000);
  EXPECT_EQ(s.refusedBy(1), 2);
}

}  // namespace
