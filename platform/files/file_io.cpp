/*
 * Reads regular files whole and replaces files in one step. The path and folder variants of
 * reading differ only in how they open the file and share readAndClose(). writeAtomically() opens
 * the parent folder and leaves the work to writeAtomicallyAt(), which fills a temporary file and
 * renames it.
 */
#include "platform/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::files {
namespace {

// Reads an open descriptor whole and closes it.
std::optional<std::string> readAndClose(int fd, std::size_t maxBytes) {
  // A failed open arrives here as -1, so the callers need no check of their own.
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> bytes;
  // The type is tested on the open descriptor, so it holds for the very file that is read. Pipes,
  // devices and folders are turned away.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= maxBytes) {
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
      const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // A file that shrank after fstat() ends the loop early and gives nothing instead of a part.
    // Bytes added after fstat() are not read.
    if (done == content.size()) bytes = std::move(content);
  }
  ::close(fd);
  return bytes;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK keeps the open from hanging on a pipe that has no writer.
  return readAndClose(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), maxBytes);
}

std::optional<std::string> readWholeFileAt(int folder, const std::string& name, std::size_t maxBytes) {
  return readAndClose(::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK), maxBytes);
}

bool writeAtomically(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path parent = target.parent_path();
  // A bare file name has no parent path and means the current folder.
  const int folder = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool ok = writeAtomicallyAt(folder, target.filename().string(), bytes);
  ::close(folder);
  return ok;
}

bool writeAtomicallyAt(int folder, const std::string& name, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  // The process id separates processes and the counter separates calls within one: "save" in
  // process 41 gives ".save.tmp-41-0", then ".save.tmp-41-1".
  const std::string temporary = "." + name + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  const int fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t written = 0; ok && written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as failure, otherwise the loop might never end.
    if (n <= 0) ok = false;
    else written += static_cast<std::size_t>(n);
  }
  // The content must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  ok = ok && ::fsync(fd) == 0;
  // close() stands first so that it runs after a failure too.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
  if (!ok) {
    ::unlinkat(folder, temporary.c_str(), 0);
    return false;
  }
  ::fsync(folder);  // the rename itself reaches the disk
  return true;
}

}  // namespace platform::files
