// Opens the settings store over a file holding arbitrary bytes (a damaged
// store). It must open, set the file aside or keep the values in memory,
// and in every case take a value and read it back; once saved, a store
// opened again on the same folder holds it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "platform/store/settings_store.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bg-fuzz-settings-" + std::to_string(::getpid()));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::log::setSink([](platform::log::Level, std::string_view) {}), true);
  (void)quiet;
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  const std::filesystem::path file = folder() / platform::store::SettingsStore::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  bool saved = false;
  {
    platform::store::SettingsStore store(file);
    for (const char* key : {"prevs_gameShowMoves", "prevs_saveGame", "played"}) {
      (void)store.getInt(key);
      (void)store.getString(key);
      (void)store.getFloat(key);
    }
    store.setInt("fuzz", 7);
    if (store.getInt("fuzz") != 7) __builtin_trap();
    saved = store.save();
  }
  if (saved && platform::store::SettingsStore(file).getInt("fuzz") != 7) __builtin_trap();
  return 0;
}
