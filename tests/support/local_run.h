#pragma once
// The checksum of the frame a run of a match start record on recorded
// confirmed inputs reaches at a tick, computed without any network: what a
// networked peer's frames are compared with.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/lockstep/simulation.h"
#include "simulation/editor_assets.h"
#include "simulation/game.h"
#include "simulation/system_setup.h"

inline uint64_t LocalRunChecksum(const std::vector<uint8_t>& startRecord,
                                 const std::vector<platform::lockstep::TickInput>& inputs, int32_t tick) {
  platform::lockstep::AssetStore assets;
  sim::EditorAssets::AddTo(assets);
  assets.lock();
  std::string reason;
  auto run = platform::lockstep::Simulation<sim::Game>::start(
      startRecord, {2, sim::SystemSetup::CreateSystems(), &assets, nullptr}, &reason);
  EXPECT_TRUE(run) << reason;
  if (!run) return 0;
  for (const auto& input : inputs) {
    if (input.tick > tick) break;
    EXPECT_EQ(input.tick, run->verified().tick() + 1);
    run->advanceVerified(input);
  }
  EXPECT_EQ(run->verified().tick(), tick);
  return run->verified().checksum();
}
