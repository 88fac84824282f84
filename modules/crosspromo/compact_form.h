#pragma once
// The documents the cross-promotion module keeps: JSON text read with a size
// and nesting limit, and the compact cached form (CBOR behind a small header
// with a checksum, so that a damaged file is found before it is decoded).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace RidAzuroModule::Logic {

struct CompactForm {
  static constexpr std::size_t kMostDepth = 32;  // nesting of arrays and objects

  // A JSON document from text: nothing (and the reason) when it is too large, nested too deep or not JSON.
  static std::optional<nlohmann::json> ParseText(std::string_view text, std::size_t mostBytes, std::string* reason);
  // The compact form of a document.
  static std::string Write(const nlohmann::json& document);
  // A document from its compact form: nothing when the bytes are damaged or not this form.
  static std::optional<nlohmann::json> Read(std::string_view bytes);
};

}  // namespace RidAzuroModule::Logic
