// The relay's rooms without the network: caps on rooms and times to live,
// and how a client's refused lockstep messages are counted.
#include "servers/relay/room_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "platform/base/format.h"
#include "servers/relay/backgammon_match.h"
#include "simulation/editor_assets.h"
#include "simulation/new_game_record.h"
#include "simulation/runtime_player.h"

namespace {

namespace relay = platform::relay;
using relay_server::ClientId;
using relay_server::RoomService;
using relay_server::RoomServiceSettings;

// Keeps what the service sends to each client, decoded where the tests read it.
struct Recorder : relay_server::Outbox {
  // Appends a copy, so a client's messages stay in the order sent and back() is its newest. The
  // unnamed argument is not recorded, so no test can check it.
  void send(ClientId client, uint8_t, const std::vector<uint8_t>& bytes) override { sent[client].push_back(bytes); }
  // The message of the client's last failed operation; empty when its last answer was no failure.
  std::string lastFailure(ClientId client) {
    // Only the newest message is tried. A failure followed by some other message to the same
    // client therefore reads as no failure, and a test has to ask right after the operation it
    // means. The lookup with [] also adds an empty list for a client that was sent nothing, which
    // the empty check then catches before back().
    relay::OperationFailed failed;
    return !sent[client].empty() && relay::decode(sent[client].back(), failed) ? failed.message : std::string();
  }
  std::map<ClientId, std::vector<std::vector<uint8_t>>> sent;
};

// Each test gets a fresh fixture and calls service() once before handling anything. Time is only
// the number passed to handle, update and dropClient, in milliseconds, so nothing here waits.
class RoomServiceTest : public ::testing::Test {
 protected:
  // Rooms whose matches the backgammon observer runs (withMatch), or bare
  // sessions that take any start record.
  RoomService& service(RoomServiceSettings settings = {}, bool withMatch = true) {
    // Set in both cases, so a makeObserver a test puts into its settings is overwritten; withMatch
    // is the way to choose.
    settings.makeObserver = withMatch ? &relay_server::makeBackgammonMatch : nullptr;
    // A second call would destroy the first service, and references returned earlier would dangle.
    rooms.emplace(settings, outbox);
    return *rooms;
  }
  // With emptyTtlMs at 0 a room closes as soon as its last player leaves. Tests that want an empty
  // room to remain pass a time.
  static relay::RoomOptions options(int32_t emptyTtlMs = 0, bool lockstep = false) {
    relay::RoomOptions o;
    o.emptyRoomTtlMs = emptyTtlMs;
    if (lockstep) o.plugins = {"bg-lockstep"};
    return o;
  }
  // Declared before rooms, so the service is destroyed while the outbox it sends to still exists.
  Recorder outbox;
  std::optional<RoomService> rooms;
};

TEST_F(RoomServiceTest, AnAccountKeepsOnlyAFewRoomsThatOutliveItsLeaving) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Mallory");
  // Each room is left at 10 ms with 30 s to live, so all three stand empty and still count for the
  // account that made them.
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
  // The rooms became empty at 10 ms and run out at 30,010 ms; the update at 40,000 ms is past that
  // for all three.
  EXPECT_EQ(s.roomCount(), 0u);
  s.handle(1, relay::CreateRoom{"r4", options(30'000)}, 40'000);
  EXPECT_EQ(s.roomCount(), 1u);
}

TEST_F(RoomServiceTest, AFullServerDropsTheRoomThatHasBeenEmptyLongestForANewPlayer) {
  RoomServiceSettings settings;
  settings.maxRooms = 2;
  RoomService& s = service(settings);
  // One account per client, so the cap on an account's rooms plays no part and only maxRooms
  // decides.
  for (ClientId id : {1, 2, 3, 4}) s.addClient(id, platform::concat("acc-", id), platform::concat("P", id));
  // The older room is empty from 100 ms and the newer from 200 ms. With 30 s to live neither has
  // expired at 300 ms, so what removes one is the need for its place, not its age.
  s.handle(1, relay::CreateRoom{"older", options(30'000)}, 100);
  s.handle(1, relay::LeaveRoom{}, 100);
  s.handle(2, relay::CreateRoom{"newer", options(30'000)}, 200);
  s.handle(2, relay::LeaveRoom{}, 200);
  s.handle(3, relay::CreateRoom{"fresh", options()}, 300);
  EXPECT_EQ(outbox.lastFailure(3), "");
  // Still two: one room was dropped and one made, so the cap of maxRooms holds throughout.
  EXPECT_EQ(s.roomCount(), 2u);
  s.handle(4, relay::JoinRoom{"older"}, 300);
  EXPECT_NE(outbox.lastFailure(4), "");  // dropped
  // This join also fills the last empty room. Client 3 sits in the fresh room and client 4 in this
  // one, which leaves nothing to drop for client 5 below.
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
  // Five minutes is refused, while exactly 60,000 ms below is accepted, so the limit itself is
  // still allowed. The refused attempt does not keep the client from creating a room next.
  s.handle(1, relay::CreateRoom{"long", options(300'000)}, 10);
  EXPECT_EQ(outbox.lastFailure(1), "a time to live is out of range");
  s.handle(1, relay::CreateRoom{"short", options(60'000)}, 10);
  EXPECT_EQ(outbox.lastFailure(1), "");
}

TEST_F(RoomServiceTest, EveryUnreadableStartRecordCountsAsARefusedMessageOfItsSender) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Mallory");
  s.handle(1, relay::CreateRoom{"match", options(0, true)}, 10);
  // Four bytes are no start record the backgammon observer can read. The last byte differs each
  // time, so the count cannot depend on the messages being equal: 20 messages, 20 refusals.
  for (int i = 0; i < 20; ++i) s.handle(1, relay::SimStart{{1, 2, 3, static_cast<uint8_t>(i)}}, 10);
  EXPECT_EQ(s.refusedBy(1), 20);
}

TEST_F(RoomServiceTest, PropertiesStayWithinWhatAJoinAnswerCanCarry) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Master");
  s.addClient(2, "acc-2", "Guest");
  s.handle(1, relay::CreateRoom{"big", options()}, 10);
  // Both loops together offer 126 values of 1000 bytes, 126,000 bytes before any names, which a
  // joining client would have to be sent in one answer.
  const std::string value(1000, 'v');
  for (int i = 0; i < 63; ++i) {
    // The index makes each name new, so the properties add up instead of replacing one another.
    // Room and player properties are filled side by side because the join answer has to carry
    // both.
    s.handle(1, relay::SetRoomProperties{{{platform::concat("room", i), relay::PropertyValue(value)}}}, 10);
    s.handle(1, relay::SetPlayerProperties{1, {{platform::concat("mine", i), relay::PropertyValue(value)}}}, 10);
  }
  // Some of the writes must have been turned down; otherwise the size check below would prove
  // nothing about a limit.
  EXPECT_GT(s.refusedBy(1), 0);
  s.handle(2, relay::JoinRoom{"big"}, 10);
  ASSERT_FALSE(outbox.sent[2].empty());
  relay::Joined joined;
  // The first message is the guest's join answer. It must decode as a whole as well as fit the
  // limit, and the size is printed if it does not.
  ASSERT_TRUE(relay::decode(outbox.sent[2].front(), joined)) << outbox.sent[2].front().size() << " bytes";
  EXPECT_LE(outbox.sent[2].front().size(), relay::kMaxServerMessageBytes);
}

TEST_F(RoomServiceTest, AnInactivePlaceIsTakenBackOnlyByItsOwnAccount) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Host");
  s.addClient(2, "acc-2", "Guest");
  relay::RoomOptions o = options();
  // Keeps the place of a client whose connection drops for 60 s. The guest goes at 20 ms, so the
  // place is still held at 30 and 40 ms when the others try.
  o.playerTtlMs = 60'000;
  s.handle(1, relay::CreateRoom{"room", o}, 10);
  s.handle(2, relay::JoinRoom{"room"}, 10);
  // A lost connection, unlike LeaveRoom, leaves the place behind as inactive.
  s.dropClient(2, 20);
  // Another account with the guest's nickname: the inactive place is not its,
  // and the room has no other.
  s.addClient(3, "acc-3", "Guest");
  s.handle(3, relay::JoinRoom{"room"}, 30);
  EXPECT_EQ(outbox.lastFailure(3), "the room is full");
  // A new client id with the guest's account: the place belongs to the account, not to the
  // connection or the nickname.
  s.addClient(4, "acc-2", "Guest");
  s.handle(4, relay::JoinRoom{"room"}, 40);
  relay::Joined joined;
  ASSERT_TRUE(relay::decode(outbox.sent[4].back(), joined));
  // The guest joined second and was actor 2, and gets the same number back instead of a new one.
  EXPECT_EQ(joined.localActor, 2);
}

TEST_F(RoomServiceTest, AResumeIsAnsweredOnceASecondAndOversizedCommandsAreRefused) {
  // A bare session, because the three bytes sent as the start record below would be refused by the
  // backgammon observer.
  RoomService& s = service({}, false);
  s.addClient(1, "acc-1", "Host");
  s.handle(1, relay::CreateRoom{"match", options(0, true)}, 10);
  s.handle(1, relay::SimStart{{1, 2, 3}}, 10);
  ASSERT_EQ(s.refusedBy(1), 0);
  s.handle(1, relay::SimResume{0}, 1000);
  // 999 ms after the answered resume, so refused. The one at 2000 ms is answered because the
  // second is measured from the last answered resume at 1000 ms; had the refused one restarted it,
  // only 1 ms would have passed.
  s.handle(1, relay::SimResume{0}, 1999);
  EXPECT_EQ(s.refusedBy(1), 1);
  s.handle(1, relay::SimResume{0}, 2000);
  EXPECT_EQ(s.refusedBy(1), 1);
  // A command of exactly the capacity passes and one byte more is refused, which pins the limit on
  // both sides.
  s.handle(1, relay::SimCommand{1, std::vector<uint8_t>(platform::lockstep::kCommandCapacityBytes, 7), 0}, 2000);
  EXPECT_EQ(s.refusedBy(1), 1);
  s.handle(1, relay::SimCommand{1, std::vector<uint8_t>(platform::lockstep::kCommandCapacityBytes + 1, 7), 0}, 2000);
  EXPECT_EQ(s.refusedBy(1), 2);
}

// --- what the relay refuses from a peer

std::vector<uint8_t> bytesOf(const sim::RuntimeConfig& config) { return *sim::RuntimeConfig::ToByteArray(config); }

// The start record a client got with SimStarted, if any.
std::optional<sim::RuntimeConfig> startedWith(Recorder& outbox, ClientId client) {
  // Messages of other kinds fail to decode as SimStarted and are skipped. The first match wins, so
  // this suits clients that start a single match.
  for (const auto& bytes : outbox.sent[client]) {
    relay::SimStarted started;
    if (relay::decode(bytes, started)) return sim::RuntimeConfig::FromByteArray(started.startRecord);
  }
  return std::nullopt;
}

// A modified client could pick a seed with good dice, a won position, forced
// dice or a slow clock: every value of the online start is checked.
TEST_F(RoomServiceTest, AStartRecordUnlikeTheOnlineStartIsRefusedAndStartsNothing) {
  using Change = std::function<void(sim::RuntimeConfig&)>;
  // Each entry spoils one aspect of an otherwise valid record, so a failure names the check that
  // let it through. NAN is there because every ordered comparison with it is false: a test for too
  // small or too large alone would accept it. A new field in the start record that a peer must not
  // choose needs an entry here.
  const std::pair<const char*, Change> changes[] = {
      {"a won position", [](sim::RuntimeConfig& c) { (*c.point)[6] = 0, (*c.home)[1] = 5; }},
      {"a moved checker", [](sim::RuntimeConfig& c) { (*c.point)[1] = 1, (*c.point)[2] = 1; }},
      {"dice at the start", [](sim::RuntimeConfig& c) { (*c.dice)[0] = 6; }},
      {"no opening roll", [](sim::RuntimeConfig& c) { c.firstroll = false; }},
      {"forced dice", [](sim::RuntimeConfig& c) { c.Forced0 = c.Forced1 = 6; }},
      {"a weak computer", [](sim::RuntimeConfig& c) { c.KILevelBlack = 0; }},
      {"a timid computer", [](sim::RuntimeConfig& c) { c.KIAggroWhite = 0.1f; }},
      {"a hit weight that is no number", [](sim::RuntimeConfig& c) { c.KIAggroBlack = NAN; }},
      {"bots at once", [](sim::RuntimeConfig& c) { c.FillRoomCooldown = sim::FP{}; }},
      {"no bots", [](sim::RuntimeConfig& c) { c.FillRoomWithBots = false; }},
      {"a cube at 8", [](sim::RuntimeConfig& c) { c.CubeMultiplier = 8; }},
      {"an owned cube", [](sim::RuntimeConfig& c) { c.CubeColor = 0; }},
      {"the cube outside expert mode", [](sim::RuntimeConfig& c) { c.Doubling = true; }},
      {"the Crawford game", [](sim::RuntimeConfig& c) { c.Crawford = 1; }},
      {"a slow clock", [](sim::RuntimeConfig& c) { c.MaxTime = 999 * 60; }},
      {"no clock", [](sim::RuntimeConfig& c) { c.MaxTime = -1; }},
      {"a clock for the whole game", [](sim::RuntimeConfig& c) { c.TimePerGame = true; }},
      {"self-play", [](sim::RuntimeConfig& c) { c.SelfPlay = true; }},
      {"an offline game", [](sim::RuntimeConfig& c) { c.OnlineGame = false; }},
      {"other assets", [](sim::RuntimeConfig& c) { c.ConfigAssets = sim::AssetRefOf<sim::ConfigAssets>{77}; }},
      {"another bot prototype", [](sim::RuntimeConfig& c) { c.BotPrototypeRef = sim::EditorAssets::HumanPrototype; }},
      {"a chosen bot name", [](sim::RuntimeConfig& c) { c.botname = "Mallory"; }},
      {"a bot name out of range", [](sim::RuntimeConfig& c) { c.botname = "Player#0000000001"; }},
      {"a lower-case bot name", [](sim::RuntimeConfig& c) { c.botname = "Player#007ffffffe"; }},
      {"no bot name", [](sim::RuntimeConfig& c) { c.botname.reset(); }},
      {"bot avatar 9", [](sim::RuntimeConfig& c) { c.botavatar = 9; }},
      {"bot avatar 0", [](sim::RuntimeConfig& c) { c.botavatar = 0; }},
      {"ten recorded throws no more", [](sim::RuntimeConfig& c) { c.MaxSample = 1; }},
  };
  RoomService& s = service();
  ClientId next = 1;
  for (const auto& [name, change] : changes) {
    // A client, account and room of its own for each case, so every refusal count starts at 0 and
    // no earlier match is found by startedWith.
    const ClientId id = next++;
    s.addClient(id, platform::concat("acc-", id), "Mallory");
    s.handle(id, relay::CreateRoom{platform::concat("r", id), options(0, true)}, 10);
    // Built anew each time, since the change edits it in place and must not carry over to the next
    // case.
    sim::RuntimeConfig config = sim::NewOnlineGameRecord(7);
    change(config);
    s.handle(id, relay::SimStart{bytesOf(config)}, 10);
    EXPECT_EQ(s.refusedBy(id), 1) << name;
    EXPECT_FALSE(startedWith(outbox, id)) << name;
    // The unchanged record starts the match.
    s.handle(id, relay::SimStart{bytesOf(sim::NewOnlineGameRecord(7))}, 10);
    // Still 1: the valid record was accepted, in the same room that refused the changed one. This
    // also shows that the change alone caused the refusal.
    EXPECT_EQ(s.refusedBy(id), 1) << name;
    EXPECT_TRUE(startedWith(outbox, id)) << name;
    // The emptied room has no time to live and closes, so the rooms of earlier cases do not add up
    // toward the server's cap.
    s.handle(id, relay::LeaveRoom{}, 10);
  }
}

TEST_F(RoomServiceTest, TheRelayDrawsTheSeedAndTheColoursOfEveryMatchItself) {
  RoomService& s = service();
  std::set<int32_t> seeds;
  std::set<int> startColors, firstSeatColors;
  for (ClientId id = 1; id <= 40; ++id) {
    s.addClient(id, platform::concat("acc-", id), "Anna");
    s.handle(id, relay::CreateRoom{platform::concat("r", id), options(0, true)}, 10);
    sim::RuntimeConfig chosen = sim::NewOnlineGameRecord(5);
    // A fixed seed from the client. If the relay kept it, the set of seeds below would end with
    // one member.
    chosen.Seed = 4242;
    s.handle(id, relay::SimStart{bytesOf(chosen)}, 10);
    auto started = startedWith(outbox, id);
    ASSERT_TRUE(started);
    EXPECT_GE(started->Seed, 1);
    EXPECT_LE(started->Seed, 999999);
    // No turn has been played, so the side to move is the side that starts.
    EXPECT_EQ(started->currentColor, started->startColor);
    // Colours are 0 and 1, so the second seat has whichever the first has not.
    EXPECT_EQ(started->color1, 1 - started->color0);
    seeds.insert(started->Seed);
    startColors.insert(started->startColor);
    firstSeatColors.insert(started->color0);
    // Everything else is the peer's record as sent.
    sim::RuntimeConfig expected = chosen;
    // Only the drawn fields are copied over from the answer. The comparison then covers every
    // remaining field of the record, including ones added later if its equality takes them in.
    expected.Seed = started->Seed;
    expected.startColor = expected.currentColor = started->startColor;
    expected.color0 = started->color0;
    expected.color1 = started->color1;
    EXPECT_EQ(*started, expected);
    s.handle(id, relay::LeaveRoom{}, 10);
  }
  // Leaves room for chance repeats among the 40 draws. For the colours, 40 fair draws all falling
  // on one side would happen about twice in 2 to the power of 40 runs, so both must show up.
  EXPECT_GT(seeds.size(), 30u);
  EXPECT_EQ(startColors.size(), 2u);
  EXPECT_EQ(firstSeatColors.size(), 2u);
}

TEST_F(RoomServiceTest, APlayerRecordUnlikeTheSendersTicketOrWithAnAvatarOutsideOneToEightIsRefused) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Anna");
  s.handle(1, relay::CreateRoom{"match", options(0, true)}, 10);
  s.handle(1, relay::SimStart{bytesOf(sim::NewOnlineGameRecord(3))}, 10);
  ASSERT_EQ(s.refusedBy(1), 0);
  // Builds a record that is valid but for the arguments, so each case below fails on one value
  // only. The client was added as acc-1 with the name Anna, and the record has to agree with both.
  auto record = [](const char* account, const char* name, int avatar) {
    sim::RuntimePlayer player;
    player.PrototypeRef = sim::EditorAssets::HumanPrototype;
    player.BackendID = account;
    player.DisplayName = name;
    player.BackendAvatar = avatar;
    return *sim::RuntimePlayer::ToByteArray(player);
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool refused;
  };
  // Avatars 0 and 9 lie just outside the range and 1 and 8 are its ends.
  const Case cases[] = {
      {"another account", record("acc-2", "Anna", 3), true},
      {"another name", record("acc-1", "Ben", 3), true},
      {"avatar 0", record("acc-1", "Anna", 0), true},
      {"avatar 9", record("acc-1", "Anna", 9), true},
      {"unreadable", {1, 2, 3}, true},
      {"avatar 1", record("acc-1", "Anna", 1), false},
      {"avatar 8", record("acc-1", "Anna", 8), false},
  };
  int refused = 0;
  for (const Case& c : cases) {
    s.handle(1, relay::SimPlayerData{c.bytes}, 10);
    // Adds 1 for a refused case and 0 for an accepted one. The running total goes up to 5 at the
    // unreadable record and must stay there for avatars 1 and 8.
    refused += c.refused;
    EXPECT_EQ(s.refusedBy(1), refused) << c.name;
  }
}

// One account on both seats would book both sides of the match to itself.
TEST_F(RoomServiceTest, OneAccountTakesOnePlaceInARoom) {
  RoomService& s = service();
  s.addClient(1, "acc-1", "Anna");
  s.addClient(2, "acc-1", "Anna");  // a second connection of the same account
  s.addClient(3, "acc-3", "Ben");
  relay::RoomOptions o = options();
  o.maxPlayers = 2;
  // Visible and with a free place, the room would suit the random join below; only the account
  // already inside rules it out.
  o.visible = true;
  s.handle(1, relay::CreateRoom{"room", o}, 10);
  s.handle(2, relay::JoinRoom{"room"}, 10);
  EXPECT_EQ(outbox.lastFailure(2), "this account is in the room already");
  // A join refused for this reason counts against the client like a refused lockstep message.
  EXPECT_EQ(s.refusedBy(2), 1);
  // A random join passes the room by and makes one of its own.
  s.handle(2, relay::JoinRandom{2, true, o}, 10);
  relay::Joined joined;
  ASSERT_TRUE(relay::decode(outbox.sent[2].back(), joined));
  EXPECT_NE(joined.name, "room");
  // Another account still gets the second place, so the refusals did not use it up.
  s.handle(3, relay::JoinRoom{"room"}, 10);
  EXPECT_EQ(outbox.lastFailure(3), "");
}

// Alone with the computer, a player who leaves empties the room, which
// closes at once: its game is still ended for the player gone and reported.
TEST_F(RoomServiceTest, APlayerWhoLeavesAGameWithTheComputerIsBookedALossThoughTheRoomCloses) {
  struct Captured : relay_server::MatchReporter {
    std::vector<relay_server::MatchReport> reports;
    // Copies the report, so it can be examined after the room it came from is gone.
    void report(const relay_server::MatchReport& report) override { reports.push_back(report); }
  } captured;
  RoomServiceSettings settings;
  settings.reporter = &captured;
  RoomService& s = service(settings);
  s.addClient(1, "acc-1", "Anna");
  relay::RoomOptions o = options(0, true);
  // The second seat stays open, and the computer takes it.
  o.maxPlayers = 2;
  s.handle(1, relay::CreateRoom{"solo", o}, 10);
  const sim::RuntimeConfig start = sim::NewOnlineGameRecord(9);
  s.handle(1, relay::SimStart{bytesOf(start)}, 10);
  sim::RuntimePlayer me;
  me.PrototypeRef = sim::EditorAssets::HumanPrototype;
  me.BackendID = "acc-1";
  me.DisplayName = "Anna";
  me.BackendAvatar = 2;
  s.handle(1, relay::SimPlayerData{*sim::RuntimePlayer::ToByteArray(me)}, 10);
  // Advances in steps of 20 ms, 250 updates in all, so the match runs well past the moment the
  // computer sits down.
  for (uint32_t now = 20; now <= 5000; now += 20) s.update(now);  // the computer takes the empty seat after 2 s
  ASSERT_EQ(s.refusedBy(1), 0);
  // A running game reports nothing; the one report comes from the leaving below.
  EXPECT_TRUE(captured.reports.empty());
  s.handle(1, relay::LeaveRoom{}, 5000);
  EXPECT_EQ(s.roomCount(), 0u);
  ASSERT_EQ(captured.reports.size(), 1u);
  const auto& game = captured.reports[0].game;
  EXPECT_EQ(game.endReason, "quit");
  ASSERT_EQ(game.humans.size(), 1u);
  EXPECT_EQ(game.humans[0].accountId, "acc-1");
  EXPECT_FALSE(game.humans[0].won);
  EXPECT_TRUE(game.humans[0].left);
  ASSERT_TRUE(game.bot);
  // The name is read from the record the relay sent out, and the avatar from the one the client
  // sent. Both must reach the report unchanged.
  EXPECT_EQ(game.bot->name, *startedWith(outbox, 1)->botname);
  EXPECT_EQ(game.bot->avatar, start.botavatar);
  EXPECT_EQ(game.bot->color, 1 - game.humans[0].color);
}

}  // namespace
