#pragma once
// The configuration assets that name the turn clocks. The systems read them
// through the frame's assets, never change them during a run.
#include <cstdint>

#include "simulation/types.h"

namespace sim {

// A turn's clock. How the clock uses these values is the turn clock's.
struct TurnConfig {
  bool UsesTimer = false;
  int32_t TurnDurationInTicks = 0;
  bool IsSkippable = false;  // set by the editor assets; no turn rule skips a turn
  bool PlayCounter = false;
};

// Assets whose fields no code reads.
struct GameConfig {};
struct PlayerSpec {};

// The root configuration a start record names: which turn configuration each
// kind of turn uses. Countdown turns use StartCountdownConfig and Play turns
// PlayTurnConfig; CountdownTurnConfig and GameConfig complete the root
// record the editor assets build, and no system reads them.
struct ConfigAssets {
  AssetRefOf<sim::GameConfig> GameConfig;
  AssetRefOf<TurnConfig> StartCountdownConfig;
  AssetRefOf<TurnConfig> PlayTurnConfig;
  AssetRefOf<TurnConfig> CountdownTurnConfig;
};

}  // namespace sim
