#pragma once
// Checks a path that a caller gives relative to a folder of ours (assets,
// data folder): relative, "/"-separated, no ".." part, no NUL or backslash.
// "." parts and doubled slashes are dropped.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::files {

// The cleaned relative path, or nothing when it could leave its folder.
// An empty text gives the empty path (the folder itself).
std::optional<std::filesystem::path> cleanRelative(std::string_view path);

// True when no part of root/relative, from root downwards, is a symbolic
// link (so nothing below root can lead out of it).
bool staysInside(const std::filesystem::path& root, const std::filesystem::path& relative);

}  // namespace platform::files
