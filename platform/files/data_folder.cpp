/*
 * Performs file operations below one root folder, addressed by relative paths. Nearly all of them
 * start in place(), which cleans the path, opens the root and walks to the parent of the last
 * part, holding a descriptor for it. The operation then acts on that descriptor and the last name,
 * so later changes to the path above it have no effect. fullPath() is the exception: it goes
 * through checked() and returns a plain path. The object keeps no state but root_, and each call
 * opens and closes its own descriptors.
 */
#include "platform/files/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "platform/files/relative_path.h"

namespace platform::files {
namespace {

// An open descriptor, closed on scope exit.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The source is left with -1, so only one of the two closes the descriptor.
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    // The old descriptor moves into other and is closed when other is destroyed.
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

// O_NOFOLLOW guards only the last part of a path, which suffices here because openSubFolder() is
// given one part at a time.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;

// Opens the sub-folder `name` of an open folder without following a link,
// creating it first when asked.
Descriptor openSubFolder(int parent, const std::string& name, bool create) {
  Descriptor folder(::openat(parent, name.c_str(), kFolderFlags));
  if (!folder.ok() && errno == ENOENT && create) {
    // EEXIST is accepted because another process or thread may have created the folder since the
    // first open. The second open then decides whether it really is a folder and not a link.
    if (::mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST) return folder;
    folder = Descriptor(::openat(parent, name.c_str(), kFolderFlags));
  }
  return folder;
}

bool isLinkAt(int folder, const std::string& name) {
  struct stat info {};
  return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// Removes everything in an open folder; links are removed, never followed.
bool emptyFolder(int folder) {
  // closedir() closes the descriptor it was given, so the listing gets a duplicate and the
  // caller's descriptor stays usable for the removals.
  const int listing = ::dup(folder);
  if (listing < 0) return false;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return false;
  }
  // The names are gathered before anything is removed, since changing a folder while reading it
  // can make entries be skipped or repeated.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(entries);
  bool ok = true;
  for (const std::string& name : names) {
    // This removes files and links. It fails on a folder, which is then opened, emptied and
    // removed below.
    if (::unlinkat(folder, name.c_str(), 0) == 0) continue;
    Descriptor inner = openSubFolder(folder, name, false);
    // ok stands last so that an earlier failure does not stop the work on later entries; one
    // failure still makes the final result false.
    ok = inner.ok() && emptyFolder(inner.get()) && ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 && ok;
  }
  return ok;
}

}  // namespace

// The folder holding the last part of a checked path, reached from the data
// folder one part at a time without following a link, so that no swap of a
// folder for a link between a check and a write can lead out.
struct DataFolder::Place {
  Descriptor folder;
  std::string name;  // empty for the data folder itself
};

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

void DataFolder::refuse(std::string_view relative, std::string_view action) const {
  log::write(log::Level::Error, "Data folder: refused to " + std::string(action) + " '" + log::printable(relative) +
                                    "' (outside the data folder)");
}

std::optional<std::filesystem::path> DataFolder::checked(std::string_view relative, std::string_view action) const {
  const auto clean = cleanRelative(relative);
  // An unusable path and a link on the way are refused alike. The link check describes only the
  // moment of the call, unlike the descriptors that place() hands out.
  if (!clean || !staysInside(root_, *clean)) {
    refuse(relative, action);
    return std::nullopt;
  }
  return root_ / *clean;
}

std::optional<DataFolder::Place> DataFolder::place(std::string_view relative, std::string_view action,
                                                   bool create) const {
  const auto clean = cleanRelative(relative);
  if (!clean) {
    refuse(relative, action);
    return std::nullopt;
  }
  std::error_code error;
  // The error is not looked at, because the open that follows fails if the folder is still
  // missing.
  if (create) std::filesystem::create_directories(root_, error);
  // O_NOFOLLOW is left out here, so the root itself may be a link; the rule against links begins
  // below it.
  Place at{Descriptor(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), {}};
  if (!at.folder.ok()) return std::nullopt;
  std::vector<std::string> parts;
  for (const auto& part : *clean) parts.push_back(part.string());
  // Stops before the last part. For "a/b/c" it opens a, then b inside it, and leaves "c" as the
  // name; for "c" alone it does not run and the root stays the parent.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    Descriptor next = openSubFolder(at.folder.get(), parts[i], create);
    if (!next.ok()) {
      // A link or a file in the place of a parent folder is logged as a refusal. A parent that is
      // just missing returns nothing without a log line.
      if (errno == ELOOP || errno == ENOTDIR || isLinkAt(at.folder.get(), parts[i])) refuse(relative, action);
      return std::nullopt;
    }
    // The descriptor of the folder above passes into next and closes at the end of this round.
    at.folder = std::move(next);
  }
  if (!parts.empty()) {
    at.name = parts.back();
    // The last part is checked by name because no open has tested it yet. It makes a link at the
    // end of the path a refusal for reads, writes and removals as well.
    if (isLinkAt(at.folder.get(), at.name)) {
      refuse(relative, action);
      return std::nullopt;
    }
  }
  return at;
}

std::optional<std::filesystem::path> DataFolder::fullPath(std::string_view relative) const {
  return checked(relative, "use");
}

bool DataFolder::exists(std::string_view relative) const {
  const auto at = place(relative, "look at", false);
  struct stat info {};
  // An empty name means the path was the data folder itself, which place() has just opened.
  return at && (at->name.empty() || ::fstatat(at->folder.get(), at->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0);
}

bool DataFolder::isFolder(std::string_view relative) const {
  const auto at = place(relative, "look at", false);
  struct stat info {};
  return at && (at->name.empty() || (::fstatat(at->folder.get(), at->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                                     S_ISDIR(info.st_mode)));
}

bool DataFolder::makeFolder(std::string_view relative) const {
  const auto at = place(relative, "create", true);
  // place() creates only the parents, so the last part is made here. A folder that already exists
  // counts as success, a file of that name does not.
  return at && (at->name.empty() || openSubFolder(at->folder.get(), at->name, true).ok());
}

bool DataFolder::write(std::string_view relative, std::string_view bytes) const {
  const auto at = place(relative, "write", true);
  // An empty name would mean writing to the data folder itself.
  if (!at || at->name.empty()) return false;
  if (!writeAtomicallyAt(at->folder.get(), at->name, bytes)) {
    log::write(log::Level::Error, "Data folder: could not write " + log::printable((root_ / relative).string()));
    return false;
  }
  return true;
}

std::optional<std::string> DataFolder::read(std::string_view relative) const {
  const auto at = place(relative, "read", false);
  if (!at || at->name.empty()) return std::nullopt;
  return readWholeFileAt(at->folder.get(), at->name);
}

bool DataFolder::copy(std::string_view from, std::string_view to) const {
  const auto bytes = read(from);
  // The whole content passes through memory, so the size limit of readWholeFileAt() applies to
  // copies too.
  return bytes && write(to, *bytes);
}

bool DataFolder::removeFile(std::string_view relative) const {
  const auto at = place(relative, "remove", false);
  if (!at || at->name.empty()) return false;
  // Without AT_REMOVEDIR a folder is not removed, and the call returns false.
  return ::unlinkat(at->folder.get(), at->name.c_str(), 0) == 0;
}

bool DataFolder::replaceFolder(std::string_view from, std::string_view to) const {
  // Tested before place() is called for the target, so that a missing source does not cause the
  // target's parent folders to be created.
  if (!isFolder(from)) return false;
  const auto source = place(from, "move", false);
  const auto target = place(to, "replace", true);
  if (!source || !target || source->name.empty() || target->name.empty()) return false;
  if (isFolder(to)) {
    // Both exist: swap them in one step, then the old one (now at from) goes.
    if (::renameat2(source->folder.get(), source->name.c_str(), target->folder.get(), target->name.c_str(),
                    RENAME_EXCHANGE) != 0)
      return false;
    // After the exchange the name from holds the old folder, so removing from removes the old
    // content.
    removeFolder(from);
    return true;
  }
  // A folder cannot be renamed over a file, so a file in the target's place has to go first.
  if (exists(to) && !removeFile(to)) return false;
  return ::renameat(source->folder.get(), source->name.c_str(), target->folder.get(), target->name.c_str()) == 0;
}

bool DataFolder::removeFolder(std::string_view relative) const {
  const auto clean = cleanRelative(relative);
  // "", "." and "./" all clean to the empty path, so each of them is caught here.
  if (clean && clean->empty()) {
    log::write(log::Level::Error, "Data folder: refused to remove the data folder itself");
    return false;
  }
  const auto at = place(relative, "remove", false);
  if (!at) return false;
  Descriptor folder = openSubFolder(at->folder.get(), at->name, false);
  if (!folder.ok()) return false;
  // The system removes only empty folders, hence the order. When the result is false, part of the
  // content may already be gone.
  return emptyFolder(folder.get()) && ::unlinkat(at->folder.get(), at->name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace platform::files
