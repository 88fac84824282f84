// The match's questions to the backgammon engine, answered by its functions
// on the frame: game end and value, the cube decision and the move search.
#include "engine/sim_evaluate.h"
#include "engine/sim_search.h"
#include "simulation/engine_rules.h"
#include "simulation/frame_random.h"
#include "simulation/game.h"
#include "simulation/match_rules.h"

namespace sim {
namespace {

class EngineMatchRules final : public MatchRules {
 public:
  void CheckGameOver(Frame& frame) const override { Engine::CheckGameOver(frame); }
  void SetGameOver(Frame& frame, PlayerRef loser, EndReason reason) const override {
    Engine::SetGameOver(frame, loser, reason);
  }
  bool DecideCubeRequest(Frame& frame, int color, bool asked) const override {
    return Engine::DecideCubeRequest(frame, color, asked);
  }
  void MakeMoves(Frame& frame, std::vector<Move>& moves) const override {
    const RuntimeConfig& config = frame.runtimeConfig();
    ComputerSettings settings{config.KILevelWhite, config.KILevelBlack, config.KIAggroWhite, config.KIAggroBlack,
                              frame.global().StartOfGame};
    FrameRandom random(frame);
    Engine::MakeMoves(frame.global().Position, settings, random);
    moves = Engine::Moves;
  }
};

}  // namespace

const MatchRules& EngineRules() {
  static const EngineMatchRules rules;
  return rules;
}

}  // namespace sim
