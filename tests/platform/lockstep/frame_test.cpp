/*
 * Drives the toy game's frames directly, without a runner. The fixture turns a start record into
 * bytes, starts a Simulation from them and hands out its verified frame; the asset store, event
 * bus and log belong to the fixture and are shared with the simulation. On that frame the tests
 * check entities and components, copying, signals, assets and above all the checksum, which has to
 * change with the game state and agree between equal runs. A test calls start() before frame(),
 * since there is no simulation until then.
 */
#include "platform/lockstep/frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/lockstep/simulation.h"
#include "support/field_probe.h"
#include "toy_game.h"

namespace {

using namespace toy;

// A run of the toy game without a runner: its first frame and what happens.
class FrameTest : public ::testing::Test {
 protected:
  // The record goes through its byte form because Simulation::start reads bytes. The setup that
  // follows names two players, the systems in run order, and pointers to the fixture's store and
  // bus.
  void start(Systems systems = {}, Start record = startRecord()) {
    auto bytes = Start::ToByteArray(record);
    ASSERT_TRUE(bytes);
    std::string error;
    simulation = Simulation<Game>::start(*bytes, {2, std::move(systems), &assets, &bus}, &error);
    ASSERT_TRUE(simulation) << error;
  }
  Frame& frame() { return simulation->verified(); }

  AssetStore assets;
  EventBus bus;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  // Declared last and so destroyed first, while the store and the bus it was given pointers to
  // still exist.
  std::unique_ptr<Simulation<Game>> simulation;
};

TEST_F(FrameTest, EntitiesKeepTheirComponentsInTheOrderAdded) {
  start();
  Frame& f = frame();
  EntityRef a = f.create(), b = f.create(), c = f.create();
  f.set(c, Body{3, 0});
  f.set(a, Body{1, 0});
  f.set(b, Body{2, 0});
  f.set(a, Body{10, 0});  // replaced in place: keeps its position
  std::vector<int> order;
  // Iteration follows the order in which components were first added (c, a, b), not the entity
  // index. The second set on a changes the value to 10 but leaves it in the middle.
  for (auto& [entity, body] : f.each<Body>()) order.push_back(body.x);
  EXPECT_EQ(order, (std::vector<int>{3, 10, 2}));

  EXPECT_TRUE(f.destroy(c));
  EXPECT_FALSE(f.exists(c));
  EXPECT_EQ(f.get<Body>(c), nullptr);
  EXPECT_EQ(f.count<Body>(), 2);
  // The freed index is used again with the next version. That is how the old reference c stays
  // invalid and cannot reach the new entity in the same slot.
  EntityRef reused = f.create();
  EXPECT_EQ(reused.index, c.index);
  EXPECT_EQ(reused.version, c.version + 1);
  EXPECT_FALSE(f.has<Body>(reused));
  EXPECT_EQ(f.set(c, Tag{1}), nullptr);  // a stale reference adds nothing
  EXPECT_FALSE(f.destroy(c));
  EXPECT_FALSE(f.exists(EntityRef::none()));
}

TEST_F(FrameTest, PrototypesCopyEveryComponentTheyHold) {
  PrototypeOf<Body, Tag> prototype;
  // The prototype could hold a Tag but was given none, so the created entity must not get a
  // default one.
  prototype.with(Body{4, 5});
  assets.put(AssetRef{77}, prototype);
  start();
  EntityRef entity = frame().createFrom(AssetRef{77});
  ASSERT_TRUE(frame().exists(entity));
  ASSERT_NE(frame().get<Body>(entity), nullptr);
  EXPECT_EQ(frame().get<Body>(entity)->y, 5);
  EXPECT_FALSE(frame().has<Tag>(entity));
  // An unknown prototype id gives the none reference, not an empty entity.
  EXPECT_TRUE(frame().createFrom(AssetRef{78}).isNone());
}

TEST_F(FrameTest, CopiesAreIndependent) {
  start();
  Frame& f = frame();
  EntityRef entity = f.create();
  f.set(entity, Body{1, 1});
  f.global().received = {1, 2};
  Frame copy = f;
  EXPECT_EQ(copy.checksum(), f.checksum());
  copy.global().received.push_back(3);
  copy.get<Body>(entity)->x = 9;
  // The state of the random source is part of the frame as well: a draw on the copy does not move
  // the original on.
  copy.random2(1, 6);
  EXPECT_EQ(f.global().received.size(), 2u);
  EXPECT_EQ(f.get<Body>(entity)->x, 1);
  EXPECT_NE(copy.checksum(), f.checksum());
  // The copy has an extra list entry, another position and a further random state by now; the
  // assignment has to undo all three.
  copy = f;  // copying over an existing frame
  EXPECT_EQ(copy.checksum(), f.checksum());
}

TEST_F(FrameTest, ChecksumSeesEveryFieldOfTheGlobalRecord) {
  Globals sample;
  // The loop below only changes the leaves the probe knows, so a new member missing from its list
  // has to fail here.
  EXPECT_TRUE(probe::listsEveryMember(sample));
  start();
  const uint64_t base = frame().checksum();
  const int leaves = probe::leafCount(frame().global());
  // Keeps the loop from passing because it had nothing to check.
  ASSERT_GT(leaves, 5);
  for (int leaf = 0; leaf < leaves; ++leaf) {
    // A fresh copy for each leaf, so that one change cannot hide behind another.
    Frame changed = frame();
    ASSERT_TRUE(probe::changeLeaf(changed.global(), leaf));
    EXPECT_NE(changed.checksum(), base) << "leaf " << leaf;
  }
}

TEST_F(FrameTest, ChecksumSeesEngineStateButNotTheInput) {
  start();
  const uint64_t base = frame().checksum();
  auto differs = [&](auto change) {
    Frame copy = frame();
    change(copy);
    return copy.checksum() != base;
  };
  EXPECT_TRUE(differs([](Frame& f) { f.random2(1, 6); }));
  EXPECT_TRUE(differs([](Frame& f) { f.create(); }));
  EXPECT_TRUE(differs([](Frame& f) { f.set(f.create(), Tag{}); }));
  // start() was given no systems, so nothing but the stored flag can make the difference.
  EXPECT_TRUE(differs([](Frame& f) { f.setSystemEnabled(3, false); }));
  // Both frames have the same entities and the same two Tag values, only exchanged. The checksum
  // must therefore tie a value to its entity or position, not merely add the values up.
  Frame twoEntities = frame();
  EntityRef first = twoEntities.create(), second = twoEntities.create();
  twoEntities.set(first, Tag{1});
  twoEntities.set(second, Tag{2});
  Frame swapped = frame();
  first = swapped.create();
  second = swapped.create();
  swapped.set(first, Tag{2});
  swapped.set(second, Tag{1});
  EXPECT_NE(twoEntities.checksum(), swapped.checksum());

  // A predicted frame and a verified one of the same tick and input agree.
  Frame predicted = frame();
  Frame verified = frame();
  TickInput input;
  input.players.resize(2);
  input.players[0].present = false;
  // Both copies begin equal and get the same input; only the flag for a verified tick differs. If
  // it entered the checksum, a correct prediction would never match.
  simulation->advance(predicted, input, false);
  simulation->advance(verified, input, true);
  EXPECT_EQ(predicted.checksum(), verified.checksum());
}

TEST_F(FrameTest, ChecksumIsTheSameForTheSameInputAcrossRuns) {
  // Each run builds its own store, bus, log and simulation, so two runs share nothing but the seed
  // and the input.
  auto run = [](int32_t seed) {
    AssetStore assets;
    EventBus bus;
    auto log = std::make_shared<Log>();
    auto bytes = Start::ToByteArray(startRecord(seed));
    auto simulation = Simulation<Game>::start(*bytes, {2, recorders(log, 2), &assets, &bus});
    TickInput input;
    input.players.resize(2);
    std::vector<uint64_t> sums;
    for (int tick = 1; tick <= 20; ++tick) {
      // The input is kept between ticks and only one player's entry is set in each. The command
      // set for player 1 at tick 3 is still set at tick 4 and cleared at tick 5. Starting each
      // tick with a new input would feed in something else and can change the checksums pinned
      // below.
      input.players[tick % 2].hasCommand = tick % 3 == 0;
      input.players[tick % 2].command = *encodeCommand(kAddType, Add{tick});
      simulation->verified().random2(1, 6);
      simulation->advanceVerified(input);
      sums.push_back(simulation->verified().checksum());
    }
    return sums;
  };
  EXPECT_EQ(run(5), run(5));
  EXPECT_NE(run(5).back(), run(6).back());
  // Peers of two versions must agree on the checksum of the same frames: a
  // change of the algorithm fails here.
  const auto sums = run(5);
  // The sums after ticks 1, 10 and 20.
  EXPECT_EQ((std::vector<uint64_t>{sums[0], sums[9], sums[19]}),
            (std::vector<uint64_t>{3649355051763252928u, 1148368348797489103u, 9351163115252789045u}));
}

TEST_F(FrameTest, SignalsReachEnabledImplementersInRunOrder) {
  // The run order gives the index used by setSystemEnabled: s0 is 0, the echo 1 and s2 is 2.
  Systems systems = recorders(log, 1);
  systems.push_back(std::make_unique<Echo>(log));
  systems.push_back(std::make_unique<Recorder>("s2", log));
  start(std::move(systems));
  // Drops the entries the systems wrote while starting up.
  log->clear();
  frame().signal(&Ping::OnPing, 1);
  frame().setSystemEnabled(1, false);
  frame().signal(&Ping::OnPing, 2);
  EXPECT_EQ(*log, (Log{"s0.ping1", "echo.ping1", "s2.ping1", "s0.ping2", "s2.ping2"}));

  log->clear();
  frame().setSystemEnabled(0, false);
  simulation->advanceVerified(TickInput{});
  EXPECT_EQ(*log, (Log{"s2.update@1"}));  // disabled systems do not update either
}

TEST_F(FrameTest, StartUpHooksRunInOrderOnTheFirstFrame) {
  start(recorders(log, 3));
  EXPECT_EQ(*log, (Log{"s0.init@0", "s1.init@0", "s2.init@0"}));
  EXPECT_EQ(frame().tick(), 0);
  EXPECT_TRUE(frame().isVerified());
  EXPECT_EQ(frame().runtimeConfig().lives, 3);
  // In raw units 65536 / 60 = 1092.27, cut to 1092.
  EXPECT_EQ(frame().deltaTime(), FP::fromRaw(1092));  // 1/60 s
}

TEST_F(FrameTest, TheRandomSourceIsSeededFromTheStartRecord) {
  start({}, startRecord(1234));
  RandomSource expected(1234);
  // Compared draw by draw from the first one, so a draw made during start() would shift the
  // sequence and fail.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(frame().random2(1, 6), expected.random2(1, 6));
}

TEST_F(FrameTest, AssetsAreFoundByIdAndKind) {
  assets.put(AssetRef{5}, SimulationSettings{30});
  Start record = startRecord();
  // The record names the settings asset, and its 30 replaces the usual 60 ticks per second; the
  // raw tick length is then 2184.
  record.SimulationConfig = AssetRef{5};
  start({}, record);
  EXPECT_NE(frame().findAsset<SimulationSettings>(AssetRef{5}), nullptr);
  // The id exists but holds another kind, which counts as not found.
  EXPECT_EQ(frame().findAsset<Body>(AssetRef{5}), nullptr);
  EXPECT_EQ(frame().findAsset<SimulationSettings>(AssetRef{6}), nullptr);
  EXPECT_EQ(simulation->ticksPerSecond(), 30);
  EXPECT_EQ(frame().deltaTime(), FP::fromRaw(65536 / 30));
}

TEST_F(FrameTest, StartRefusesUnusableSetups) {
  auto bytes = *Start::ToByteArray(startRecord());
  std::string error;
  EXPECT_FALSE(Simulation<Game>::start(bytes, {0, {}, &assets, &bus}, &error));
  EXPECT_EQ(error, "a match needs 1 to 4 players, not 0");
  // One byte less makes the record unreadable. This comes second because it damages the bytes that
  // the first check needs whole.
  bytes.pop_back();
  EXPECT_FALSE(Simulation<Game>::start(bytes, {2, {}, &assets, &bus}, &error));
  // rfind from position 0 tests for a prefix; the reader's own reason follows it.
  EXPECT_EQ(error.rfind("the start record does not read back: ", 0), 0u);
}

}  // namespace
