// Feeds arbitrary text to the language-file reader. It must return (never
// throw): nothing with a reason, or items that each have a key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/localization/localization_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  const auto file = ParseLocalizationData(text, problems);
  if (!file && problems.empty()) __builtin_trap();
  if (file)
    for (const LocalizationItem& item : file->items)
      if (item.key.empty()) __builtin_trap();
  return 0;
}
