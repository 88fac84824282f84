#pragma once
// Placeholder formatting in the "{0} of {1}" style used by the program's log
// lines and texts. Arguments are written with their stream form; an index
// without an argument stays as written.
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

std::string formatIndexed(std::string_view pattern, const std::vector<std::string>& args);

// Every occurrence of from replaced by to, left to right, never inside what was put in; an empty from changes nothing.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

template <class T>
std::string toText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
  return formatIndexed(pattern, {toText(args)...});
}

// Concatenates the stream forms of the arguments.
template <class... Args>
std::string concat(const Args&... args) {
  std::string out;
  ((out += toText(args)), ...);
  return out;
}

}  // namespace platform
