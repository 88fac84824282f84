#pragma once
// The command-line walk the servers share: --help, --exit-with-parent and "--name value" pairs.
#include <charconv>
#include <string>

namespace servers {

// True when text is a whole decimal number within [low, high]; stores it in value.
inline bool parseNumber(const std::string& text, long low, long high, long& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= low && value <= high;
}

// Walks argv: "--help"/"-h" sets help and stops, "--exit-with-parent" sets its flag, every other
// option takes the next argument as its value and goes to take(name, value), which answers false
// for an unknown name or a bad value. False with a reason in error on a missing or refused value.
template <class Take>
bool walkOptions(int argc, char** argv, bool& exitWithParent, bool& help, std::string& error, Take take) {
  help = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
      return true;
    }
    if (arg == "--exit-with-parent") {
      exitWithParent = true;
      continue;
    }
    if (i + 1 >= argc) {
      error = "missing value after " + arg;
      return false;
    }
    const std::string value = argv[++i];
    if (!take(arg, value)) {
      error = "bad option " + arg + " " + value;
      return false;
    }
  }
  return true;
}

}  // namespace servers
