/*
 * Only logs the two flags, which std::to_string prints as 0 or 1.
 */
#include "shell/main_menu/menu_table_layout.h"

#include <string>

#include "config/debug.h"

void PlaceMenuStartLayout(bool animated, bool forMainMenu) {
  Debug::Log("Board.createStartaufstellung animated " + std::to_string(animated) + " menu " +
             std::to_string(forMainMenu) + ": no board yet");
}
