// Feeds arbitrary text to the save-game reader. It must refuse it or read a
// save game that writes back to a text it reads again as the same game.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/settings/save_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto game = ReadSaveGame(text);
  if (!game) return 0;
  const auto again = ReadSaveGame(WriteSaveGame(*game));
  if (!again || again->playercolor != game->playercolor || again->board != game->board || again->home != game->home ||
      again->dices != game->dices)
    __builtin_trap();
  return 0;
}
