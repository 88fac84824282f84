#include "platform/device/url_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/base/log.h"

namespace platform::device {
namespace {

// The program itself when it names a path, else the first executable of that name on PATH.
std::string locate(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/bin:/bin";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string folder(folders.substr(0, colon));
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

void refuse(std::string_view url, const std::string& reason) {
  log::write(log::Level::Warning, "URL not opened (" + reason + "): " + std::string(url.substr(0, url.find('?'))));
}

}  // namespace

std::string UrlOpener::schemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(u));
  }
  return scheme;
}

bool UrlOpener::open(std::string_view url, const std::vector<std::string>& allowedSchemes) const {
  const std::string scheme = schemeOf(url);
  if (scheme.empty() || std::find(allowedSchemes.begin(), allowedSchemes.end(), scheme) == allowedSchemes.end()) {
    refuse(url, scheme.empty() ? "no scheme" : "scheme " + scheme + " not allowed");
    return false;
  }
  if (url.size() > kMaxLength || std::any_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
      })) {
    refuse(url, "malformed");
    return false;
  }
  const std::string program = locate(program_);
  if (program.empty()) {
    refuse(url, program_ + " not found");
    return false;
  }
  // Everything the children need is made before fork: after it only
  // async-signal-safe calls are made.
  const std::string argument(url);
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  int status[2];  // the grandchild reports a failed exec here; a good exec closes it
  if (devNull < 0 || ::pipe2(status, O_CLOEXEC) != 0) {
    if (devNull >= 0) ::close(devNull);
    refuse(url, "no pipe");
    return false;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    // The middle child exits at once, so the opener is adopted by init and
    // never left as a zombie of ours.
    const pid_t opener = ::fork();
    if (opener == 0) {
      ::dup2(devNull, 0);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
      ::execv(program.c_str(), argv);
      const int error = errno;
      (void)!::write(status[1], &error, sizeof error);
      ::_exit(127);
    }
    if (opener < 0) {
      const int error = errno;
      (void)!::write(status[1], &error, sizeof error);
    }
    ::_exit(0);
  }
  ::close(status[1]);
  ::close(devNull);
  bool started = child > 0;
  if (started) {
    int ignored = 0;
    while (::waitpid(child, &ignored, 0) < 0 && errno == EINTR) {}
    int execError = 0;
    ssize_t got;
    while ((got = ::read(status[0], &execError, sizeof execError)) < 0 && errno == EINTR) {}
    started = got == 0;  // closed by a successful exec
  }
  ::close(status[0]);
  if (!started) refuse(url, "the opener could not be started");
  return started;
}

}  // namespace platform::device
