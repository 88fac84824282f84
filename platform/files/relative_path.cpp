/*
 * Cleans relative paths by their text alone and, as a separate step, looks on disk for links along
 * them. cleanRelative() comes first, because staysInside() does not look for ".." parts.
 */
#include "platform/files/relative_path.h"

#include <system_error>

namespace platform::files {

std::optional<std::filesystem::path> cleanRelative(std::string_view path) {
  if (path.starts_with('/')) return std::nullopt;
  std::filesystem::path out;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // "a//./b/" becomes "a/b": the empty parts and the "." add nothing.
    if (part.empty() || part == ".") continue;
    // Refused even where it would stay inside, as in "a/../b".
    if (part == "..") return std::nullopt;
    if (part.find('\0') != std::string_view::npos || part.find('\\') != std::string_view::npos) return std::nullopt;
    out /= std::filesystem::path(std::string(part));
  }
  return out;
}

bool staysInside(const std::filesystem::path& root, const std::filesystem::path& relative) {
  std::error_code error;
  // The root is only the starting point and is not tested for being a link itself.
  std::filesystem::path current = root;
  for (const auto& part : relative) {
    current /= part;
    const auto status = std::filesystem::symlink_status(current, error);
    // A missing part ends the walk with true, so paths still to be created pass.
    if (error || !std::filesystem::exists(status)) return true;  // nothing further exists to lead anywhere
    if (std::filesystem::is_symlink(status)) return false;
  }
  return true;
}

}  // namespace platform::files
