#pragma once
// Opens a URL with the desktop's opener (xdg-open), for the schemes a caller
// allows only. The URL is passed as one argument to the opener program,
// started with fork and exec: no shell ever sees it.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

class UrlOpener {
 public:
  // The longest URL handed on.
  static constexpr std::size_t kMaxLength = 8192;

  explicit UrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

  // The scheme of a URL in lower case ("https"); empty when it has none.
  static std::string schemeOf(std::string_view url);

  // False (logged) when the scheme is not allowed, the URL holds spaces or
  // control characters, or the opener could not be started.
  bool open(std::string_view url, const std::vector<std::string>& allowedSchemes) const;

 private:
  std::string program_;
};

}  // namespace platform::device
