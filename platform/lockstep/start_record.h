#pragma once
// The engine's share of a match start record, and the simulation settings
// asset it names.
#include <cstdint>

#include "platform/lockstep/bit_stream.h"
#include "platform/lockstep/refs.h"

namespace platform::lockstep {

// The engine's leading fields of every start record; a game's start record
// derives from it and writes these first (SerializeEngineFields).
struct StartRecordBase {
  int32_t Seed = 0;  // seed of the match's random source
  AssetRef Map;
  AssetRef SimulationConfig;  // a SimulationSettings asset; none for the defaults

  void SerializeEngineFields(BitStream& stream) { stream.serialize(Seed, Map, SimulationConfig); }
  bool operator==(const StartRecordBase&) const = default;
};

struct SimulationSettings {
  static constexpr int32_t kDefaultTickRate = 60;
  int32_t TickRate = kDefaultTickRate;  // ticks per second of game time, 1..1000
};

}  // namespace platform::lockstep
