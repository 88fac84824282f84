#pragma once
// The form of a URL that may be written to the log: scheme, host, port and
// path only. The user information, the query and the fragment are left out,
// path segments that look like tokens (16 characters or more, at least four
// of them digits) read "***", and control characters read '?'.
#include <string>
#include <string_view>

namespace platform::web {

// The loggable form of url; "(an unreadable URL)" when it cannot be parsed.
std::string urlForLog(std::string_view url);

}  // namespace platform::web
