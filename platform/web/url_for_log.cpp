/*
 * Rebuilds a URL from its parsed scheme, host, port and path, so that whatever is not copied over
 * stays out of the log. libcurl does the parsing, maskedPath replaces token-like segments, and the
 * joined text passes through log::printable last.
 */
#include "platform/web/url_for_log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/base/log.h"

namespace platform::web {
namespace {

constexpr std::size_t kTokenLength = 16;
constexpr long kTokenDigits = 4;

bool looksLikeToken(std::string_view segment) {
  // Both conditions must hold: a long word with few digits stays readable, and so does a short
  // number.
  if (segment.size() < kTokenLength) return false;
  return std::count_if(segment.begin(), segment.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) >= kTokenDigits;
}

std::string maskedPath(std::string_view path) {
  std::string out;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    out += looksLikeToken(segment) ? std::string_view("***") : segment;
    if (slash == std::string_view::npos) break;
    out += '/';
    path.remove_prefix(slash + 1);
  }
  return out;
}

struct UrlFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string part(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  // A part the URL does not have reads as an empty string. libcurl allocates the text, so it is
  // copied and then released with curl_free.
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return {};
  std::string value(text);
  curl_free(text);
  return value;
}

}  // namespace

std::string urlForLog(std::string_view url) {
  std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
    return "(an unreadable URL)";
  std::string out = part(parsed.get(), CURLUPART_SCHEME) + "://" + part(parsed.get(), CURLUPART_HOST);
  // With no flags given, libcurl reports only a port written in the URL, so a scheme's default
  // port is not added.
  if (const std::string port = part(parsed.get(), CURLUPART_PORT); !port.empty()) out += ":" + port;
  out += maskedPath(part(parsed.get(), CURLUPART_PATH));
  return log::printable(out);
}

}  // namespace platform::web
