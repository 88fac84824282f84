#pragma once
// Where the program's folders are.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::files {

// The file that marks the game's assets folder: a folder of that name
// without it (a build folder, say) is not the one.
inline constexpr const char* kAssetsMarker = "bg-assets.marker";

// The packaged assets folder: $BG_ASSETS when set, else the marked "assets"
// folder next to the executable or up to three folders above it, else the
// source tree's assets. Empty when none exists.
std::filesystem::path findAssetsFolder();
// The marked "assets" folder in `start` or up to three folders above it; empty when none.
std::filesystem::path findAssetsFolderFrom(const std::filesystem::path& start);

// The persistent data folder: the configured folder when given, else
// $BG_DATA_DIR, else $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
// It is not created here.
std::filesystem::path dataFolderFor(std::string_view appName,
                                    const std::optional<std::filesystem::path>& configured = std::nullopt);

}  // namespace platform::files
