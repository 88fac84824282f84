/*
 * Turns a player's start record into bytes and back, with one field list for both directions.
 */
#include "simulation/runtime_player.h"

namespace sim {

void RuntimePlayer::SerializeUserData(platform::lockstep::BitStream& stream) {
  // The order is the byte form: moving a field here makes earlier bytes read wrongly.
  stream.serialize(PrototypeRef, PreviousIndex, BackendID, DisplayName, BackendAvatar, Color, id);
}

std::optional<std::vector<uint8_t>> RuntimePlayer::ToByteArray(const RuntimePlayer& player, std::string* error) {
  return platform::lockstep::writeByteForm(player, kBufferBytes, error);
}

std::optional<RuntimePlayer> RuntimePlayer::FromByteArray(std::span<const uint8_t> bytes, std::string* error) {
  return platform::lockstep::readByteForm<RuntimePlayer>(bytes, kBufferBytes, error);
}

}  // namespace sim
