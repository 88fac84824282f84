/*
 * Finds and reads files in the assets folder. Names are cleaned and checked for links before the
 * disk is searched. readText() and readJson() go through resolve(), which accepts a name without
 * its extension, while readPackagedFile() needs the exact file name. The object holds only the
 * folder path, and nothing is cached between calls.
 */
#include "platform/files/resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "platform/files/relative_path.h"

namespace platform::files {
namespace {

bool isRegular(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

Resources::Resources(std::filesystem::path assetsFolder) : folder_(std::move(assetsFolder)) {}

std::optional<std::filesystem::path> Resources::packagedFilePath(std::string_view fileName) const {
  const auto relative = cleanRelative(fileName);
  // An empty folder_ is refused, since joining it would give a path relative to the working
  // directory.
  if (!relative || relative->empty() || folder_.empty() || !staysInside(folder_, *relative)) return std::nullopt;
  const std::filesystem::path path = folder_ / *relative;
  return isRegular(path) ? std::optional(path) : std::nullopt;
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view name) const {
  // An exact file wins over those that match only after adding an extension.
  if (auto exact = packagedFilePath(name)) return exact;
  const auto relative = cleanRelative(name);
  if (!relative || relative->empty() || folder_.empty()) return std::nullopt;
  const std::filesystem::path parent = relative->parent_path();
  // Only the parent is checked here, because the last part is not yet a full file name; the loop
  // tests each candidate for being a link.
  if (!staysInside(folder_, parent)) return std::nullopt;
  const std::string stem = relative->filename().string();
  std::error_code error;
  std::vector<std::filesystem::path> matches;
  for (std::filesystem::directory_iterator it(folder_ / parent, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& candidate = it->path();
    // stem() drops only the last extension: "ui/menu" finds ui/menu.json but not ui/menu.en.json,
    // which needs "ui/menu.en".
    if (candidate.stem() == stem && candidate.has_extension() && !it->is_symlink(error) && it->is_regular_file(error))
      matches.push_back(candidate);
  }
  if (matches.empty()) return std::nullopt;
  // Folder entries come in no fixed order, so the smallest path is taken to give the same answer
  // on each run: menu.json before menu.txt.
  return *std::min_element(matches.begin(), matches.end());
}

std::optional<std::string> Resources::readText(std::string_view name) const {
  const auto path = resolve(name);
  return path ? readWholeFile(*path) : std::nullopt;
}

std::optional<nlohmann::json> Resources::readJson(std::string_view name) const {
  const auto text = readText(name);
  if (!text) return std::nullopt;
  // The false makes the parser return a discarded value for malformed text instead of throwing.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    log::write(log::Level::Error, "Resource " + log::printable(name) + " is not valid JSON");
    return std::nullopt;
  }
  return parsed;
}

std::optional<std::string> Resources::readPackagedFile(std::string_view fileName) const {
  const auto path = packagedFilePath(fileName);
  return path ? readWholeFile(*path) : std::nullopt;
}

std::vector<std::string> Resources::listPackagedFiles(std::string_view folder) const {
  std::vector<std::string> names;
  const auto relative = cleanRelative(folder);
  // An empty relative path is allowed here, unlike in packagedFilePath(), and lists the assets
  // folder itself.
  if (!relative || folder_.empty() || !staysInside(folder_, *relative)) return names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder_ / *relative, error), end; !error && it != end;
       it.increment(error))
    if (!it->is_symlink(error) && it->is_regular_file(error)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform::files
