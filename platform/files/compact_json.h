#pragma once
// JSON read from outside with bounds, and the compact binary form (MessagePack)
// that caches keep documents in. Both readers stop at a nesting depth and a
// size, never throw and say why a text or a byte string was refused.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::files {

struct JsonLimits {
  std::size_t maxBytes = 256 * 1024;
  std::size_t maxDepth = 32;
};

// A JSON text; nothing (with the reason) when too long, too deep or malformed.
std::optional<nlohmann::json> parseJsonText(std::string_view text, JsonLimits limits, std::string* reason = nullptr);
// The compact form of a value.
std::string toCompact(const nlohmann::json& value);
// A value from its compact form; nothing (with the reason) when too long, too deep or damaged.
std::optional<nlohmann::json> fromCompact(std::string_view bytes, JsonLimits limits, std::string* reason = nullptr);

}  // namespace platform::files
