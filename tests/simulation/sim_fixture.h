/*
 * Runs the engine directly in a test, with no runner between them. The constructor fills the asset
 * store, a test may then change config, and start() turns config into bytes and builds the
 * simulation from them, so later changes to config have no effect until the next start(). frame()
 * and addSeat() work on that simulation and need start() first. Events take a separate path:
 * recordTurnEvents() subscribes to the bus, and delivered() empties the bus into texts and returns
 * them.
 */
#pragma once
// A backgammon match on the engine without a runner: the project's assets, a
// start record for a fresh match from the start position, the first frame,
// and the events raised on it, written down as short texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/format.h"
#include "platform/lockstep/simulation.h"
#include "simulation/editor_assets.h"
#include "simulation/game.h"
#include "simulation/turn_events.h"

namespace simtest {

using namespace sim;
using platform::lockstep::Simulation;
using platform::lockstep::Subscription;

inline RuntimeConfig freshMatch() {
  // One entry for each index from 0 to 25; the sign tells the colours apart. Each colour has 15
  // checkers: 2 + 5 + 3 + 5 and 5 + 3 + 5 + 2.
  static constexpr int kStart[26] = {0, 2, 0, 0, 0, 0, -5, 0, -3, 0, 0, 0, 5, -5, 0, 0, 0, 3, 0, 5, 0, 0, 0, 0, -2, 0};
  RuntimeConfig config;
  EditorAssets::Reference(config);
  config.Seed = 4711;
  config.MaxSample = 10;
  config.point = std::vector<int32_t>(std::begin(kStart), std::end(kStart));
  config.firstroll = true;
  config.startColor = 1;
  config.currentColor = 1;
  config.CubeMultiplier = 1;
  config.CubeColor = -1;
  config.Doubling = true;
  config.MaxTime = -1;
  config.StartOfGame = true;
  return config;
}

inline const char* name(TurnStatus status) {
  // Indexed by the number of the status, so the names must stay in the order of the enumeration.
  static const char* names[] = {"Inactive", "Active", "Rolling", "Moving", "Request", "Resolving", "Resetting"};
  return names[static_cast<int>(status)];
}
inline const char* name(TurnType type) { return type == TurnType::Play ? "Play" : "Countdown"; }

class SimFixture : public ::testing::Test {
 protected:
  SimFixture() { EditorAssets::AddTo(assets); }

  void start(Systems systems = {}) {
    auto bytes = RuntimeConfig::ToByteArray(config);
    ASSERT_TRUE(bytes);
    std::string error;
    // The simulation gets pointers to the fixture's own assets and bus, which are declared before
    // it and so are destroyed after it.
    simulation = Simulation<Game>::start(*bytes, {2, std::move(systems), &assets, &bus}, &error);
    ASSERT_TRUE(simulation) << error;
  }
  Frame& frame() { return simulation->verified(); }

  // A seat from the project's prototype, as the seating puts it.
  EntityRef addSeat(int id, int color, bool bot) {
    EntityRef seat = frame().createFrom(bot ? EditorAssets::BotPrototype : EditorAssets::HumanPrototype);
    Actor* actor = frame().get<Actor>(seat);
    actor->id = id;
    actor->Color = color;
    actor->Player = PlayerRef::player(id);
    return seat;
  }

  // Writes down the turn events from now on; delivered() hands them over.
  void recordTurnEvents() {
    // The handlers below copy this lambda, because they run after this function has returned. A
    // full text reads "StatusChanged Play/Active from Inactive".
    auto text = [](const char* kind, const TurnData& turn) {
      return platform::concat(kind, " ", name(turn.Type), "/", name(turn.Status));
    };
    subscriptions.push_back(bus.subscribe<EventTurnTypeChanged>([this, text](const EventTurnTypeChanged& e) {
      events.push_back(text("TypeChanged", e.Turn) + " from " + name(e.PreviousType));
    }));
    subscriptions.push_back(bus.subscribe<EventTurnStatusChanged>([this, text](const EventTurnStatusChanged& e) {
      events.push_back(text("StatusChanged", e.Turn) + " from " + name(e.PreviousStatus));
    }));
    subscriptions.push_back(bus.subscribe<EventTurnActivated>(
        [this, text](const EventTurnActivated& e) { events.push_back(text("Activated", e.Turn)); }));
    subscriptions.push_back(bus.subscribe<EventTurnTimerReset>(
        [this, text](const EventTurnTimerReset& e) { events.push_back(text("TimerReset", e.Turn)); }));
  }
  std::vector<std::string> delivered() {
    bus.deliver([] { return true; });
    // Leaves the list empty, so each call returns only what came in since the last one.
    return std::exchange(events, {});
  }

  RuntimeConfig config = freshMatch();
  platform::lockstep::AssetStore assets;
  platform::lockstep::EventBus bus;
  std::unique_ptr<Simulation<Game>> simulation;
  std::vector<Subscription> subscriptions;
  std::vector<std::string> events;
};

}  // namespace simtest
