/*
 * Builds start records: a plain new game, and on top of it the online game, whose varying values
 * are all derived from the seed. The online values must stay within what CheckOnlineStartRecord
 * accepts, so change the two together.
 */
#include "simulation/new_game_record.h"

#include <vector>

#include "config/globals.h"
#include "simulation/editor_assets.h"
#include "simulation/online_start_check.h"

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

RuntimeConfig NewOnlineGameRecord(int32_t seed, bool expertMode) {
  // The lowest bit of the seed picks the start colour: 7 gives 1, 8 gives 0.
  RuntimeConfig config = NewGameRecord(seed, seed & 1);
  // Unsigned arithmetic wraps by definition, so a negative or large seed gives the same bits on
  // each platform.
  const uint32_t bits = static_cast<uint32_t>(seed) * 2654435761u;  // spreads the seed's bits
  config.OnlineGame = true;
  config.KILevelWhite = config.KILevelBlack = 3;
  // Two bits give 0 to 3 and so 0.25, 0.5, 0.75 or 1; the shift binds tighter than the mask. Black
  // uses the next two bits.
  config.KIAggroWhite = 0.25f * static_cast<float>(1 + (bits >> 8 & 3));
  config.KIAggroBlack = 0.25f * static_cast<float>(1 + (bits >> 10 & 3));
  config.FillRoomWithBots = true;
  config.FillRoomCooldown = FP::fromInt(kOnlineFillRoomSeconds);
  config.color0 = static_cast<int32_t>(bits >> 12 & 1);
  config.color1 = 1 - config.color0;
  // The remainder runs from 0 to 1000000, so the number ends at 2147483647, the highest that
  // IsGeneratedBotName accepts.
  config.botname = GeneratedBotName(2146483647LL + (bits >> 13) % 1000001);
  config.botavatar = static_cast<int32_t>(1 + (bits >> 3) % 8);
  config.MaxTime = kOnlineTurnTicks;
  config.ExpertMode = config.Doubling = expertMode;
  return config;
}

}  // namespace sim
