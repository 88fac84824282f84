#pragma once
// Which URLs the house-ads kit fetches and opens: documents and pictures
// over https, or over http only from a loopback host (local play, tests);
// click targets over https only.
#include <optional>
#include <string>
#include <string_view>

namespace platform::ads {

// The host of an absolute http(s) URL in lower case ("127.0.0.1", "::1"); empty when it has none.
std::string hostOf(std::string_view url);
// 127.0.0.1 (any 127.x.y.z), ::1 or localhost.
bool isLoopbackHost(std::string_view host);
// https with a host, or http to a loopback host; no spaces or control characters.
bool isAllowedFetchUrl(std::string_view url);
// https with a host only; no spaces or control characters.
bool isAllowedClickTarget(std::string_view url);
// An allowed fetch URL, or a relative path below the document's folder (no
// scheme, no leading "/", no "..", no "\", no "?" or "#").
bool isAllowedPictureReference(std::string_view reference);
// The absolute URL of a picture reference read with the document at documentUrl.
std::optional<std::string> resolvePicture(std::string_view documentUrl, std::string_view reference);

}  // namespace platform::ads
