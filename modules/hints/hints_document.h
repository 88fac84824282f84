#pragma once
// Reading hint headers and hint documents: the version comparison, the parse
// with presets, and the limits on what a document from outside may hold.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "modules/hints/hint.h"

namespace HintsManager {

// The largest header and hint document read, the most hints a document may
// hold and the longest hint text shown (longer texts are cut).
inline constexpr std::size_t kMaxHeaderBytes = 4 * 1024;
inline constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
inline constexpr std::size_t kMaxHints = 200;
inline constexpr std::size_t kMaxHintChars = 300;

// The language codes read from a hint's "message", in this order ("fa" for the game's Persian).
inline constexpr std::array<std::string_view, 18> LANG_CODES = {"en", "de", "pl", "fr", "it", "es", "pt", "nl", "jp",
                                                                "kr", "zh", "ru", "ar", "tr", "hu", "ko", "ja", "fa"};

// What a header names: the set's version and the hint document's file name.
struct HintsHeader {
  std::string version;
  std::string hintsFile;
};

// Whether version (or month.day) a is lower than b: runs of digits between "." or "," compared as numbers of any
// length.
bool IsLower(std::string_view a, std::string_view b);
inline bool IsGreater(std::string_view a, std::string_view b) { return IsLower(b, a); }

// A plain file name to fetch beside the header: letters, digits, "-", "_", "." and ending in ".json".
bool IsPlainJsonFileName(std::string_view name);

// The header's values (a value of another type counts as missing); nothing when it is no object.
std::optional<HintsHeader> ReadHeader(const nlohmann::json& header);

// One hint object with the defaults of every missing or mistyped key.
Hint ParseHintJson(const nlohmann::json& hint);
// A hint document into a set; success false (and an inactive set) when it lacks its parts or holds too many hints.
HintsSettingsSet ParseSettingsJson(const nlohmann::json* document, bool& success);
// The first preset named name; false (and an empty hint) when the name is empty or none matches.
bool GetHintWithName(const std::vector<Hint>* presets, std::string_view name, Hint& hint);

// A text from outside made plain: broken bytes mended, control characters as spaces, cut to kMaxHintChars.
std::string PlainHintText(std::string_view text);

}  // namespace HintsManager
