#pragma once
// Where the game finds its relay server and the ticket keys: the environment
// (BG_RELAY_HOST, BG_RELAY_PORT, BG_TICKET_KEYS) or, for what it leaves out,
// the file "relay.conf" in the data folder with lines "host=...", "port=..."
// and "keys=..." ('#' starts a comment). Without a port nothing is
// configured, and ./play starts a relay server on loopback.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::relay {

struct RelaySettings {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  std::string keyFolder;  // the folder of the ticket key files
  bool configured() const { return port != 0; }
};

// The settings in force; a value that does not read (a port out of range, an
// unknown key) is left out and reported in *problems, one line each.
RelaySettings readRelaySettings(const std::filesystem::path& dataFolder, std::string* problems = nullptr);

}  // namespace platform::relay
