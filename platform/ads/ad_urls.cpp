/*
 * Judges addresses by their text alone: which ones may be fetched, which ones a tap may open, and
 * how a picture reference becomes an absolute URL. The URL checks split off the scheme with
 * afterScheme and take the host from hostOf, so the rules share one reading of the text. No state
 * is kept, and a refusal comes back as false, an empty string or nullopt.
 */
#include "platform/ads/ad_urls.h"

#include <algorithm>
#include <cctype>

namespace platform::ads {

namespace {

bool cleanText(std::string_view text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    // Without the unsigned cast, bytes from 0x80 up could compare as negative and be refused as
    // control characters; UTF-8 text passes.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The scheme in lower case, and where the part after "://" starts; npos without one.
std::size_t afterScheme(std::string_view url, std::string& scheme) {
  const std::size_t at = url.find("://");
  if (at == std::string_view::npos || at == 0) return std::string_view::npos;
  scheme = lower(url.substr(0, at));
  return at + 3;
}

}  // namespace

std::string hostOf(std::string_view url) {
  std::string scheme;
  std::size_t start = afterScheme(url, scheme);
  if (start == std::string_view::npos || (scheme != "http" && scheme != "https")) return {};
  std::string_view rest = url.substr(start);
  // Cutting at the path, query or fragment first keeps a later "@" or ":" from being read as part
  // of the host.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (rest.starts_with('[')) {
    // The colons inside brackets belong to the address, not to a port: "[::1]:8080" gives "::1".
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return {};
    return lower(rest.substr(1, close - 1));
  }
  return lower(rest.substr(0, rest.find(':')));
}

bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return false;
  }
  return dots == 3;
}

bool isAllowedFetchUrl(std::string_view url) {
  std::string scheme;
  if (!cleanText(url) || afterScheme(url, scheme) == std::string_view::npos) return false;
  const std::string host = hostOf(url);
  // An "@" is refused anywhere in the URL, which is stricter than hostOf, where user information
  // is just dropped.
  if (host.empty() || url.find('@') != std::string_view::npos) return false;
  return scheme == "https" || (scheme == "http" && isLoopbackHost(host));
}

bool isAllowedClickTarget(std::string_view url) {
  std::string scheme;
  if (!cleanText(url) || afterScheme(url, scheme) == std::string_view::npos) return false;
  return scheme == "https" && !hostOf(url).empty();
}

bool isAllowedPictureReference(std::string_view reference) {
  if (reference.find("://") != std::string_view::npos) return isAllowedFetchUrl(reference);
  if (!cleanText(reference) || reference.starts_with('/') || reference.find(':') != std::string_view::npos)
    return false;
  if (reference.find_first_of("\\?#%") != std::string_view::npos) return false;
  std::size_t at = 0;
  // The "<=" gives a trailing slash one last, empty part: for "a/" the second round starts at 2,
  // the size, and refuses it.
  while (at <= reference.size()) {
    const std::size_t slash = std::min(reference.find('/', at), reference.size());
    const std::string_view part = reference.substr(at, slash - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = slash + 1;
  }
  return true;
}

std::optional<std::string> resolvePicture(std::string_view documentUrl, std::string_view reference) {
  if (!isAllowedPictureReference(reference)) return std::nullopt;
  if (reference.find("://") != std::string_view::npos) return std::string(reference);
  if (!isAllowedFetchUrl(documentUrl)) return std::nullopt;
  std::string base(documentUrl.substr(0, documentUrl.find_first_of("?#")));
  const std::size_t hostStart = base.find("://") + 3;
  // A document at "/ads/doc.json" and the reference "p/a.png" give "/ads/p/a.png". With no path
  // the last slash is the one in "://", so one is added.
  const std::size_t slash = base.rfind('/');
  if (slash == std::string::npos || slash < hostStart) base += '/';
  else base.resize(slash + 1);
  return base + std::string(reference);
}

}  // namespace platform::ads
