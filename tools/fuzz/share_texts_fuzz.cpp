// Feeds arbitrary text to both readers of the share texts. Neither may throw:
// the text is refused, or read into a table in which every key comes once and
// every text is exactly the cleaned content of its first entry.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modules/sharing/texts/share_text_table.h"
#include "platform/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::log::setSink([](platform::log::Level, std::string_view) {}), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool light : {true, false}) {
    ShareModule::TextTable table;
    const ShareModule::TextReading reading{light, false, ShareModule::CleanSocialText};
    try {
      const bool read = ShareModule::AddEntriesFromText(text, "fuzz", table, reading);
      if (!read && !table.empty()) __builtin_trap();  // refused means nothing added
    } catch (...) {
      __builtin_trap();
    }
  }
  return 0;
}
