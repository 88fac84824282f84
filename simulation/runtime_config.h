#pragma once
// The match start record: built by the match start, passed through its byte
// form, and read by the systems through the frame for the whole run.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/lockstep/bit_stream.h"
#include "platform/lockstep/start_record.h"
#include "simulation/components.h"
#include "simulation/config_assets.h"
#include "simulation/types.h"

namespace sim {

struct RuntimeConfig : platform::lockstep::StartRecordBase {
  // The byte form is written into a buffer of this size. With the standard
  // array lengths (26, 2, 4, 4) the form takes 2079 bits plus 8 per byte of
  // the bot name, so the name may have up to 764 UTF-8 bytes.
  static constexpr size_t kBufferBytes = 1024;
  static constexpr size_t kMaxBotNameBytes = 764;

  AssetRefOf<sim::ConfigAssets> ConfigAssets;
  bool IsLoadedGame = false;  // not read by the simulation
  AssetRef GOAPBot;           // carried in the byte form; bot seats are played by BotHelper
  AssetRefOf<EntityPrototype> BotPrototypeRef;
  bool OnlineGame = false;
  bool FillRoomWithBots = false;
  FP FillRoomCooldown;  // seconds from the start until the seats are filled
  int32_t MaxSample = 0;
  int32_t KILevelWhite = 0;
  int32_t KILevelBlack = 0;
  float KIAggroWhite = 0;
  float KIAggroBlack = 0;
  std::optional<std::vector<int32_t>> point{std::vector<int32_t>(26)};
  std::optional<std::vector<int32_t>> home{std::vector<int32_t>(2)};
  std::optional<std::vector<int32_t>> dice{std::vector<int32_t>(4)};
  std::optional<std::vector<uint8_t>> diceUsed{std::vector<uint8_t>(4)};
  bool pasch = false;
  int32_t currentColor = 0;
  std::optional<std::string> botname;  // none: no name
  int32_t botavatar = 0;
  bool firstroll = false;
  int32_t startColor = 0;
  int32_t color0 = 0;
  int32_t color1 = 0;
  bool Doubling = false;
  int32_t Crawford = 0;
  int32_t Forced0 = 0;
  int32_t Forced1 = 0;
  bool TimePerGame = false;
  int32_t MaxTime = 0;
  int32_t CubeMultiplier = 0;
  int32_t CubeColor = 0;
  bool SelfPlay = false;
  bool ExpertMode = false;
  bool StartOfGame = false;

  // The byte form: the engine's fields, then the game's, in both directions.
  void Serialize(platform::lockstep::BitStream& stream);
  void SerializeUserData(platform::lockstep::BitStream& stream);

  // None (and the reason) when the form does not fit into kBufferBytes.
  static std::optional<std::vector<uint8_t>> ToByteArray(const RuntimeConfig& config, std::string* error = nullptr);
  // None (and the reason) when the bytes are not a whole, well-formed record.
  static std::optional<RuntimeConfig> FromByteArray(std::span<const uint8_t> bytes, std::string* error = nullptr);

  bool operator==(const RuntimeConfig&) const = default;
};

}  // namespace sim
