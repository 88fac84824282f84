#include "modules/crosspromo/compact_form.h"

#include <cstdint>

namespace RidAzuroModule::Logic {
namespace {

constexpr std::string_view kMagic = "RAZ1";

std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a, 64 bits
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The deepest nesting of arrays and objects in a JSON text (strings skipped).
std::size_t Depth(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> CompactForm::ParseText(std::string_view text, std::size_t mostBytes,
                                                     std::string* reason) {
  const auto refuse = [reason](std::string why) {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  if (text.size() > mostBytes) return refuse("larger than " + std::to_string(mostBytes) + " bytes");
  if (Depth(text) > kMostDepth) return refuse("nested deeper than " + std::to_string(kMostDepth));
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) return refuse("not JSON");
  return document;
}

std::string CompactForm::Write(const nlohmann::json& document) {
  std::string body;
  nlohmann::json::to_cbor(document, body);
  const std::uint64_t sum = Checksum(body);
  std::string out(kMagic);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((sum >> (8 * i)) & 0xff));
  return out + body;
}

std::optional<nlohmann::json> CompactForm::Read(std::string_view bytes) {
  if (bytes.size() < kMagic.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  std::uint64_t sum = 0;
  for (int i = 0; i < 8; ++i)
    sum |= std::uint64_t(static_cast<unsigned char>(bytes[kMagic.size() + std::size_t(i)])) << (8 * i);
  const std::string_view body = bytes.substr(kMagic.size() + 8);
  if (Checksum(body) != sum) return std::nullopt;
  try {
    nlohmann::json document = nlohmann::json::from_cbor(body, true, false);
    if (document.is_discarded()) return std::nullopt;
    return document;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace RidAzuroModule::Logic
