#pragma once
// The per-player start record each device sends for each of its local players
// once the simulation has started.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/lockstep/bit_stream.h"
#include "simulation/components.h"
#include "simulation/types.h"

namespace sim {

struct RuntimePlayer {
  static constexpr size_t kBufferBytes = 8192;

  AssetRefOf<EntityPrototype> PrototypeRef;  // the seat's entity prototype
  int32_t PreviousIndex = 0;                 // the sender's earlier player number; left 0
  std::optional<std::string> BackendID;
  std::optional<std::string> DisplayName;
  int32_t BackendAvatar = 0;
  int32_t Color = 0;
  int32_t id = 0;  // seat number

  void Serialize(platform::lockstep::BitStream& stream) { SerializeUserData(stream); }
  void SerializeUserData(platform::lockstep::BitStream& stream);

  static std::optional<std::vector<uint8_t>> ToByteArray(const RuntimePlayer& player, std::string* error = nullptr);
  static std::optional<RuntimePlayer> FromByteArray(std::span<const uint8_t> bytes, std::string* error = nullptr);

  bool operator==(const RuntimePlayer&) const = default;
};

}  // namespace sim
