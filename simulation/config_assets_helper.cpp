/*
 * Finds the turn clock configurations in two stages: the frame's runtime configuration leads to
 * the root ConfigAssets, and the reference held there is then resolved through the frame's assets.
 */
#include "simulation/config_assets_helper.h"

#include "simulation/game.h"

namespace sim {
namespace {

const ConfigAssets* configAssets(const Frame& frame) { return frame.findAsset(frame.runtimeConfig().ConfigAssets); }

}  // namespace

AssetRefOf<TurnConfig> ConfigAssetsHelper::StartCountdownConfigRef(const Frame& frame) {
  const ConfigAssets* assets = configAssets(frame);
  // If the root is not found, a default reference is returned, so callers need no null test of
  // their own.
  return assets ? assets->StartCountdownConfig : AssetRefOf<TurnConfig>{};
}

AssetRefOf<TurnConfig> ConfigAssetsHelper::PlayTurnConfigRef(const Frame& frame) {
  const ConfigAssets* assets = configAssets(frame);
  return assets ? assets->PlayTurnConfig : AssetRefOf<TurnConfig>{};
}

const TurnConfig* ConfigAssetsHelper::GetStartCountdownConfig(const Frame& frame) {
  return frame.findAsset(StartCountdownConfigRef(frame));
}

const TurnConfig* ConfigAssetsHelper::GetPlayTurnConfig(const Frame& frame) {
  return frame.findAsset(PlayTurnConfigRef(frame));
}

}  // namespace sim
