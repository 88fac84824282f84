#pragma once
// The cross-promotion configuration document as the downloader reads it: the
// set's version and the lists of files to fetch ("assetsCommon" first, then
// "assetsAndroid"); entries of another type are kept as empty names (refused later).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace RidAzuroModule::Logic {

struct ConfigDocument {
  nlohmann::json document;
  std::string version;  // plain text; empty when missing or of another type
  std::size_t assetCount = 0;
  std::vector<std::vector<std::string>> lists;

  // The document from the fetched text; nothing (and the reason) when it is too large, not JSON or not an object.
  static std::optional<ConfigDocument> Read(std::string_view text, std::string* reason);
};

}  // namespace RidAzuroModule::Logic
