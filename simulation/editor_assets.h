#pragma once
// The project's asset values for the match simulation, all in one place: the
// ids the start record names and what is stored under them.
//
// - Start countdown (every Countdown turn): a clock of 30 ticks (half a second)
//   without PlayCounter. The first countdown of a match runs while the current
//   turn names no seat, so it must not depend on a seat's working flag; a
//   countdown ends only when UsesTimer is set.
// - Play turn (every Play turn): PlayCounter set, because the table's clocks
//   read TurnTime, which follows the clock only under PlayCounter; no timer
//   until the match start writes UsesTimer and TurnDurationInTicks before each
//   start (the "DB/Configs/PlayTurnConfigAssets" of the match start).
// - Countdown turn configuration and game configuration: present because
//   ConfigAssets names them; read nowhere.
// - Human seat prototype: an active seat that is working until its device's
//   first report, its own turn an Inactive Play turn under the play-turn
//   configuration.
// - Bot seat prototype: the same, not working, with a first think time of one
//   second before its first action.
// - Simulation settings: 60 ticks per second.
// The map and the GOAPBot root have ids but no content: the start record
// carries them and nothing reads them.
#include <cstdint>

#include "platform/lockstep/assets.h"
#include "platform/lockstep/start_record.h"
#include "simulation/components.h"
#include "simulation/config_assets.h"
#include "simulation/runtime_config.h"
#include "simulation/types.h"

namespace sim {

struct EditorAssets {
  static constexpr AssetRefOf<sim::ConfigAssets> ConfigAssets{0x4247000000000001};
  static constexpr AssetRefOf<sim::GameConfig> GameConfig{0x4247000000000002};
  static constexpr AssetRefOf<TurnConfig> StartCountdownConfig{0x4247000000000003};
  static constexpr AssetRefOf<TurnConfig> PlayTurnConfig{0x4247000000000004};
  static constexpr AssetRefOf<TurnConfig> CountdownTurnConfig{0x4247000000000005};
  static constexpr AssetRefOf<EntityPrototype> HumanPrototype{0x4247000000000006};
  static constexpr AssetRefOf<EntityPrototype> BotPrototype{0x4247000000000007};
  static constexpr AssetRefOf<sim::PlayerSpec> PlayerSpec{0x4247000000000008};
  static constexpr AssetRef GOAPBot{0x4247000000000009};
  static constexpr AssetRef Map{0x424700000000000A};
  static constexpr AssetRefOf<platform::lockstep::SimulationSettings> SimulationConfig{0x424700000000000B};

  static constexpr int32_t kStartCountdownTicks = 30;
  static constexpr FP kBotFirstWait = FP::fromRaw(FP::kOneRaw);  // one second

  static TurnConfig StartCountdownTurnConfig();
  static TurnConfig PlayTurnTurnConfig();
  static EntityPrototype HumanSeat();
  static EntityPrototype BotSeat();

  // Stores every asset above; false when the store is locked by a running match.
  static bool AddTo(platform::lockstep::AssetStore& store);
  // Points the start record's asset references at these assets.
  static void Reference(RuntimeConfig& config);
};

}  // namespace sim
