/*
 * Takes one player from connection to the end of a game by polling. Each step services the client,
 * asks for a room once connected, begins or resumes the match once in the room, and computes the
 * ticks that have arrived. Ticks reach the runner through a recording wrapper around the relay
 * link; the resulting frame goes to the table driver, whose commands return through the runner.
 * Failures are kept as text for the owner to poll.
 */
#include "tools/relay_load/online_peer.h"

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "simulation/editor_assets.h"
#include "simulation/events.h"
#include "simulation/new_game_record.h"
#include "simulation/system_setup.h"
#include "simulation/table_driver.h"

namespace relay_load {

namespace relay = platform::relay;
namespace lockstep = platform::lockstep;

sim::RuntimeConfig onlineStartRecord(int32_t seed, bool expertMode) {
  return sim::NewOnlineGameRecord(seed, expertMode);
}

// Passes everything on to the relay link and writes down the ticks taken.
class OnlinePeer::RecordingLink final : public lockstep::TickLink {
 public:
  RecordingLink(lockstep::TickLink& inner, OnlinePeer& peer) : inner_(inner), peer_(peer) {}
  bool sendStartRecord(std::span<const uint8_t> record) override { return inner_.sendStartRecord(record); }
  bool sendPlayerData(std::span<const uint8_t> record) override { return inner_.sendPlayerData(record); }
  bool sendCommand(const lockstep::RawCommand& command) override { return inner_.sendCommand(command); }
  void sendChecksum(int32_t tick, uint64_t checksum) override { inner_.sendChecksum(tick, checksum); }
  void requestTicksAfter(int32_t tick) override { inner_.requestTicksAfter(tick); }
  std::optional<lockstep::ConfirmedStart> confirmedStart() override { return inner_.confirmedStart(); }
  bool nextTick(int32_t after, lockstep::TickInput& input) override {
    // Only a tick actually delivered is recorded, after the inner link has filled it in, so the
    // list matches what the runner consumed.
    if (!inner_.nextTick(after, input)) return false;
    if (peer_.recordInputs) peer_.inputs.push_back(input);
    return true;
  }

 private:
  lockstep::TickLink& inner_;
  OnlinePeer& peer_;
};

// The wrapper keeps references to link_ and to this peer. link_ is declared before recording_ and
// so already exists, and the peer must stay at its address.
OnlinePeer::OnlinePeer(Plan plan) : recording_(std::make_unique<RecordingLink>(link_, *this)), plan_(std::move(plan)) {
  sim::EditorAssets::AddTo(runner_.assets());
  client_.setTimeoutMs(plan_.timeoutMs);
  workingDone_ = runner_.events().subscribe<sim::EventOnWorkingDone>([this](const sim::EventOnWorkingDone&) {
    // The driver is created only after the first ticks, so events before that are dropped.
    if (driver_) driver_->onWorkingDone();
  });
  ended_ = runner_.events().subscribe<sim::EventTurnEnded>([this](const sim::EventTurnEnded& e) {
    if (!e.GameOver) return;
    ++gamesEnded;
    // In expert mode later games still raise gamesEnded, but the end frame and end time stay those
    // of the first.
    if (endFrame) return;
    if (const sim::Frame* f = frame()) endFrame = std::make_pair(f->tick(), f->checksum());
    endedAt = client_.localTime();
  });
}

// Stops the runner while the driver, subscriptions and link that it works with still exist.
OnlinePeer::~OnlinePeer() { runner_.stop(); }

bool OnlinePeer::connect(const std::string& host, uint16_t port, const std::string& ticket) {
  // A new connection has to ask for its room again. The match state is left alone; a reconnect
  // that resumes also calls resumeFrom.
  requested_ = false;
  return client_.connect(host, port, ticket);
}

// Only stores the snapshot. Clearing started_ makes step() call beginMatch() once the client is
// back in the room, and that takes the resume branch.
void OnlinePeer::resumeFrom(std::vector<uint8_t> snapshot) {
  runner_.stop();
  resume_ = std::move(snapshot);
  started_ = false;
}

void OnlinePeer::step() {
  client_.service();
  if (!client_.isConnectedAndReady()) return;
  // requested_ takes the result of the call, so a request that could not be made is tried again on
  // the next step, while one under way is not repeated.
  if (!requested_ && client_.state() == relay::ClientState::ConnectedToMaster) {
    relay::RoomOptions options;
    options.maxPlayers = 2;
    options.visible = plan_.room.empty();
    options.plugins = {"bg-lockstep"};
    options.playerTtlMs = plan_.playerTtlMs;
    if (plan_.room.empty()) requested_ = client_.joinRandomRoom(2, true, options);
    else if (plan_.create) requested_ = client_.createRoom(plan_.room, options);
    else requested_ = client_.joinRoom(plan_.room);
    return;
  }
  if (!client_.inRoom()) return;
  if (!started_) {
    const auto* room = client_.room();
    // A new match waits until the room is full; a resumed one does not, as its match is already
    // under way.
    if (resume_ || (room && room->players.size() == room->options.maxPlayers)) beginMatch();
  }
  const int ran = runner_.update();
  // Without a new tick the frame is unchanged, and the driver would act on the same position
  // twice.
  if (ran > 0) afterTicks();
}

void OnlinePeer::beginMatch() {
  // Set before the attempt, so that a start that fails is reported once and not retried on every
  // step.
  started_ = true;
  std::string error;
  if (resume_) {
    auto& inbox = client_.lockstep();
    if (!inbox.started) {
      started_ = false;  // the start arrives with the join
      return;
    }
    const auto record = inbox.started->startRecord;
    if (!runner_.resume(record, sim::SystemSetup::CreateSystems(), *resume_, inbox.started->localPlayer,
                        inbox.started->playerCount, *recording_, &error))
      failure_ = "the match does not resume: " + error;
    // The snapshot is dropped even when resuming failed, since failure_ already records that.
    resume_.reset();
    return;
  }
  startedAt = client_.localTime();
  // Spreads neighbouring driver seeds over 1 to 999983, never zero: driver seed 1 gives 7919 + 1 =
  // 7920.
  sim::RuntimeConfig config =
      onlineStartRecord(static_cast<int32_t>(plan_.driverSeed * 7919 % 999983 + 1), plan_.expertMode);
  if (plan_.editStart) plan_.editStart(config);
  if (!runner_.start(config, sim::SystemSetup::CreateSystems(), *recording_, &error)) {
    failure_ = "the match does not start: " + error;
    return;
  }
  sim::RuntimePlayer me;
  me.PrototypeRef = sim::EditorAssets::HumanPrototype;
  me.DisplayName = client_.nickname();
  me.BackendID = client_.userId();
  // Gives 1 to 8: driver seed 100055 leaves 7 and so becomes 8.
  me.BackendAvatar = static_cast<int32_t>(1 + plan_.driverSeed % 8);
  if (plan_.editPlayer) plan_.editPlayer(me);
  if (!runner_.sendPlayerData(me, &error)) failure_ = "the player record is not sent: " + error;
}

std::string OnlinePeer::describe() const {
  const sim::Frame* f = frame();
  if (!f) return "no match";
  const auto& g = f->global();
  std::string text =
      platform::concat("turn status ", static_cast<int>(g.CurrentTurn.Status), " type ",
                       static_cast<int>(g.CurrentTurn.Type), " player ", g.CurrentTurn.Player.number(), " rolled ",
                       g.Rolled, " first roll ", g.FirstRoll, " local ", runner_.localPlayer());
  for (const auto& [entity, actor] : f->each<sim::Actor>())
    text += platform::concat(", seat of player ", actor.Player.number(), " working ", actor.Working, " bot ",
                             actor.IsBot, " present ", f->isPresent(actor.Player.number()));
  return text;
}

void OnlinePeer::afterTicks() {
  // Created this late because the driver needs the local seat, which is read from the running
  // match. It is kept when a match resumes.
  if (!driver_) {
    const int local = runner_.localPlayer();
    driver_ = std::make_unique<simtest::TableDriver>(
        [this](int, lockstep::RawCommand command) { runner_.sendCommand(command); }, std::set<int>{local},
        plan_.driverSeed);
  }
  // Applied here and not in stallOwnTurns(), which may be called before there is a driver.
  if (stall_) driver_->stalling.insert(runner_.localPlayer());
  if (const sim::Frame* f = frame(); f && !f->global().GameOver) driver_->act(*f);
}

}  // namespace relay_load
