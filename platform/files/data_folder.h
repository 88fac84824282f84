#pragma once
// The app's persistent data folder (caches, downloaded files). Every path is
// relative to it and checked: "..", absolute paths and symbolic links inside
// the folder are refused with a log line, so nothing outside can be written
// or removed. Every operation walks from the folder's own descriptor one part
// at a time without following links, so the check and the use are one step.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  // The full path of a checked relative path (for a caller that opens it
  // itself: prefer the operations below, which cannot be led out by a swap).
  std::optional<std::filesystem::path> fullPath(std::string_view relative) const;

  bool exists(std::string_view relative) const;
  bool isFolder(std::string_view relative) const;
  // Creates the folder and its parents (the data folder itself for "").
  bool makeFolder(std::string_view relative) const;
  // Creates missing parent folders, then writes atomically.
  bool write(std::string_view relative, std::string_view bytes) const;
  std::optional<std::string> read(std::string_view relative) const;
  bool copy(std::string_view from, std::string_view to) const;
  bool removeFile(std::string_view relative) const;
  // Puts the folder from in the place of the folder to in one step (from is
  // gone afterwards, the old to removed): a reader sees the whole old or the
  // whole new folder, also after a crash between the steps. False (nothing
  // changed) when from is not a folder or either path is refused.
  bool replaceFolder(std::string_view from, std::string_view to) const;
  // Removes a folder below the data folder with everything in it (links are
  // removed, never followed). The data folder itself cannot be removed.
  bool removeFolder(std::string_view relative) const;

 private:
  struct Place;
  std::optional<std::filesystem::path> checked(std::string_view relative, std::string_view action) const;
  std::optional<Place> place(std::string_view relative, std::string_view action, bool create) const;
  void refuse(std::string_view relative, std::string_view action) const;
  std::filesystem::path root_;
};

}  // namespace platform::files
