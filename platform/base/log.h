#pragma once
// The engine log: every line the program writes ends here. A sink can be
// replaced (tests capture lines, the window build mirrors them on screen).
#include <functional>
#include <string>
#include <string_view>

namespace platform::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Writes one line to the current sink (standard error by default).
void write(Level level, std::string_view line);

// Replaces the sink; returns the previous one so a caller can restore it.
Sink setSink(Sink sink);

// The text with every control character (below 0x20, and 0x7f) shown as '?':
// call it on anything from outside (keys, URLs, file names) before logging it.
std::string printable(std::string_view text);

// The local wall-clock time as "HH:mm:ss.fff".
std::string clockStamp();

}  // namespace platform::log
