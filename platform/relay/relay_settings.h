#pragma once
// Where the game finds its relay server: the environment (BG_RELAY_HOST,
// BG_RELAY_PORT) or, for what it leaves out, the file "relay.conf" in the
// data folder with lines "host=...", "port=..." and "player_ttl=..." (seconds a
// dropped player keeps its seat, BG_RELAY_PLAYER_TTL; '#' starts a comment).
// Without a port nothing is configured, and ./play starts a relay server on
// loopback. The game holds no ticket keys: its tickets come from the backend.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::relay {

// The relay keeps a dropped player at most this long.
inline constexpr int kMaxPlayerTtlSeconds = 300;

struct RelaySettings {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  int playerTtlSeconds = 0;  // how long a dropped player keeps its seat in the rooms this client makes
  bool configured() const { return port != 0; }
};

// The settings in force; a value that does not read (a port out of range, an
// unknown key) is left out and reported in *problems, one line each.
RelaySettings readRelaySettings(const std::filesystem::path& dataFolder, std::string* problems = nullptr);

}  // namespace platform::relay
