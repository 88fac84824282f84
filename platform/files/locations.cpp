/*
 * Picks the assets folder and the data folder by trying sources in a fixed order and taking the
 * first that fits. Environment variables come before the places derived from the executable or the
 * home folder.
 */
#include "platform/files/locations.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform::files {
namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the next source gets its turn.
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

bool isFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path findAssetsFolder() {
  // The configured folder is taken as it is, without looking for the marker or testing that it
  // exists.
  if (auto configured = environment("BG_ASSETS")) return *configured;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error)
    if (auto found = findAssetsFolderFrom(executable.parent_path()); !found.empty()) return found;
  if (isFolder(BG_SOURCE_ASSETS)) return BG_SOURCE_ASSETS;
  return {};
}

std::filesystem::path findAssetsFolderFrom(const std::filesystem::path& start) {
  std::filesystem::path folder = start;
  // From /opt/game/bin this tries assets in /opt/game/bin, /opt/game, /opt and /, which are the
  // rounds up = 0 to 3.
  for (int up = 0; up <= 3 && !folder.empty(); ++up, folder = folder.parent_path()) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / "assets" / kAssetsMarker, error)) return folder / "assets";
    // The root is its own parent, so going on would test it again.
    if (folder == folder.parent_path()) break;
  }
  return {};
}

std::filesystem::path dataFolderFor(std::string_view appName, const std::optional<std::filesystem::path>& configured) {
  if (configured && !configured->empty()) return *configured;
  if (auto dir = environment("BG_DATA_DIR")) return *dir;
  // A relative value is passed over, since its meaning would change with the working directory.
  if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / std::string(appName);
  // Without HOME the result is relative to the working directory: "./.local/share/" and the name.
  const std::string home = environment("HOME").value_or(".");
  return std::filesystem::path(home) / ".local" / "share" / std::string(appName);
}

}  // namespace platform::files
