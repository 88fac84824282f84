#include "servers/relay/backgammon_match.h"

#include "platform/base/format.h"
#include "platform/lockstep/simulation.h"
#include "simulation/components.h"
#include "simulation/editor_assets.h"
#include "simulation/game.h"
#include "simulation/system_setup.h"

namespace relay_server {
namespace {

class BackgammonMatch final : public MatchObserver {
 public:
  BackgammonMatch() { sim::EditorAssets::AddTo(assets_); }

  bool start(std::span<const uint8_t> startRecord, int playerCount, std::string* reason) override {
    assets_.lock();
    platform::lockstep::Simulation<sim::Game>::Setup setup{playerCount, sim::SystemSetup::CreateSystems(), &assets_,
                                                           nullptr, true};
    simulation_ = platform::lockstep::Simulation<sim::Game>::start(startRecord, std::move(setup), reason);
    return simulation_ != nullptr;
  }

  void advance(const platform::lockstep::TickInput& input) override {
    if (simulation_) simulation_->advanceVerified(input);
  }
  int32_t tick() const override { return simulation_ ? simulation_->verified().tick() : 0; }
  uint64_t checksum() const override { return simulation_ ? simulation_->verified().checksum() : 0; }

  std::optional<MatchResult> result() const override {
    if (!simulation_) return std::nullopt;
    const auto& frame = simulation_->verified();
    const auto& g = frame.global();
    if (!g.GameOver) return std::nullopt;
    MatchResult result;
    for (const auto& [entity, actor] : frame.each<sim::Actor>())
      if (actor.EndState == sim::EndState::Win) result.winner = actor.Player.number();
    result.points = g.GameValue * g.Cube.Multiplier;
    result.summary =
        platform::concat("winner player ", result.winner, ", ", result.points, " points, tick ", frame.tick());
    return result;
  }

 private:
  platform::lockstep::AssetStore assets_;
  std::unique_ptr<platform::lockstep::Simulation<sim::Game>> simulation_;
};

}  // namespace

std::unique_ptr<MatchObserver> makeBackgammonMatch() { return std::make_unique<BackgammonMatch>(); }

}  // namespace relay_server
