#include "platform/files/data_folder.h"

#include <system_error>

#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "platform/files/relative_path.h"

namespace platform::files {

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> DataFolder::checked(std::string_view relative, std::string_view action) const {
  const auto clean = cleanRelative(relative);
  if (!clean || !staysInside(root_, *clean)) {
    log::write(log::Level::Error, "Data folder: refused to " + std::string(action) + " '" + std::string(relative) +
                                      "' (outside the data folder)");
    return std::nullopt;
  }
  return root_ / *clean;
}

std::optional<std::filesystem::path> DataFolder::fullPath(std::string_view relative) const {
  return checked(relative, "use");
}

bool DataFolder::exists(std::string_view relative) const {
  const auto path = checked(relative, "look at");
  std::error_code error;
  return path && std::filesystem::exists(*path, error);
}

bool DataFolder::isFolder(std::string_view relative) const {
  const auto path = checked(relative, "look at");
  std::error_code error;
  return path && std::filesystem::is_directory(*path, error);
}

bool DataFolder::makeFolder(std::string_view relative) const {
  const auto path = checked(relative, "create");
  if (!path) return false;
  std::error_code error;
  std::filesystem::create_directories(*path, error);
  return !error && std::filesystem::is_directory(*path, error);
}

bool DataFolder::write(std::string_view relative, std::string_view bytes) const {
  const auto path = checked(relative, "write");
  if (!path || cleanRelative(relative)->empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(path->parent_path(), error);
  if (!staysInside(root_, *cleanRelative(relative))) return false;  // checked again once the folders exist
  if (!writeAtomically(*path, bytes)) {
    log::write(log::Level::Error, "Data folder: could not write " + path->string());
    return false;
  }
  return true;
}

std::optional<std::string> DataFolder::read(std::string_view relative) const {
  const auto path = checked(relative, "read");
  return path ? readWholeFile(*path) : std::nullopt;
}

bool DataFolder::copy(std::string_view from, std::string_view to) const {
  const auto bytes = read(from);
  return bytes && write(to, *bytes);
}

bool DataFolder::removeFile(std::string_view relative) const {
  const auto path = checked(relative, "remove");
  std::error_code error;
  if (!path || std::filesystem::is_directory(std::filesystem::symlink_status(*path, error))) return false;
  return std::filesystem::remove(*path, error) && !error;
}

bool DataFolder::removeFolder(std::string_view relative) const {
  const auto clean = cleanRelative(relative);
  if (clean && clean->empty()) {
    log::write(log::Level::Error, "Data folder: refused to remove the data folder itself");
    return false;
  }
  const auto path = checked(relative, "remove");
  if (!path) return false;
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(*path, error))) return false;
  // remove_all removes links inside the folder without following them.
  std::filesystem::remove_all(*path, error);
  return !error;
}

}  // namespace platform::files
