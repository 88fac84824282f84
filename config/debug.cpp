/*
 * Puts the local clock stamp before a line and writes it.
 */
#include "config/debug.h"

void Debug::stamped(platform::log::Level level, const std::string& text) {
  platform::log::write(level, platform::log::clockStamp() + ": " + text);
}
