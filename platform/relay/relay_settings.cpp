/*
 * Builds the relay settings in layers: the struct's defaults, then relay.conf, then the
 * environment, where a later layer overrides an earlier one. File lines and variables go through
 * the same apply, so the same checks hold for both. A refused value leaves the earlier one in
 * force and adds a line to the problems.
 */
#include "platform/relay/relay_settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

namespace platform::relay {
namespace {

void note(std::string* problems, const std::string& line) {
  if (!problems) return;
  if (!problems->empty()) *problems += '\n';
  *problems += line;
}

// Trimming '\r' lets files with Windows line endings read the same. For blank text the result is
// empty and the last position goes unused.
std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r");
  const auto last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

void apply(RelaySettings& settings, const std::string& key, const std::string& value, const std::string& where,
           std::string* problems) {
  if (key == "host") {
    if (value.empty()) note(problems, where + ": an empty host");
    else settings.host = value;
  } else if (key == "port") {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
    // Parsing stops at the first non-digit, so the end test refuses "7700x". The wide type lets
    // 70000 be caught instead of wrapping to 4464, and 0 is refused because it stands for "not
    // configured".
    if (error != std::errc() || end != value.data() + value.size() || port < 1 || port > 65535)
      note(problems, where + ": not a port: " + value);
    else settings.port = static_cast<uint16_t>(port);
  } else if (key == "player_ttl") {
    unsigned seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (error != std::errc() || end != value.data() + value.size() || seconds > kMaxPlayerTtlSeconds)
      note(problems, where + ": not a player time to live (0 to 300 seconds): " + value);
    else settings.playerTtlSeconds = static_cast<int>(seconds);
  } else if (key == "keys") {
    // Tickets come from the backend: the game never reads the signing keys.
    note(problems, where + ": keys is not read (the backend signs the tickets)");
  } else {
    note(problems, where + ": unknown setting " + key);
  }
}

}  // namespace

RelaySettings readRelaySettings(const std::filesystem::path& dataFolder, std::string* problems) {
  RelaySettings settings;
  std::ifstream file(dataFolder / "relay.conf");
  std::string line;
  // A missing file skips the loop and is not reported. Blank and comment lines still count, so
  // reported numbers match the file.
  for (int number = 1; file && std::getline(file, line); ++number) {
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    // The first '=' splits the line; later ones belong to the value.
    const auto equals = line.find('=');
    const std::string where = "relay.conf line " + std::to_string(number);
    if (equals == std::string::npos) {
      note(problems, where + ": not a setting");
      continue;
    }
    apply(settings, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)), where, problems);
  }
  // A variable that is set but empty still goes to apply, so an empty host is reported, not
  // skipped.
  for (const auto& [variable, key] :
       {std::pair{"BG_RELAY_HOST", "host"}, {"BG_RELAY_PORT", "port"}, {"BG_RELAY_PLAYER_TTL", "player_ttl"}})
    if (const char* value = std::getenv(variable)) apply(settings, key, trimmed(value), variable, problems);
  return settings;
}

}  // namespace platform::relay
