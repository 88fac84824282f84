/*
 * Follows one backgammon match with a simulation of its own, so that results do not depend on what
 * the peers report. admitStart and admitPlayer judge serialized records and need no running
 * simulation; start subscribes to turn-ended events and creates it. After that, advance computes a
 * verified tick and delivers its events, and a turn that ends a game leads to finished. Results
 * collect in games_ until takeFinishedGames fetches them.
 */
#include "servers/relay/backgammon_match.h"

#include <sodium.h>

#include "platform/base/format.h"
#include "platform/lockstep/event_bus.h"
#include "platform/lockstep/simulation.h"
#include "simulation/components.h"
#include "simulation/editor_assets.h"
#include "simulation/events.h"
#include "simulation/game.h"
#include "simulation/online_start_check.h"
#include "simulation/runtime_player.h"
#include "simulation/system_setup.h"

namespace relay_server {
namespace {

constexpr int kLowestAvatar = 1, kHighestAvatar = 8;
// admitStart draws 0 to 999998 and adds 1, so seeds run from 1 to this value.
constexpr int32_t kHighestSeed = 999999;

const char* endReasonName(sim::EndReason reason) {
  switch (reason) {
    case sim::EndReason::Normal: return "normal";
    case sim::EndReason::Timeout: return "timeout";
    case sim::EndReason::GivenUp: return "givenUp";
    case sim::EndReason::Quit: return "quit";
  }
  return "normal";
}

// A draw from the system's random source: the peers must not choose their dice.
int32_t draw(uint32_t count) {
  // A local static is initialised once even when several threads arrive together. The draw lies in
  // 0 to count - 1, without the bias a plain remainder would bring.
  [[maybe_unused]] static const int ready = sodium_init();  // once; safe to repeat
  return static_cast<int32_t>(randombytes_uniform(count));
}

// Returns false in every case, so a check can refuse and leave in one statement; a null reason
// just drops the text.
bool refuse(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

class BackgammonMatch final : public MatchObserver {
 public:
  BackgammonMatch() { sim::EditorAssets::AddTo(assets_); }

  // Reads the record, overwrites the fields the server decides and serializes it again. record is
  // assigned only at the end, so a refusal never leaves a half-rewritten one.
  bool admitStart(std::vector<uint8_t>& record, std::string* reason) override {
    std::string why;
    std::optional<sim::RuntimeConfig> config = sim::RuntimeConfig::FromByteArray(record, &why);
    if (!config) return refuse(reason, "the start record does not read back: " + why);
    if (!sim::CheckOnlineStartRecord(*config, &why)) return refuse(reason, "not an online start: " + why);
    // The seed and the colours are the server's, so that no peer picks its dice or its colour.
    config->Seed = draw(kHighestSeed) + 1;
    config->startColor = config->currentColor = draw(2);
    config->color0 = draw(2);
    // Derived rather than drawn, so the two always differ: color0 of 1 gives color1 of 0.
    config->color1 = 1 - config->color0;
    auto bytes = sim::RuntimeConfig::ToByteArray(*config, &why);
    if (!bytes) return refuse(reason, "the start record cannot be written: " + why);
    record = std::move(*bytes);
    return true;
  }

  bool admitPlayer(std::span<const uint8_t> record, const Sender& sender, std::string* reason) override {
    std::string why;
    std::optional<sim::RuntimePlayer> player = sim::RuntimePlayer::FromByteArray(record, &why);
    if (!player) return refuse(reason, "the player record does not read back: " + why);
    // The record comes from the peer, so its identity must match what the ticket established. A
    // record without an id or a name is compared as empty text.
    if (player->BackendID.value_or("") != sender.accountId) return refuse(reason, "an account other than the ticket's");
    if (player->DisplayName.value_or("") != sender.displayName) return refuse(reason, "a name other than the ticket's");
    if (player->BackendAvatar < kLowestAvatar || player->BackendAvatar > kHighestAvatar)
      return refuse(reason, platform::concat("avatar ", player->BackendAvatar));
    return true;
  }

  bool start(std::span<const uint8_t> startRecord, int playerCount, std::string* reason) override {
    assets_.lock();
    // Subscribed before the simulation exists, so the handler is in place for the first tick.
    // finished dereferences simulation_, which advance checks before it delivers.
    ended_ = events_.subscribe<sim::EventTurnEnded>([this](const sim::EventTurnEnded& e) {
      if (e.GameOver) finished(e);
    });
    platform::lockstep::Simulation<sim::Game>::Setup setup{playerCount, sim::SystemSetup::CreateSystems(), &assets_,
                                                           &events_, true};
    // A failed start leaves the pointer null; advance then does nothing, and tick and checksum
    // return 0.
    simulation_ = platform::lockstep::Simulation<sim::Game>::start(startRecord, std::move(setup), reason);
    return simulation_ != nullptr;
  }

  void advance(const platform::lockstep::TickInput& input) override {
    if (!simulation_) return;
    simulation_->advanceVerified(input);
    // Delivery follows the computation, so finished reads the frame of the very tick in which the
    // game ended.
    events_.deliver([] { return true; });
  }
  int32_t tick() const override { return simulation_ ? simulation_->verified().tick() : 0; }
  uint64_t checksum() const override { return simulation_ ? simulation_->verified().checksum() : 0; }

  // Leaves an empty list behind, so each result is handed out once.
  std::vector<GameResult> takeFinishedGames() override { return std::exchange(games_, {}); }

 private:
  // A game has ended in the tick just computed. In expert mode the next game
  // has begun in the same tick, so the result comes from the event; the
  // seats' colours and players stay from game to game.
  void finished(const sim::EventTurnEnded& e) {
    const auto& frame = simulation_->verified();
    GameResult result;
    // Numbers the games of this match from 1; the count is kept when results are taken.
    result.game = ++gamesEnded_;
    result.points = e.GameValue;
    result.endReason = endReasonName(e.EndReason);
    result.tick = frame.tick();
    for (const auto& [entity, actor] : frame.each<sim::Actor>()) {
      // The event carries end states for actor ids 0 and 1 only; another id gets None and cannot
      // win.
      const sim::EndState state = actor.id == 0 ? e.EndState0 : actor.id == 1 ? e.EndState1 : sim::EndState::None;
      const bool won = state == sim::EndState::Win;
      // Set before the bot branch, so a winning bot is recorded as the winner too.
      if (won) result.winner = actor.Player.number();
      const sim::RuntimePlayer* record = frame.playerData(actor.Player.number());
      // A seat without a player record is reported as the bot, with name and avatar from the start
      // configuration.
      if (actor.IsBot || !record) {
        const auto& config = simulation_->config();
        result.bot = BotResult{config.botname.value_or(""), config.botavatar, actor.Color};
        continue;
      }
      // Only the winner scores: with a GameValue of 2 the winner's entry gets 2 points and the
      // loser's 0. The last value is true for a player who is no longer present in this frame.
      result.humans.push_back({record->BackendID.value_or(""), actor.Player.number(), actor.Color, won,
                               won ? e.GameValue : 0, !frame.isPresent(actor.Player.number())});
    }
    result.summary = platform::concat("game ", result.game, ", winner player ", result.winner, ", ", result.points,
                                      " points, ", result.endReason, ", tick ", result.tick);
    games_.push_back(std::move(result));
  }

  platform::lockstep::AssetStore assets_;
  platform::lockstep::EventBus events_;
  platform::lockstep::Subscription ended_;
  std::unique_ptr<platform::lockstep::Simulation<sim::Game>> simulation_;
  std::vector<GameResult> games_;
  int gamesEnded_ = 0;
};

}  // namespace

std::unique_ptr<MatchObserver> makeBackgammonMatch() { return std::make_unique<BackgammonMatch>(); }

}  // namespace relay_server
