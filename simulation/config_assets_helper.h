#pragma once
// Finds the turn configurations through the start record's ConfigAssets.
#include "simulation/config_assets.h"
#include "simulation/types.h"

namespace sim {

class ConfigAssetsHelper {
 public:
  // The configuration of every Countdown turn; none when an asset is missing.
  static const TurnConfig* GetStartCountdownConfig(const Frame& frame);
  // The configuration of every Play turn; none when an asset is missing.
  static const TurnConfig* GetPlayTurnConfig(const Frame& frame);

  // Their references, as turn records hold them; none when ConfigAssets is missing.
  static AssetRefOf<TurnConfig> StartCountdownConfigRef(const Frame& frame);
  static AssetRefOf<TurnConfig> PlayTurnConfigRef(const Frame& frame);
};

}  // namespace sim
