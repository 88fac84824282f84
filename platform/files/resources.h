#pragma once
// Packaged resources from the assets folder. A resource is named by its path
// without extension ("Hints/HintsSettings" finds Hints/HintsSettings.json);
// a name with its extension finds that file. Packaged files (language files,
// recorded throws) are read by their full file name from the same folder.
// Names are checked: nothing outside the assets folder can be reached.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform::files {

class Resources {
 public:
  explicit Resources(std::filesystem::path assetsFolder);

  const std::filesystem::path& folder() const { return folder_; }

  bool exists(std::string_view name) const { return resolve(name).has_value(); }
  // The file a resource name stands for (the exact file, else the first, by
  // name, of the files in its folder whose name without extension matches).
  std::optional<std::filesystem::path> resolve(std::string_view name) const;

  std::optional<std::string> readText(std::string_view name) const;
  std::optional<std::string> readBytes(std::string_view name) const { return readText(name); }
  // Parsed JSON; nothing (logged) when missing or malformed.
  std::optional<nlohmann::json> readJson(std::string_view name) const;

  // A packaged file by its exact relative file name.
  std::optional<std::string> readPackagedFile(std::string_view fileName) const;
  std::optional<std::filesystem::path> packagedFilePath(std::string_view fileName) const;
  // The names of the regular files in a packaged folder ("" for the top), sorted.
  std::vector<std::string> listPackagedFiles(std::string_view folder = "") const;

 private:
  std::filesystem::path folder_;
};

}  // namespace platform::files
