/*
 * Supplies the smallest game that the engine's templates can run, for use by the tests of the
 * runners. Game names the record types, and the runner and frame aliases are built from it. Tests
 * start a match with startRecord and recorders, and each recorder then changes the global record,
 * raises events and writes lines into a log shared with the test. State that has to replay
 * identically lives in the frame, whereas the log stands outside it and only observes.
 */
#pragma once
// A small game for the engine's tests: a global record, two component types,
// start records, one command and a few events, and systems that write down
// what happens to them.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/lockstep/bit_stream.h"
#include "platform/lockstep/local_runner.h"
#include "platform/lockstep/simulation.h"
#include "platform/lockstep/start_record.h"

namespace toy {

using platform::lockstep::AssetRef;
using platform::lockstep::AssetStore;
using platform::lockstep::BitStream;
using platform::lockstep::ComponentList;
using platform::lockstep::decodeCommand;
using platform::lockstep::encodeCommand;
using platform::lockstep::EntityRef;
using platform::lockstep::EventBus;
using platform::lockstep::FP;
using platform::lockstep::LocalRunner;
using platform::lockstep::PlayerDataSignal;
using platform::lockstep::PlayerRef;
using platform::lockstep::PrototypeOf;
using platform::lockstep::RandomSource;
using platform::lockstep::RawCommand;
using platform::lockstep::readByteForm;
using platform::lockstep::RecordOf;
using platform::lockstep::Simulation;
using platform::lockstep::SimulationSettings;
using platform::lockstep::StartRecordBase;
using platform::lockstep::Subscription;
using platform::lockstep::System;
using platform::lockstep::SystemList;
using platform::lockstep::TickInput;
using platform::lockstep::writeByteForm;

struct Globals {
  int32_t counter = 0;
  bool flag = false;
  FP clock;
  std::array<int32_t, 3> cells{};
  std::vector<int32_t> received;  // command values, in the order applied
};
// Returns references to the fields, so the tuple reads and writes the record itself. A new field
// of Globals has to be added here as well, since this list does not follow the struct by itself.
template <RecordOf<Globals> Self>
constexpr auto fieldsOf(Self& g) {
  return std::tie(g.counter, g.flag, g.clock, g.cells, g.received);
}

struct Body {
  int32_t x = 0;
  int32_t y = 0;
};
template <RecordOf<Body> Self>
constexpr auto fieldsOf(Self& b) {
  return std::tie(b.x, b.y);
}

struct Tag {
  int32_t value = 0;
};
template <RecordOf<Tag> Self>
constexpr auto fieldsOf(Self& t) {
  return std::tie(t.value);
}

struct Start : StartRecordBase {
  int32_t lives = 0;
  std::optional<std::string> title;
  // The engine's own fields come first, then the game's. The order of these calls is the order in
  // the byte form, so a record written with one order cannot be read with another.
  void Serialize(BitStream& s) {
    SerializeEngineFields(s);
    s.serialize(lives, title);
  }
  // Returns nothing if the form needs more than 256 bytes, with the reason in e if one is given.
  // FromByteArray has to use the same limit.
  static std::optional<std::vector<uint8_t>> ToByteArray(const Start& r, std::string* e = nullptr) {
    return writeByteForm(r, 256, e);
  }
  static std::optional<Start> FromByteArray(std::span<const uint8_t> b, std::string* e = nullptr) {
    return readByteForm<Start>(b, 256, e);
  }
};

struct Player {
  // May be missing, which is different from an empty name: the recorder logs a missing one as "?".
  std::optional<std::string> name;
  int32_t team = 0;
  void Serialize(BitStream& s) { s.serialize(name, team); }
  static std::optional<std::vector<uint8_t>> ToByteArray(const Player& r, std::string* e = nullptr) {
    return writeByteForm(r, 64, e);
  }
  static std::optional<Player> FromByteArray(std::span<const uint8_t> b, std::string* e = nullptr) {
    return readByteForm<Player>(b, 64, e);
  }
};

struct Game {
  using Globals = toy::Globals;
  using Components = ComponentList<Body, Tag>;
  using StartRecord = Start;
  using PlayerRecord = Player;
  // An upper bound for the game and not the size of a match; the tests' matches have two players.
  static constexpr int kMaxPlayers = 4;
};
using Frame = platform::lockstep::Frame<Game>;
using Runner = LocalRunner<Game>;
using Systems = SystemList<Game>::Owned;

// The one command: adds its value to the global record's list.
constexpr int32_t kAddType = 7;
struct Add {
  int32_t value = 0;
  void Serialize(BitStream& s) { s.serialize(value); }
};

// Raised by each recorder once a tick, with the counter as it stands right after that recorder's
// step. With two recorders tick 1 raises the counts 1 and 2.
struct Ticked {
  int32_t tick = 0;
  int32_t counter = 0;
};
struct Noted {
  std::string what;
};

// A signal some systems implement.
class Ping {
 public:
  virtual void OnPing(Frame& f, int value) = 0;

 protected:
  // Protected and not virtual: a system cannot be deleted through a Ping pointer, and its owner
  // deletes it as a System.
  ~Ping() = default;
};

using Log = std::vector<std::string>;

// Writes down its hooks and signals; counts, applies commands and raises
// Ticked every tick.
class Recorder : public System<Game>, public Ping, public PlayerDataSignal<Game> {
 public:
  Recorder(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}
  void OnInit(Frame& f) override {
    log_->push_back(name_ + ".init@" + std::to_string(f.tick()));
    f.raise(Noted{name_ + ".init"});
  }
  // Players are visited by rising number, so commands of the same tick are applied in that order.
  // Each recorder applies them for itself: with two recorders a single Add of 5 puts 5 into the
  // list twice. The event is raised last, so it carries the new count.
  void Update(Frame& f) override {
    log_->push_back(name_ + ".update@" + std::to_string(f.tick()));
    f.global().counter += 1;
    for (int p = 0; p < f.playerCount(); ++p)
      if (const RawCommand* command = f.command(p); command && command->type == kAddType)
        if (auto add = decodeCommand<Add>(*command)) f.global().received.push_back(add->value);
    f.raise(Ticked{f.tick(), f.global().counter});
  }
  void OnPing(Frame&, int value) override { log_->push_back(name_ + ".ping" + std::to_string(value)); }
  void OnPlayerDataSet(Frame& f, PlayerRef player) override {
    // Both the record and the name in it can be missing, and either case is logged as "?" instead
    // of being dereferenced.
    const Player* data = f.playerData(player.number());
    log_->push_back(name_ + ".player" + std::to_string(player.number()) + "=" +
                    (data && data->name ? *data->name : "?"));
  }

 private:
  std::string name_;
  // Shared with the test, so the lines can still be read after the systems are gone.
  std::shared_ptr<Log> log_;
};

// A system without hooks of its own that answers Ping.
class Echo : public System<Game>, public Ping {
 public:
  explicit Echo(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void OnPing(Frame&, int value) override { log_->push_back("echo.ping" + std::to_string(value)); }

 private:
  std::shared_ptr<Log> log_;
};

// Names the systems s0, s1 and so on in run order, all writing to one log, so the log shows how
// their hooks interleave. A count of 0 gives an empty list.
inline Systems recorders(std::shared_ptr<Log> log, int count = 1) {
  Systems systems;
  for (int i = 0; i < count; ++i) {
    std::string name = "s";
    name += std::to_string(i);
    systems.push_back(std::make_unique<Recorder>(name, log));
  }
  return systems;
}

// Equal seeds give equal records, which lets a test start two runners on the same match by calling
// this twice.
inline Start startRecord(int32_t seed = 42) {
  Start start;
  start.Seed = seed;
  start.lives = 3;
  start.title = "toy";
  return start;
}

}  // namespace toy
