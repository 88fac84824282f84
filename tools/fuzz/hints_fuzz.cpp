// Feeds arbitrary bytes to every reader of the hints service: as a header and
// a hint document (JSON text), as cache bytes (the compact form) and, split
// in two, to the version comparison. Nothing may throw; a document gives a
// set whose every field is in range, or none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "modules/hints/hints_document.h"
#include "platform/files/compact_json.h"
#include "platform/view/utf8.h"
#include "quiet_log.h"

namespace {

using namespace HintsManager;

bool InRange(const Hint& hint) {
  const auto hour = [](float h) { return h == -1 || (h >= 0 && h <= 23); };
  const auto text = [](const std::string& t) {
    return platform::utf8::length(t) <= kMaxHintChars && platform::utf8::encode(platform::utf8::decode(t)) == t;
  };
  if (hint.priority < -1 || hint.minLaunchNr < -1 || hint.maxLaunchNr < -1) return false;
  if (!hour(hint.minHour) || !hour(hint.maxHour) || !text(hint.presetName)) return false;
  for (const auto& [code, message] : hint.messages) {
    if (!text(message)) return false;
    for (unsigned char c : message)
      if (c < 0x20) return false;
  }
  return true;
}

void CheckDocument(const std::optional<nlohmann::json>& document) {
  if (!document) return;
  ReadHeader(*document);
  bool success = false;
  const HintsSettingsSet set = ParseSettingsJson(&*document, success);
  if (!success && (set.active || !set.hints.empty())) __builtin_trap();
  if (set.hints.size() > kMaxHints) __builtin_trap();
  for (const Hint& hint : set.hints)
    if (!InRange(hint) || (!hint.presetName.empty() && hint.priority < 0)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    CheckDocument(platform::files::parseJsonText(bytes, {.maxBytes = kMaxDocumentBytes, .maxDepth = 32}));
    CheckDocument(platform::files::fromCompact(bytes, {.maxBytes = kMaxDocumentBytes, .maxDepth = 32}));
    const std::size_t half = size / 2;
    const std::string_view a = bytes.substr(0, half), b = bytes.substr(half);
    if (IsLower(a, b) && IsLower(b, a)) __builtin_trap();  // never both ways
    if (IsLower(a, a)) __builtin_trap();
    IsPlainJsonFileName(a);
  } catch (...) {
    __builtin_trap();
  }
  return 0;
}
