/*
 * Packs a JSON document into bytes and back, and refuses bytes that changed in between. The layout
 * is four bytes of magic, eight of checksum, then the CBOR body, so the body starts at byte 12.
 */
#include "modules/crosspromo/compact_form.h"

#include <cstdint>

#include "platform/files/compact_json.h"

namespace RidAzuroModule::Logic {
namespace {

constexpr std::string_view kMagic = "RAZ1";

std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a, 64 bits
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0x80 would widen to a negative value and change the
    // upper bits too, giving another sum.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::optional<nlohmann::json> CompactForm::ParseText(std::string_view text, std::size_t mostBytes,
                                                     std::string* reason) {
  return platform::files::parseJsonText(text, {mostBytes, kMostDepth}, reason);
}

std::string CompactForm::Write(const nlohmann::json& document) {
  std::string body;
  nlohmann::json::to_cbor(document, body);
  const std::uint64_t sum = Checksum(body);
  std::string out(kMagic);
  // Lowest byte first, whatever the machine's own order; Read shifts the bytes back the same way.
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
    // Strict mode refuses bytes left over after the document.
    nlohmann::json document = nlohmann::json::from_cbor(body, true, false);
    if (document.is_discarded()) return std::nullopt;
    return document;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace RidAzuroModule::Logic
