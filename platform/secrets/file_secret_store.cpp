/*
 * Stores secrets by reading the whole file, changing one entry in memory and replacing the whole
 * file. read, write and remove do their file work at once, in the caller's thread, and queue just
 * the callback, which poll runs later. An absent file counts as an empty store, while an
 * unreadable one stops write and remove before they could replace it. No lock spans load and save,
 * so the code relies on one writer at a time.
 */
#include "platform/secrets/file_secret_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace platform::secrets {

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

void warn(const std::string& text) { log::write(log::Level::Warning, "Secret store: " + text); }

// write() may accept only part of the bytes or be interrupted by a signal, so it is repeated from
// the first unwritten byte.
bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileSecretStore::FileSecretStore(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<std::map<std::string, std::string>> FileSecretStore::load() const {
  std::map<std::string, std::string> values;
  const int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // The empty map lets the first write create the file. Other errors return nullopt, so existing
    // data is not taken for empty and overwritten.
    if (errno == ENOENT) return values;
    warn(errno == ELOOP ? "the file is a link, refused" : std::string("cannot open the file: ") + std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  std::string text;
  // The checks use the open descriptor, so they describe the very file that is read next, even if
  // the path changes meanwhile.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
      static_cast<std::size_t>(info.st_size) <= kMaxFileBytes) {
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      // An error or an early end leaves a shorter text, which the parser below then has to accept.
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
  } else {
    ::close(fd);
    warn("the file is not a plain file of a sensible size, refused");
    return std::nullopt;
  }
  ::close(fd);
  // With exceptions turned off, bad JSON yields a discarded value that is no object. An empty file
  // ends there too.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    warn("the file is damaged, its values are not used");
    return std::nullopt;
  }
  for (const auto& [key, value] : json.items())
    if (value.is_string()) values[key] = value.get<std::string>();
  return values;
}

bool FileSecretStore::save(const std::map<std::string, std::string>& values) const {
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::random_device random;
  // In the same folder as the target, because rename() is atomic only within one file system.
  // O_EXCL makes an existing name an error rather than reusing that file.
  const std::filesystem::path temporary = file_.string() + ".tmp-" + std::to_string(random());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    warn(std::string("cannot write the file: ") + std::strerror(errno));
    return false;
  }
  // Synced before the rename, or a crash could leave the final name on data that never reached the
  // disk.
  const bool written = writeAll(fd, nlohmann::json(values).dump()) && ::fsync(fd) == 0;
  ::close(fd);
  // rename() replaces a link at the target itself, never what it points to.
  if (!written || ::rename(temporary.c_str(), file_.c_str()) != 0) {
    ::unlink(temporary.c_str());
    warn("cannot write the file");
    return false;
  }
  // Syncing the folder makes the rename itself last through a crash. A failure is not reported, as
  // the new file is already in place.
  if (const int folder = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

void FileSecretStore::read(const std::string& key, ReadDone done) {
  std::optional<std::string> value;
  // A missing key and an unreadable file both give an empty value; only the log tells them apart.
  if (auto values = load())
    if (auto found = values->find(key); found != values->end()) value = found->second;
  answers_.push_back([done = std::move(done), value = std::move(value)] {
    if (done) done(value);
  });
}

void FileSecretStore::write(const std::string& key, const std::string& value, WriteDone done) {
  bool ok = false;
  if (auto values = load()) {
    (*values)[key] = value;
    ok = save(*values);
  }
  answers_.push_back([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void FileSecretStore::remove(const std::string& key, WriteDone done) {
  bool ok = false;
  // Removing an absent key succeeds without rewriting the file.
  if (auto values = load()) ok = values->erase(key) == 0 || save(*values);
  answers_.push_back([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void FileSecretStore::poll() {
  // An answer may start another call: only the answers due now run.
  std::deque<std::function<void()>> due;
  due.swap(answers_);
  for (auto& answer : due) answer();
}

}  // namespace platform::secrets
