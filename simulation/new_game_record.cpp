#include "simulation/new_game_record.h"

#include <vector>

#include "config/globals.h"
#include "simulation/editor_assets.h"

namespace sim {

RuntimeConfig NewGameRecord(int32_t seed, int startColor) {
  RuntimeConfig config;
  EditorAssets::Reference(config);
  config.Seed = seed;
  config.MaxSample = Globals::MAX_SAMPLE;
  config.point = std::vector<int32_t>(Globals::start_pos.begin(), Globals::start_pos.end());
  config.firstroll = true;
  config.startColor = config.currentColor = startColor;
  config.CubeMultiplier = 1;
  config.CubeColor = -1;
  config.MaxTime = -1;
  config.StartOfGame = true;
  config.KIAggroWhite = config.KIAggroBlack = 1.0f;
  return config;
}

}  // namespace sim
