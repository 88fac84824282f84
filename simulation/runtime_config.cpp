/*
 * Turns the match start record into bytes and back, with one field list for both directions and
 * kBufferBytes as the limit for both.
 */
#include "simulation/runtime_config.h"

namespace sim {

void RuntimeConfig::Serialize(platform::lockstep::BitStream& stream) {
  SerializeEngineFields(stream);
  SerializeUserData(stream);
}

void RuntimeConfig::SerializeUserData(platform::lockstep::BitStream& stream) {
  // The order of these calls is the byte form, so both sides must share it. There is no room to
  // grow: with the longest name it takes 2079 + 8 * 764 = 8191 of 8192 bits.
  stream.serialize(ConfigAssets, IsLoadedGame, GOAPBot, BotPrototypeRef, OnlineGame, FillRoomWithBots, FillRoomCooldown,
                   MaxSample, KILevelWhite, KILevelBlack, KIAggroWhite, KIAggroBlack);
  stream.serialize(point, home, dice, diceUsed, pasch, currentColor, botname, botavatar, firstroll, startColor, color0,
                   color1);
  stream.serialize(Doubling, Crawford, Forced0, Forced1, TimePerGame, MaxTime, CubeMultiplier, CubeColor, SelfPlay,
                   ExpertMode, StartOfGame);
}

std::optional<std::vector<uint8_t>> RuntimeConfig::ToByteArray(const RuntimeConfig& config, std::string* error) {
  return platform::lockstep::writeByteForm(config, kBufferBytes, error);
}

std::optional<RuntimeConfig> RuntimeConfig::FromByteArray(std::span<const uint8_t> bytes, std::string* error) {
  return platform::lockstep::readByteForm<RuntimeConfig>(bytes, kBufferBytes, error);
}

}  // namespace sim
