#pragma once
// The hints service's four cache files in the data folder: the last fetched
// header and hint document ("hintsDownload/") and the pair in use ("hints/"),
// all in the compact form. Every file is replaced atomically; a file counts
// only when it reads back and parses.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::files {
class DataFolder;
}

namespace HintsManager {

class HintsCache {
 public:
  static constexpr const char* kDownloadFolder = "hintsDownload";
  static constexpr const char* kUsedFolder = "hints";
  // The hint document's local name, whatever the header calls it on the server.
  static constexpr const char* kBodyFileName = "hintsFile.json";

  HintsCache(const platform::files::DataFolder* folder, std::string headerFileName);

  std::string headerDownloadPath() const { return std::string(kDownloadFolder) + "/" + headerFileName_; }
  std::string bodyDownloadPath() const { return std::string(kDownloadFolder) + "/" + kBodyFileName; }
  std::string headerPath() const { return std::string(kUsedFolder) + "/" + headerFileName_; }
  std::string bodyPath() const { return std::string(kUsedFolder) + "/" + kBodyFileName; }

  bool Exists(const std::string& path) const;
  // A cache file's value; nothing when it is missing or damaged.
  std::optional<nlohmann::json> Read(const std::string& path) const;
  // Writes a value atomically; true only when the file then reads back as the same value.
  bool WriteChecked(const std::string& path, const nlohmann::json& value) const;
  // Puts the fetched pair in use: the hint document first, the header only once the
  // document is in place. False (logged) leaves the old header in use.
  bool PromoteDownloaded() const;
  // Removes the pair in use (its hint document does not read), so that it counts as absent.
  void RemoveInUsePair() const;

 private:
  bool CopyChecked(const std::string& from, const std::string& to) const;
  const platform::files::DataFolder* folder_;
  std::string headerFileName_;
};

}  // namespace HintsManager
